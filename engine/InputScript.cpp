/*
 * Plays a text script of touches, keys, waits and screenshots, sending its input through the event
 * dispatcher. load and parse turn the text into commands_, all of it or none; update then advances
 * now_ and calls play on the command at next_ until play answers that it is done. busy_ and
 * startedAt_ tell play whether this is a command's first call and how long it has run. logged
 * collects the lines that wait-log looks for, under logMutex_. A failure is left in error_ and
 * ends the script. secondsToNext tells how long a host loop may sleep.
 */
#include "engine/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"

namespace engine {

namespace {

using Kind = InputScript::Command::Kind;

// How often a waiting press looks for its item again: its item comes with server data or the end
// of an animation, which a host loop wakes for anyway.
constexpr double kPressPollSeconds = 0.1;

// The finger the script plays with: the one a mouse is, so a script and a hand never hold two.
constexpr int SCRIPT_TOUCH = 0;

// The argument count is the exact number of words after the command's name, except for wait-log,
// whose text may have several words, and press, which parse reads from its quotes.
struct Syntax {
    Kind kind;
    size_t arguments;
    const char* usage;
};

const std::map<std::string, Syntax>& syntaxes() {
    static const std::map<std::string, Syntax> table = {
        {"wait", {Kind::WAIT, 1, "wait SECONDS"}},
        {"wait-log", {Kind::WAIT_LOG, 2, "wait-log TEXT SECONDS"}},
        {"tap", {Kind::TAP, 2, "tap X Y"}},
        {"drag", {Kind::DRAG, 5, "drag X1 Y1 X2 Y2 SECONDS"}},
        {"key", {Kind::KEY, 1, "key back|menu"}},
        {"shot", {Kind::SHOT, 1, "shot NAME.png"}},
        {"quit", {Kind::QUIT, 0, "quit"}},
        {"hold", {Kind::HOLD, 5, "hold X1 Y1 X2 Y2 SECONDS"}},
        {"release", {Kind::RELEASE, 0, "release"}},
        {"press", {Kind::PRESS, 1, "press \"WORDS\""}},
    };
    return table;
}

bool number(const std::string& text, float& out) {
    double value = 0;
    const char* end = text.data() + text.size();
    // from_chars does not depend on the locale. Requiring it to stop at the end refuses "1.5s",
    // and the finite test refuses "inf" and "nan", which it would accept.
    auto [last, failed] = std::from_chars(text.data(), end, value);
    if (failed != std::errc() || last != end || !std::isfinite(value)) return false;
    out = static_cast<float>(value);
    return true;
}

std::string seconds(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// A plain file name: no folder, nothing hidden, a PNG.
bool shotName(const std::string& name) {
    const std::string suffix = ".png";
    return name.size() > suffix.size() &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0 && name.front() != '.' &&
           name.find_first_of("/\\") == std::string::npos;
}

// Fills `command` from the words after its name; "" when they fit, else the reason.
std::string arguments(InputScript::Command& command, const std::vector<std::string>& words) {
    std::vector<float> values;
    // parse has already checked the word count, so the indices into words and values below are in
    // range. The first switch reads the numbers and the second puts them into the fields of the
    // command.
    switch (command.kind) {
        case Kind::WAIT_LOG: {
            // The text is every word but the last, as written with single blanks between.
            float seconds = 0;
            if (!number(words.back(), seconds)) return "not a number: \"" + words.back() + "\"";
            values.push_back(seconds);
            for (size_t i = 1; i + 1 < words.size(); ++i) command.name += (i > 1 ? " " : "") + words[i];
            break;
        }
        case Kind::WAIT:
        case Kind::TAP:
        case Kind::DRAG:
        case Kind::HOLD:
            for (size_t i = 1; i < words.size(); ++i) {
                float value = 0;
                if (!number(words[i], value)) return "not a number: \"" + words[i] + "\"";
                values.push_back(value);
            }
            break;
        default:
            break;
    }
    switch (command.kind) {
        case Kind::WAIT:
        case Kind::WAIT_LOG:
            command.seconds = values[0];
            break;
        case Kind::TAP:
            command.from = Vec2(values[0], values[1]);
            break;
        case Kind::DRAG:
        case Kind::HOLD:
            command.from = Vec2(values[0], values[1]);
            command.to = Vec2(values[2], values[3]);
            command.seconds = values[4];
            break;
        case Kind::KEY:
            if (words[1] == "back") {
                command.key = KeyCode::BACK;
            } else if (words[1] == "menu") {
                command.key = KeyCode::MENU;
            } else {
                return "unknown key \"" + words[1] + "\"";
            }
            break;
        case Kind::SHOT:
            if (!shotName(words[1])) return "not a plain PNG file name: \"" + words[1] + "\"";
            command.name = words[1];
            break;
        case Kind::RELEASE:
        case Kind::QUIT:
        case Kind::PRESS:
            break;
    }
    if (command.seconds < 0) return "negative time";
    return "";
}

}  // namespace

bool InputScript::parse(const std::string& text, std::string& error) {
    commands_.clear();
    next_ = 0;
    busy_ = false;
    now_ = 0;
    error_.clear();
    lastWaitLog_ = 0;
    keepingLog_ = false;
    {
        std::lock_guard<std::mutex> lock(logMutex_);
        log_.clear();
    }
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // The cut comes before the quotes of a press are looked for, so a # ends the line inside
        // them as well.
        line = line.substr(0, line.find('#'));
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string word; in >> word;) words.push_back(word);
        if (words.empty()) continue;
        auto found = syntaxes().find(words[0]);
        std::string reason;
        Command command;
        command.line = number;
        if (words[0] == "press") {
            // The words are all between the quotes, blanks and all.
            const size_t open = line.find('"');
            const size_t close = line.rfind('"');
            command.kind = Kind::PRESS;
            // A lone quote mark gives close equal to open and an empty pair gives close one
            // further, so both are refused, as is anything but blanks after the closing quote.
            if (open == std::string::npos || close <= open + 1 ||
                line.find_first_not_of(" \t", close + 1) != std::string::npos)
                reason = std::string("expected \"") + found->second.usage + "\"";
            else
                command.name = line.substr(open + 1, close - open - 1);
        } else if (found == syntaxes().end()) {
            reason = "unknown command \"" + words[0] + "\"";
        } else if (found->second.kind == Kind::WAIT_LOG ? words.size() < 3
                                                        : words.size() != found->second.arguments + 1) {
            reason = std::string("expected \"") + found->second.usage + "\"";
        } else {
            command.kind = found->second.kind;
            reason = arguments(command, words);
        }
        if (!reason.empty()) {
            error = "line " + std::to_string(number) + ": " + reason;
            commands_.clear();
            return false;
        }
        commands_.push_back(command);
        // The index just past the last wait-log: for wait, wait-log, tap it is 2, and update drops
        // the log once next_ gets there.
        if (command.kind == Kind::WAIT_LOG) lastWaitLog_ = commands_.size();
    }
    keepingLog_ = lastWaitLog_ > 0;
    return true;
}

