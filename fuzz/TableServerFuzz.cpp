// libFuzzer target for the reference server's request path: a fresh server with the sample
// tables takes one loopback client, which sends what the input spells out, chunk by chunk. Each
// chunk is a control byte, a 16-bit length and that many bytes; an odd control byte sends the
// bytes as they are (framing and decipherment), an even one sends them as the plaintext of a
// sound packet (request handling). The control byte's upper seven bits move the tables' clock on
// by that many seconds, so turns time out and bots act between requests.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "net/CipherSettings.h"
#include "net/PacketCodec.h"
#include "server/ServerLog.h"
#include "server/SettingsFile.h"
#include "server/TableServer.h"

namespace {
CipherSettings cipher;
std::vector<srv::TableSettings> tables;

// Runs every handler that is ready, until none is.
void settle(asio::io_context& io) {
    io.restart();
    while (io.poll() > 0) {
    }
}

// Reads and drops whatever the server has sent, so its writes never back up.
void drain(int fd) {
    uint8_t buffer[4096];
    while (::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {
    }
}

int connectTo(uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) std::abort();
    return fd;
}

// Closes with a reset, so that no side keeps the port waiting.
void reset(int fd) {
    const linger now{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &now, sizeof now);
    ::close(fd);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string error;
    if (!cipher.loadFile(PT_SOURCE_DIR "/res/cipher.plist", error) ||
        !srv::SettingsFile::load(PT_SOURCE_DIR "/server/tables.conf", tables, error))
        std::abort();
    srv::ServerLog::setWriter([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static asio::io_context io;
    static PacketCodec codec(&cipher);
    double now = 0;
    srv::TableServer::Options options;
    options.cipher = &cipher;
    options.tickSeconds = 3600;  // the clock moves with the input, never on its own
    srv::TableServer server(io, tables, options, [&now] { return now; });
    std::string error;
    if (!server.listen(error)) std::abort();
    const int fd = connectTo(server.port());
    settle(io);

    size_t at = 0;
    while (size - at >= 3) {
        const uint8_t control = data[at];
        const size_t length = std::min<size_t>(data[at + 1] | data[at + 2] << 8, size - at - 3);
        const uint8_t* bytes = data + at + 3;
        at += 3 + length;
        now += control >> 1;
        std::span<const uint8_t> packet(bytes, length);
        if ((control & 1) == 0) packet = codec.encode(bytes, static_cast<unsigned>(length));
        if (!packet.empty()) ::send(fd, packet.data(), packet.size(), MSG_NOSIGNAL);
        settle(io);
        drain(fd);
    }

    reset(fd);
    settle(io);
    server.stop();
    settle(io);
    return 0;
}
