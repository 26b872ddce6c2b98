#include "host/HostOptions.h"

#include <charconv>
#include <cstring>
#include <functional>
#include <map>

namespace {

template <typename T>
bool number(const char* text, T& out) {
    const char* end = text + std::strlen(text);
    auto [last, failed] = std::from_chars(text, end, out);
    return failed == std::errc() && last == end;
}

bool size(const char* text, int& width, int& height) {
    const char* x = std::strchr(text, 'x');
    if (!x) return false;
    const std::string w(text, x);
    return number(w.c_str(), width) && number(x + 1, height) && width > 0 && height > 0;
}

}  // namespace

bool HostOptions::parse(int argc, const char* const* argv, std::string& error) {
    const std::map<std::string, bool*> flags = {
        {"--help", &help}, {"-h", &help}, {"--club", &club}, {"--offscreen", &offscreen}};
    const std::map<std::string, std::function<bool(const char*)>> values = {
        {"--user-id", [this](const char* v) { return number(v, userId); }},
        {"--nick", [this](const char* v) { return nickName = v, true; }},
        {"--table-id", [this](const char* v) { return number(v, tableId); }},
        {"--lang", [this](const char* v) { return number(v, language); }},
        {"--size", [this](const char* v) { return size(v, width, height); }},
        {"--screenshot", [this](const char* v) { return screenshot = v, true; }},
        {"--seconds", [this](const char* v) { return number(v, seconds) && seconds >= 0; }},
        {"--resources", [this](const char* v) { return resourceRoot = v, true; }},
    };
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--no-voice") {
            voice = false;
        } else if (auto flag = flags.find(option); flag != flags.end()) {
            *flag->second = true;
        } else if (auto value = values.find(option); value != values.end()) {
            if (i + 1 >= argc) {
                error = option + " needs a value";
                return false;
            }
            if (!value->second(argv[++i])) {
                error = "bad value for " + option + ": " + argv[i];
                return false;
            }
        } else {
            error = "unknown option " + option;
            return false;
        }
    }
    return true;
}

std::string HostOptions::usage(const char* program) {
    return std::string("usage: ") + program +
           " [options]\n"
           "Shows one poker table as the phone app would, with this program as the host.\n"
           "  --user-id N       logged-in user id (10001)\n"
           "  --nick NAME       nick name (Desktop)\n"
           "  --table-id N      table to enter (1)\n"
           "  --club            the table belongs to a club\n"
           "  --no-voice        sounds off\n"
           "  --lang N          language: 0 English, 1 Thai, 2 Chinese (0)\n"
           "  --size WxH        surface size in pixels (375x667 window, 750x1334 off-screen)\n"
           "  --offscreen       draw off-screen even when there is a display\n"
           "  --screenshot FILE write the last frame as PNG before quitting\n"
           "  --seconds N       quit after N seconds (off-screen default 3)\n"
           "  --resources DIR   directory holding the res folder (the build directory)\n"
           "  --help            this text\n"
           "Without $DISPLAY the table is drawn off-screen.\n";
}
