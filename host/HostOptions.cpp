/*
 * Turns the command line into option members and refuses what cannot be used. Two tables drive the
 * parsing: one maps a flag to the bool it sets, the other maps an option to a function that
 * converts and checks the argument after it. The helpers above them accept a text only as a whole,
 * so trailing characters make a value bad. Conflicts between options are looked for after the last
 * argument, which makes the order on the command line irrelevant. The first problem found ends the
 * parse with one message in the error string.
 */
#include "host/HostOptions.h"

#include <charconv>
#include <cstring>
#include <functional>
#include <map>

#include "host/SessionRecord.h"

namespace {

// Succeeds only if the conversion uses up the whole text: "12" passes, while "12x", an empty text,
// a leading space or a leading plus sign fail, as does a number too large for T. The output may
// already be changed on failure, since "12x" stores 12 before the end is compared, so callers must
// go by the result.
template <typename T>
bool number(const char* text, T& out) {
    const char* end = text + std::strlen(text);
    auto [last, failed] = std::from_chars(text, end, out);
    return failed == std::errc() && last == end;
}

// Cuts at the first x: "750x1334" gives 750 and 1334. In "1x2x3" the height text is "2x3", which
// number refuses. Zero, negative and oversized sides fail as well; the upper bound is the session
// record's own limit, so an accepted size never exceeds what that constant allows.
bool size(const char* text, int& width, int& height) {
    const char* x = std::strchr(text, 'x');
    if (!x) return false;
    const std::string w(text, x);
    const auto side = [](int pixels) { return pixels > 0 && pixels <= int{SessionRecord::kMaxSurfaceSide}; };
    return number(w.c_str(), width) && number(x + 1, height) && side(width) && side(height);
}

// A language by name or by its code.
bool languageCode(const char* text, int32_t& code) {
    // Names are matched exactly, so "EN" is refused. The digits are keys of their own, which keeps
    // codes outside 0 to 2 out without a range check.
    static const std::map<std::string, int32_t> names = {{"en", 0}, {"th", 1}, {"zh", 2},
                                                         {"0", 0},  {"1", 1},  {"2", 2}};
    auto found = names.find(text);
    if (found == names.end()) return false;
    code = found->second;
    return true;
}

// "HOST:PORT", the host possibly an IPv6 address in brackets.
bool server(const char* text, std::string& host, uint16_t& port) {
    // The last colon separates the port, because an IPv6 host has colons of its own: "[::1]:7000"
    // gives the host "::1" and port 7000. An empty host and port 0 are refused, and 65536 fails in
    // number because it does not fit 16 bits.
    const char* colon = std::strrchr(text, ':');
    if (!colon || colon == text || !number(colon + 1, port) || port == 0) return false;
    std::string name(text, colon);
    if (name.size() > 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
    host = name;
    return true;
}

}  // namespace

// Returns false with the error set at the first bad argument; options read before it stay applied,
// so the object should not be used then. A repeated option takes its last value. Seeing --help
// does not stop the parse, so a bad argument after it still fails.
bool HostOptions::parse(int argc, const char* const* argv, std::string& error) {
    // Both tables hold pointers into this object, so they are built on each call and cannot be
    // static like the language names.
    const std::map<std::string, bool*> flags = {{"--help", &help},
                                                {"-h", &help},
                                                {"--club", &club},
                                                {"--offscreen", &offscreen},
                                                {"--headless", &headless},
                                                {"--stats", &stats},
                                                {"--gl", &gl},
                                                {"--speak", &speak},
                                                {"--full-frames", &fullFrames}};
    // Each function stores the value and returns whether it is acceptable. The text options use
    // the comma operator to assign and then yield true, so they take any text, even an empty one.
    const std::map<std::string, std::function<bool(const char*)>> values = {
        {"--user-id", [this](const char* v) { return number(v, userId); }},
        {"--nick", [this](const char* v) { return nickName = v, true; }},
        {"--table-id", [this](const char* v) { return number(v, tableId); }},
        {"--lang", [this](const char* v) { return languageCode(v, language); }},
        {"--fee-levels", [this](const char* v) { return feeLevels = v, true; }},
        {"--server", [this](const char* v) { return server(v, serverHost, serverPort); }},
        {"--avatars", [this](const char* v) { return avatars = v, true; }},
        {"--size", [this](const char* v) { return size(v, width, height); }},
        {"--screenshot", [this](const char* v) { return screenshot = v, true; }},
        {"--screenshots", [this](const char* v) { return screenshots = v, true; }},
        {"--seconds", [this](const char* v) { return number(v, seconds) && seconds >= 0; }},
        {"--resources", [this](const char* v) { return resourceRoot = v, true; }},
        {"--script", [this](const char* v) { return script = v, true; }},
        {"--hand-history", [this](const char* v) { return handHistory = v, true; }},
        {"--record", [this](const char* v) { return record = v, true; }},
        {"--replay", [this](const char* v) { return replay = v, true; }},
        {"--replay-speed", [this](const char* v) { return number(v, replaySpeed) && replaySpeed > 0; }},
        {"--until", [this](const char* v) { return number(v, until) && until > 0; }},
    };
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // Kept out of the flag table because it clears its member, while the table's entries can
        // only set theirs to true.
        if (option == "--no-voice") {
            voice = false;
        } else if (auto flag = flags.find(option); flag != flags.end()) {
            *flag->second = true;
        } else if (auto value = values.find(option); value != values.end()) {
            if (i + 1 >= argc) {
                error = option + " needs a value";
                return false;
            }
            // The next argument is taken as the value whatever it looks like: "--nick --club" sets
            // the nick name to "--club" and leaves club as it was. The increment also makes the
            // loop skip the value, and the message below relies on i already pointing at it.
            if (!value->second(argv[++i])) {
                error = "bad value for " + option + ": " + argv[i];
                return false;
            }
        } else {
            error = "unknown option " + option;
            return false;
        }
    }
    return consistent(error);
}

