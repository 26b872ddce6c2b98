#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/InputEvent.h"
#include "engine/Vec2.h"

namespace engine {

/// Plays a plain text input script into the engine as a person at the screen would: its
/// touches and keys go to the director's event dispatcher, the road the backend's own input
/// takes. One command a line, `#` starts a comment:
///
///     wait S               let S seconds pass
///     tap X Y              touch down, and up on the next frame, at design point (X, Y)
///     drag X1 Y1 X2 Y2 S   touch down, move in even steps over S seconds, touch up
///     hold X1 Y1 X2 Y2 S   the same but the finger stays down at (X2, Y2) ...
///     release              ... until this lifts it there
///     key back             press and release the back key (also: key menu)
///     wait-log TEXT S      wait until a log line holds TEXT; fail after S seconds without one
///     press "WORDS"        act on the screen reader's item of those words (through onPress), as
///                          its double-tap does; wait up to kPressSeconds for one to show
///     shot NAME.png        write the current frame (through onShot)
///     quit                 end (through onQuit; by default the director ends)
///
/// A host loads the script once, hands it every line of its log and the library's (logged()),
/// and calls update() once a frame with the time that passed. A wait-log takes the first line
/// logged after the line the previous wait-log took, so lines that came while other commands
/// played count too, and two waits for the same text need two lines.
class InputScript {
public:
    /// One parsed line.
    struct Command {
        enum class Kind { WAIT, WAIT_LOG, TAP, DRAG, HOLD, RELEASE, KEY, SHOT, QUIT, PRESS };
        Kind kind = Kind::WAIT;
        int line = 0;       ///< 1-based line in the script
        Vec2 from;          ///< tap point, drag start
        Vec2 to;            ///< drag and hold end
        float seconds = 0;  ///< wait, wait-log (its limit), drag, hold
        KeyCode key = KeyCode::NONE;
        std::string name;  ///< shot file name; the text a wait-log waits for; a press's words
    };

    /// Seconds a press waits for its item before it fails.
    static constexpr float kPressSeconds = 10;

    /// Reads a script; false with `error` = "line N: reason" for the first bad line.
    bool parse(const std::string& text, std::string& error);
    /// Reads the script file at `path`; false with `error` = "PATH: line N: reason" (or why the
    /// file cannot be read).
    bool load(const std::string& path, std::string& error);
    /// The parsed commands.
    const std::vector<Command>& commands() const { return commands_; }

    /// Writes the frame last drawn as `name`; answers false when it cannot (the script stops).
    std::function<bool(const std::string& name)> onShot;
    /// Ends the program; when unset the director ends.
    std::function<void()> onQuit;
    /// Acts on the item whose words are `words`; false while there is none (the press waits).
    /// Unset, every press fails.
    std::function<bool(const std::string& words)> onPress;

    /// Hands over one line of the log a wait-log watches; any thread may call it. Lines are kept
    /// only while a wait-log is still to come.
    void logged(const std::string& line);

    /// Lets `dt` seconds pass and plays every command that is due.
    void update(float dt);
    /// Seconds until update() has something to play: what is left of a running wait or of a
    /// wait-log's limit, 0 for any other command, infinity once finished. A host loop may sleep
    /// that long, as long as it wakes for what may bring a log line (input, server data).
    double secondsToNext() const;
    /// True once every command has been played, or one failed.
    bool isFinished() const { return next_ >= commands_.size() && !busy_; }
    /// "" while all is well; else "line N: reason" of the command that failed.
    const std::string& error() const { return error_; }

private:
    // Plays the current command for this frame; true when it is done.
    bool play(const Command& command);
    void send(InputEvent::Type type, const Vec2& location);
    // True when a line logged since the last match holds `text`; drops the lines up to it.
    bool takeLogLine(const std::string& text);

    std::vector<Command> commands_;
    size_t next_ = 0;
    bool busy_ = false;     // the current command has started and spans frames
    double now_ = 0;        // seconds played
    double startedAt_ = 0;  // when the current command started
    Vec2 held_;             // where the last hold left the finger
    std::string error_;
    size_t lastWaitLog_ = 0;               // one past the last wait-log command; 0 without one
    std::atomic<bool> keepingLog_{false};  // a wait-log is still to come
    std::mutex logMutex_;
    std::vector<std::string> log_;  // lines logged since the last wait-log's match
};

}  // namespace engine
