// tablepkt: reads table packets into JSON, writes packets from JSON, makes cipher settings.
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "KeyGenerator.h"
#include "PacketJson.h"
#include "net/CipherSettings.h"
#include "net/PacketCodec.h"

using Json = nlohmann::ordered_json;

namespace {

// Goes to standard error through fail, also when a command is used wrongly. Keep it in step with
// parseOptions and main.
const char* const kUsage =
    "usage: tablepkt decode [--from-server|--from-client] [--settings FILE] FILE\n"
    "       tablepkt encode [--from-server|--from-client] [--settings FILE] < JSON > PACKETS\n"
    "       tablepkt keygen [FILE]\n"
    "decode prints each packet of FILE (one, or several back to back) as JSON; encode reads one\n"
    "such object, or an array of them, and writes the packets. The default direction is\n"
    "--from-server; the default settings are POKERTABLE_CIPHER_SETTINGS or res/cipher.plist.\n";

// Returns the exit status 1, so that callers can report and leave in one statement. Messages go to
// standard error because standard output carries the JSON, packets or settings.
int fail(const std::string& message) {
    std::fprintf(stderr, "tablepkt: %s\n", message.c_str());
    return 1;
}

// What decode and encode share from the command line. An empty settingsPath stands for the default
// path, and files takes every argument that is not an option; each command checks for itself how
// many it accepts.
struct Options {
    CPMessage::Direction direction = CPMessage::Direction::FromServer;
    std::string settingsPath;
    std::vector<std::string> files;
};

// Starts at 2, past the program's name and the command. Options and files may come in any order,
// and of repeated options the last one counts.
bool parseOptions(int argc, char** argv, Options& options, std::string& error) {
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--from-server") {
            options.direction = CPMessage::Direction::FromServer;
        } else if (arg == "--from-client") {
            options.direction = CPMessage::Direction::ToServer;
        } else if (arg == "--settings") {
            // Steps on to the value, so the loop doesn't see it as an argument of its own: in
            // "--settings --from-client" the second word is the file name. The comma expression
            // stores the error and returns false.
            if (++i == argc) return error = "--settings needs a file", false;
            options.settingsPath = argv[i];
        } else if (arg.starts_with("--")) {
            return error = "unknown option " + arg, false;
        } else {
            options.files.push_back(arg);
        }
    }
    return true;
}

bool loadSettings(const Options& options, CipherSettings& settings, std::string& error) {
    const std::string path =
        options.settingsPath.empty() ? CipherSettings::defaultPath() : options.settingsPath;
    return settings.loadFile(path, error);
}

int decode(const Options& options) {
    if (options.files.size() != 1) return fail("decode needs one packet file\n" + std::string(kUsage));
    std::string error;
    CipherSettings settings;
    if (!loadSettings(options, settings, error)) return fail(error);
    std::ifstream file(options.files[0], std::ios::binary);
    if (!file) return fail("cannot read " + options.files[0]);
    // The extra parentheses around the first iterator keep this from being parsed as the
    // declaration of a function.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    PacketCodec codec(&settings);
    Json packets = Json::array();
    size_t at = 0;
    while (at < bytes.size()) {
        const size_t rest = bytes.size() - at;
        const std::string where = "packet at byte " + std::to_string(at);
        // Has to come before the length is read: it gets all the remaining bytes, as the packet's
        // own size is not known yet, and a fault ends the run with the packet's position.
        if (const char* fault = PacketCodec::frameFault(bytes.data() + at, rest))
            return fail(where + ": " + fault);
        uint32_t length = 0;
        // Copied instead of read through a pointer, because a packet may start at any byte and its
        // length field need not be aligned.
        std::memcpy(&length, bytes.data() + at + offsetof(PCMD_PACKET_HEAD, length), sizeof(length));
        const size_t size = PacketCodec::kHeadSize + length;
        const std::span<const uint8_t> unpacked = codec.decode(bytes.data() + at, size);
        if (unpacked.empty()) return fail(where + ": " + codec.dropReason());
        CPMessage message;
        message.readUnpacked(options.direction, unpacked.data(), static_cast<unsigned>(unpacked.size()));
        // Packets are collected and printed at the end, so a fault in the third one leaves
        // standard output empty instead of half written.
        packets.push_back(PacketJson::toJson(message, options.direction));
        at += size;
    }
    if (packets.empty()) return fail(options.files[0] + " is empty");
    // One packet is printed as a bare object, several as an array. encode accepts both forms.
    std::cout << (packets.size() == 1 ? packets[0] : packets).dump(2) << "\n";
    return 0;
}