bool HostOptions::consistent(std::string& error) const {
    // Zero seconds counts as not given, so "--seconds 0" passes beside --replay.
    if (!replay.empty() && (!serverHost.empty() || !script.empty() || !record.empty() || seconds > 0)) {
        error = "--replay plays the record alone: no --server, --script, --record or --seconds with it";
        return false;
    }
    if (headless && (!screenshot.empty() || !screenshots.empty())) {
        error = "--headless draws no pictures: no --screenshot or --screenshots with it";
        return false;
    }
    // Values are compared here, not the options' presence: "--replay-speed 1" passes without
    // --replay because it equals the normal speed.
    if (replay.empty() && (replaySpeed != 1 || until > 0)) {
        error = "--replay-speed and --until need --replay";
        return false;
    }
    if (gl && headless) {
        error = "--gl draws and --headless does not: give one of them";
        return false;
    }
    return true;
}

// The defaults and limits are plain text, not read from the members: a changed default, or a new
// SessionRecord::kMaxSurfaceSide, has to be carried over here by hand, and so does any option
// added to the tables in parse.
std::string HostOptions::usage(const char* program) {
    return std::string("usage: ") + program +
           " [options]\n"
           "Shows one poker table as the phone app would, with this program as the host.\n"
           "  --server HOST:PORT  game server to connect to (none: the table stays on its loading state)\n"
           "  --user-id N         logged-in user id (10001)\n"
           "  --nick NAME         nick name (Desktop)\n"
           "  --table-id N        table to enter (1)\n"
           "  --club              the table belongs to a club (the invite code is hidden)\n"
           "  --no-voice          sounds off\n"
           "  --lang L            language: en, th or zh (or 0, 1, 2) (en)\n"
           "  --fee-levels FILE   buy-in fee levels, one \"MIN MAX RATE\" a line (none)\n"
           "  --avatars DIR       folder of bundled head pictures (none)\n"
           "  --size WxH          surface size in pixels, at most 4096 a side (375x667 window, 750x1334 "
           "off-screen)\n"
           "  --offscreen         draw off-screen even when there is a display\n"
           "  --gl                draw through GL ES 2 (a GL window, or an EGL pbuffer off-screen)\n"
           "  --headless          draw nothing (no window, no pictures; not with --screenshot(s) or --gl)\n"
           "  --full-frames       draw every frame whole, not only where it changed\n"
           "  --stats             print the launch time and, once a second while frames are drawn,\n"
           "                      the frames drawn so far\n"
           "  --speak             log what a screen reader hears and, with spd-say, speak it\n"
           "  --screenshot FILE   write the last frame as PNG before quitting\n"
           "  --screenshots DIR   write a PNG after every server event and once a second\n"
           "  --seconds N         quit after N seconds (off-screen default 3, or the script's end)\n"
           "  --script FILE       play the touches and keys of FILE (format in docs/host.md)\n"
           "  --resources DIR     directory holding the res folder (the build directory)\n"
           "  --hand-history DIR  append each hand's history to DIR/table-ROOM-DATE.txt (none)\n"
           "  --record FILE       record the session (packets, input, frame times) into FILE\n"
           "  --replay FILE       play a recorded session without a server, frame by frame\n"
           "  --replay-speed N    replay N times faster than recorded (1)\n"
           "  --until S           stop the replay after S recorded seconds (its end)\n"
           "  --help              this text\n"
           "Without $DISPLAY the table is drawn off-screen. Leaving the table or its end quits.\n";
}
