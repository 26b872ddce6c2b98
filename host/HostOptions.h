#pragma once

#include <cstdint>
#include <string>

#include "net/UserId.h"

/// What the desktop host is told on its command line: the user and table it plays as a phone
/// host would hand them over, the game server to reach, and how it shows the table.
struct HostOptions {
    UserId userId = 10001;
    std::string nickName = "Desktop";
    int64_t tableId = 1;
    bool club = false;
    bool voice = true;
    /// Language code: 0 English, 1 Thai, 2 Chinese.
    int32_t language = 0;
    /// Fee levels file ("" for none: the table's own fee applies).
    std::string feeLevels;
    /// Game server; an empty host means no connection.
    std::string serverHost;
    uint16_t serverPort = 0;
    /// Folder of bundled head pictures ("" for none).
    std::string avatars;
    /// Window or off-screen surface size in pixels.
    int width = 0;
    int height = 0;
    /// Off-screen even when there is a display.
    bool offscreen = false;
    /// Drawn through the GL ES 2 renderer (a GL window, or an EGL pbuffer off-screen).
    bool gl = false;
    /// Nothing drawn at all (layouts and timing as on screen; no screenshots).
    bool headless = false;
    /// Draw every frame whole instead of only where it changed (the pictures are the same).
    bool fullFrames = false;
    /// Report the launch time and the frames drawn once a second on stderr.
    bool stats = false;
    /// Log each screen-reader sentence and list change, and speak the sentences with spd-say.
    bool speak = false;
    /// Where to write the last frame before quitting ("" for nowhere).
    std::string screenshot;
    /// Folder for a picture after every server event and once a second ("" for none).
    std::string screenshots;
    /// Seconds to run; 0 runs until the table or the window is closed.
    double seconds = 0;
    /// Input script to play into the table ("" for none).
    std::string script;
    /// Folder the hand histories are appended in ("" for none).
    std::string handHistory;
    /// File the session is recorded into ("" for none).
    std::string record;
    /// Recorded session to play instead of a server ("" for none).
    std::string replay;
    /// How many times faster than recorded the replay runs.
    double replaySpeed = 1;
    /// Recorded seconds after which the replay stops; 0 plays it to its end.
    double until = 0;
    /// Directory holding the "res" folder.
    std::string resourceRoot;
    bool help = false;

    /// Reads the options after the program name; false with `error` set when one is wrong.
    bool parse(int argc, const char* const* argv, std::string& error);
    /// False with `error` set when options that exclude each other are given together.
    bool consistent(std::string& error) const;
    /// The --help text.
    static std::string usage(const char* program);
};
