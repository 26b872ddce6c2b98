#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class HostInterface;

/// The library's one road to and from its host, both ways. The host's calls into the library
/// (a phone host gets here through its JNI exports; a native host, the desktop host or a test,
/// calls them itself) hand connection events and packets to the network manager; the library's
/// calls into the host go out through the installed HostInterface. Host user ids are Java ints
/// or longs; the library keeps their low 32 bits.
class HostBridge {
public:
    /// Makes `host` the one the library calls (not owned; null restores the do-nothing host),
    /// logs the start and creates the application delegate unless it exists.
    static void attach(HostInterface* host);

    // The host's calls into the library.

    /// Start-up, before the engine launches: pulls the user and the table from the host.
    static void tarvinInit();
    /// The connection to the game server is open.
    static void onSocketConnect();
    /// The connection to the game server is closed.
    static void onSocketDisconnect();
    /// One complete packet from the server; the bytes are copied before the library reads them.
    /// Input longer than the network manager can count (above 4 GiB) is dropped unread, with a log line.
    static void processMessagePacket(const uint8_t* data, size_t length);
    /// A user's voice message started playing; `text` is its transcript, if any.
    static void audioPlayStart(int64_t userId, std::string text);
    /// A user's voice message ended.
    static void audioPlayEnd(int64_t userId);
    /// A user's head image is in the file at `path`.
    static void onHeadImage(int64_t userId, std::string path);
    /// The host's answer whether a user is a friend.
    static void isFriendCallBack(int64_t userId, bool isFriend);

    // The library's calls into the host.

    /// Asks the host to open the connection to the game server.
    static void socketConnect();
    /// Asks the host to close the connection.
    static void socketDisconnect();
    /// Hands one whole packet to the host to write to the socket, with a log line of its length.
    static void socketSendMsg(const uint8_t* data, size_t length);
};
