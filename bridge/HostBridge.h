#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class HostInterface;

/// The library's entry for every host: attaching, and every call a host makes into the library.
/// A phone host gets there through its JNI exports; a native host (the desktop host, a test)
/// calls it itself. Host user ids are Java ints or longs; the library keeps their low 32 bits.
class HostBridge {
public:
    /// Makes `host` the one the library calls (not owned; null restores the do-nothing host),
    /// logs the start, creates the application delegate unless it exists and the network manager
    /// that hears the socket's reports.
    static void attach(HostInterface* host);

    /// Start-up, before the engine launches: pulls the user and the table from the host.
    static void tarvinInit();
    /// The connection to the game server is open.
    static void onSocketConnect();
    /// The connection to the game server is closed.
    static void onSocketDisconnect();
    /// One complete packet from the server; the bytes are copied before the library reads them.
    static void processMessagePacket(const uint8_t* data, size_t length);
    /// A user's voice message started playing; `text` is its transcript, if any.
    static void audioPlayStart(int64_t userId, std::string text);
    /// A user's voice message ended.
    static void audioPlayEnd(int64_t userId);
    /// A user's head image is in the file at `path`.
    static void onHeadImage(int64_t userId, std::string path);
    /// The host's answer whether a user is a friend.
    static void isFriendCallBack(int64_t userId, bool isFriend);
};