int encode(const Options& options) {
    if (!options.files.empty()) return fail("encode reads standard input\n" + std::string(kUsage));
    std::string error;
    CipherSettings settings;
    if (!loadSettings(options, settings, error)) return fail(error);
    // The last argument turns exceptions off; bad input then comes back as a discarded value,
    // tested next.
    const Json input = Json::parse(std::cin, nullptr, false);
    if (input.is_discarded()) return fail("standard input is not JSON");
    // A single object becomes a list of one, so the loop handles both forms. An empty array runs
    // no round and writes nothing, with exit status 0.
    const Json list = input.is_array() ? input : Json::array({input});
    PacketCodec codec(&settings);
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) {
        CPMessage message;
        if (!PacketJson::fromJson(list[i], options.direction, message, error))
            return fail("packet " + std::to_string(i) + ": " + error);
        const unsigned bodyLength = message.bodyLength(options.direction);
        // A client packet without a body is refused, as its type has no request record. From the
        // server a type without a body passes and is sent as its command header alone.
        if (bodyLength == 0 && options.direction == CPMessage::Direction::ToServer)
            return fail("packet " + std::to_string(i) + ": the client sends no packet of type " +
                        std::to_string(message.cmdHeader.type));
        // The plain part is the command header and the body, without the packet head: for a body
        // of 12 bytes, sizeof(PCMD_HEADER) + 12.
        std::vector<uint8_t> plain(sizeof(PCMD_HEADER) + bodyLength);
        const unsigned plainLength =
            message.writePlain(options.direction, plain.data(), static_cast<unsigned>(plain.size()));
        // Of the head given in the JSON only the sequence is handed on; its other head fields,
        // length included, don't reach the codec.
        const std::span<const uint8_t> packet =
            codec.encode(plain.data(), plainLength, message.packetHead.sequence);
        if (packet.empty()) return fail("packet " + std::to_string(i) + ": compression failed");
        out.append(reinterpret_cast<const char*>(packet.data()), packet.size());
    }
    std::cout.write(out.data(), static_cast<std::streamsize>(out.size()));
    return std::cout.good() ? 0 : fail("cannot write standard output");
}

// Reads argv directly: no further argument prints the settings, one names the file to write.
// Options are not known here, so a word such as "--settings" would be taken as the file's name.
int keygen(int argc, char** argv) {
    if (argc > 3) return fail(kUsage);
    CipherSettings settings;
    if (!KeyGenerator::generate(settings)) return fail("the random generator failed");
    const std::string xml = settings.toXml(
        "Development cipher settings, not for production: generate your own with tablepkt keygen and "
        "share them only with your server.");
    if (argc == 2) {
        std::cout << xml;
        return 0;
    }
    // Opened only after the settings exist, because opening empties a file already there; a failed
    // generator leaves the old one as it was.
    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file << xml;
    return file.good() ? 0 : fail(std::string("cannot write ") + argv[2]);
}

}  // namespace

// keygen branches off before parseOptions since its arguments have another form. For the rest the
// options are parsed before the command's name is checked, so a bad option is reported first.
int main(int argc, char** argv) {
    if (argc < 2) return fail(kUsage);
    const std::string command = argv[1];
    if (command == "keygen") return keygen(argc, argv);
    Options options;
    std::string error;
    if (!parseOptions(argc, argv, options, error)) return fail(error + "\n" + kUsage);
    if (command == "decode") return decode(options);
    if (command == "encode") return encode(options);
    return fail("unknown command " + command + "\n" + kUsage);
}
