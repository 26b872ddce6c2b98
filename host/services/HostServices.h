#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/services/FriendList.h"
#include "host/services/HeadImageLoader.h"
#include "host/services/LibraryDelivery.h"
#include "host/services/TcpPacketStream.h"
#include "host/services/VoicePlayer.h"
#include "host/services/VoiceRecorder.h"
#include "host/services/VoiceStore.h"
#include "net/UserId.h"

/// Everything a desktop host does for the library besides answering its questions: the game
/// server's connection, head images, voice and friends. A host forwards the matching
/// HostInterface calls here and calls poll() once per frame on the engine's main thread; poll()
/// hands the library whatever arrived, through the same entry points a phone host calls.
class HostServices {
public:
    struct Config {
        std::string serverHost = "127.0.0.1";
        uint16_t serverPort = 0;
        UserId localUserId = 0;       ///< owner of the clips recorded here
        std::string avatarFolder;     ///< bundled head pictures
        std::string cacheFolder;      ///< downloaded head pictures
        std::string voiceFolder;      ///< the last clip of each user
        double reconnectSeconds = 2;  ///< wait before reconnecting after a lost connection; 0 never
    };

    explicit HostServices(const Config& config);

    /// socketConnect: opens the connection (the answer comes through poll()).
    void connect();
    /// socketDisconnect: closes the connection; the library asked, so no reconnect follows.
    void disconnect();
    /// socketSendMsg: writes one whole packet.
    void send(const uint8_t* data, size_t length) { stream_.send(data, length); }

    /// recordStart: starts recording from the microphone, if there is one.
    void recordStart();
    /// recordStop: ends the recording and keeps it as the local user's clip.
    void recordStop();
    /// recordCancel: discards the recording.
    void recordCancel() { recorder_.cancel(); }
    /// audioReplay: replays the user's last clip, when there is one.
    void audioReplay(UserId userId);
    /// hasHistoryAudio: whether the user has a clip.
    bool hasHistoryAudio(UserId userId) const { return store_.has(userId); }
    /// getHeadImg: resolves the picture; only a success is handed back.
    void getHeadImg(UserId userId, const std::string& url) { heads_.request(userId, url); }
    /// addFriend: the user becomes a friend.
    void addFriend(UserId userId) { friends_.add(userId); }
    /// isFriend: the answer is handed back on the next poll.
    void isFriend(UserId userId) { friends_.ask(userId); }

    /// Runs the services for one frame of `seconds` and hands the library what they brought:
    /// connection changes and packets (in arrival order), replay starts and ends, head images and
    /// friend answers.
    void poll(double seconds);
    /// Seconds poll() may be left alone: 0 while downloads, voice or answers are under way, the
    /// time to a planned reconnect, infinity otherwise (the connection itself wakes wait()).
    double idleSeconds() const;
    /// Waits up to `seconds` for the server's connection to bring something; answers true as soon
    /// as it has. Sleeps when there is no connection.
    bool wait(double seconds) { return stream_.wait(seconds); }
    /// The connection's socket for a wait beside other sources (TcpPacketStream::pollDescriptor).
    bool pollDescriptor(int& descriptor, short& events) { return stream_.pollDescriptor(descriptor, events); }

    /// Where poll() hands what arrived (not owned; the library itself by default).
    void setDelivery(LibraryDelivery* delivery) { delivery_ = delivery ? delivery : &library_; }

    /// Called after each packet has been handed to the library (a host may take a screenshot).
    std::function<void(const std::vector<uint8_t>& packet)> afterPacket;

    /// The connection, for a host that needs to look at it.
    TcpPacketStream& stream() { return stream_; }

private:
    Config config_;
    TcpPacketStream stream_;
    HeadImageLoader heads_;
    VoiceRecorder recorder_;
    VoiceStore store_;
    VoicePlayer player_;
    FriendList friends_;
    LibraryDelivery library_;
    LibraryDelivery* delivery_ = &library_;
    bool wanted_ = false;      // the library wants a connection
    double reconnectIn_ = -1;  // seconds until the next attempt; negative: none planned
};
