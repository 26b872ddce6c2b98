#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "net/UserId.h"

/// Where a host's services hand the library what they brought: each call goes straight into the
/// library through HostBridge. A host that wants to see every delivery (a session recorder)
/// derives from it, notes the call and passes it on.
class LibraryDelivery {
public:
    virtual ~LibraryDelivery() = default;

    /// The connection to the game server is open.
    virtual void connected();
    /// The connection to the game server is closed.
    virtual void disconnected();
    /// One whole packet from the server, as it came over the wire.
    virtual void packet(const uint8_t* data, size_t length);
    /// A user's voice message started playing.
    virtual void voiceStarted(UserId userId, const std::string& text);
    /// A user's voice message ended.
    virtual void voiceEnded(UserId userId);
    /// A user's head image is in the file at `path`.
    virtual void headImage(UserId userId, const std::string& path);
    /// The answer whether a user is a friend.
    virtual void friendAnswer(UserId userId, bool isFriend);
};