bool InputScript::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (parse(text.str(), error)) return true;
    error = path + ": " + error;
    return false;
}

void InputScript::send(InputEvent::Type type, const Vec2& location) {
    InputEvent event;
    event.type = type;
    event.touchId = SCRIPT_TOUCH;
    event.location = location;
    Director::getInstance()->getEventDispatcher()->dispatchInput(event);
}

void InputScript::logged(const std::string& line) {
    // With no wait-log still to come, lines are not stored, so the log does not grow through a
    // long run.
    if (!keepingLog_) return;
    std::lock_guard<std::mutex> lock(logMutex_);
    log_.push_back(line);
}

bool InputScript::takeLogLine(const std::string& text) {
    std::lock_guard<std::mutex> lock(logMutex_);
    auto found = std::find_if(log_.begin(), log_.end(),
                              [&](const std::string& line) { return line.find(text) != std::string::npos; });
    if (found == log_.end()) return false;
    // Everything up to and including the match goes, so the next wait-log sees only later lines:
    // once "b" is found in a, b, c, only c is left. Lines that came before the wait began count
    // too, as they are kept from parse on.
    log_.erase(log_.begin(), found + 1);
    return true;
}

bool InputScript::play(const Command& command) {
    // A command gets one call per update until play answers true; update then clears busy_, which
    // makes the next call a start.
    const bool starting = !busy_;
    if (starting) startedAt_ = now_;
    busy_ = true;
    switch (command.kind) {
        case Kind::WAIT:
            return now_ - startedAt_ >= command.seconds;
        case Kind::WAIT_LOG:
            if (takeLogLine(command.name)) return true;
            if (now_ - startedAt_ < command.seconds) return false;
            // Answering true with error_ set ends this command, and update then skips the rest of
            // the script.
            error_ = "line " + std::to_string(command.line) + ": no log line held \"" + command.name +
                     "\" within " + seconds(command.seconds) + " s";
            return true;
        case Kind::TAP:
            // Down in one frame and up in the next, as a finger is never faster than a frame.
            send(starting ? InputEvent::Type::TOUCH_BEGAN : InputEvent::Type::TOUCH_ENDED, command.from);
            return !starting;
        case Kind::DRAG:
        case Kind::HOLD: {
            if (starting) {
                send(InputEvent::Type::TOUCH_BEGAN, command.from);
                return false;
            }
            // With no duration the finger is at its goal on the second call. A drag from 0,0 to
            // 100,0 over 2 s has part 0.25 after 0.5 s and is at 25,0.
            const double part =
                command.seconds > 0 ? std::min(1.0, (now_ - startedAt_) / command.seconds) : 1.0;
            const Vec2 at = command.from + (command.to - command.from) * static_cast<float>(part);
            send(InputEvent::Type::TOUCH_MOVED, at);
            if (part < 1) return false;
            if (command.kind == Kind::HOLD) {
                // A hold sends no end, so the finger stays down; a later release lifts it at the
                // place kept here.
                held_ = command.to;
                return true;
            }
            send(InputEvent::Type::TOUCH_ENDED, command.to);
            return true;
        }
        case Kind::RELEASE:
            send(InputEvent::Type::TOUCH_ENDED, held_);
            return true;
        case Kind::KEY: {
            InputEvent event;
            event.type = starting ? InputEvent::Type::KEY_PRESSED : InputEvent::Type::KEY_RELEASED;
            event.key = command.key;
            Director::getInstance()->getEventDispatcher()->dispatchInput(event);
            return !starting;
        }
        case Kind::SHOT:
            if (onShot && !onShot(command.name))
                error_ = "line " + std::to_string(command.line) + ": cannot write " + command.name;
            return true;
        case Kind::PRESS:
            // The handler is asked before the time is checked, so an item that appears just as the
            // limit passes is still pressed. With no handler the command fails at the limit.
            if (onPress && onPress(command.name)) return true;
            if (now_ - startedAt_ < kPressSeconds) return false;
            error_ = "line " + std::to_string(command.line) + ": no item \"" + command.name +
                     "\" to press within " + seconds(kPressSeconds) + " s";
            return true;
        case Kind::QUIT:
            if (onQuit) {
                onQuit();
            } else {
                Director::getInstance()->end();
            }
            return true;
    }
    return true;
}

// Taps, keys and drags answer 0, as they move on with each update. A started press answers at most
// kPressPollSeconds: 0.1 with 3 s left, 0.04 with 0.04 s left. A started wait-log answers the time
// to its limit; a line that arrives sooner is noticed at the next update.
double InputScript::secondsToNext() const {
    if (isFinished()) return INFINITY;
    const Command& command = commands_[next_];
    // A wait counts from the update that starts it, so one not yet started is due at once.
    if (command.kind == Kind::PRESS && busy_)
        return std::clamp(startedAt_ + kPressSeconds - now_, 0.0, kPressPollSeconds);
    if ((command.kind != Kind::WAIT && command.kind != Kind::WAIT_LOG) || !busy_) return 0;
    return std::max(0.0, startedAt_ + command.seconds - now_);
}

// Several commands can run in one update: a wait that ends is followed at once by a shot or by
// another wait, which counts from the current now_. A finished hold also lets the next command run
// straight away, so a shot can be taken while the finger is down. Handlers run inside this loop,
// which keeps a reference into commands_, so they must not call parse.
void InputScript::update(float dt) {
    now_ += dt;
    while (next_ < commands_.size()) {
        const Command& command = commands_[next_];
        if (!play(command)) return;
        busy_ = false;
        ++next_;
        // Nothing runs after a quit or a failure.
        if (command.kind == Kind::QUIT || !error_.empty()) next_ = commands_.size();
        if (next_ >= lastWaitLog_ && keepingLog_) {
            keepingLog_ = false;
            std::lock_guard<std::mutex> lock(logMutex_);
            log_.clear();
        }
        // A finger that has just lifted lets the table answer for one frame before the next input.
        if (command.kind == Kind::TAP || command.kind == Kind::DRAG || command.kind == Kind::RELEASE ||
            command.kind == Kind::KEY || command.kind == Kind::PRESS)
            return;
    }
}

}  // namespace engine
