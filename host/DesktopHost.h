#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bridge/HostInterface.h"
#include "host/HandHistoryFolder.h"
#include "host/HostOptions.h"
#include "host/SessionRecorder.h"
#include "host/SessionReplay.h"
#include "host/SpeechOutput.h"
#include "host/services/HostServices.h"

/// The host app on a desktop: answers the library's questions from the command line, carries
/// the table's traffic to the game server named there, and runs head images, voice and
/// friends on the desktop's services. Without a server the socket calls are only logged.
class DesktopHost : public HostInterface {
public:
    /// `feeLevels` are answered to getFeeLevel; `services` says where the host keeps its files
    /// (the server's address is taken from the options).
    DesktopHost(const HostOptions& options, std::vector<FeeLevel> feeLevels, HostServices::Config services);

    /// Runs the services for one frame of `seconds`, handing the library what arrived; call it
    /// on the engine's main thread once per frame.
    void poll(double seconds) { services_.poll(seconds); }
    /// Seconds the services may go without a poll (see HostServices::idleSeconds).
    double idleSeconds() const { return services_.idleSeconds(); }
    /// Waits up to `seconds` for the game server's connection; true as soon as it brought something.
    bool wait(double seconds) { return services_.wait(seconds); }
    /// The connection's socket for a wait beside the window's input (HostServices::pollDescriptor).
    bool pollDescriptor(int& descriptor, short& events) {
        return services_.pollDescriptor(descriptor, events);
    }
    /// Called after each packet from the server has been handed to the library.
    void setAfterPacket(std::function<void()> callback);
    /// Hands each line the host logs (without its "host: ") also to `watcher`; empty: none.
    void setLogWatcher(std::function<void(const std::string& line)> watcher) {
        logWatcher_ = std::move(watcher);
    }
    /// Records the session into `recorder` (not owned): the services' deliveries, the packets
    /// sent and the answers that change.
    void setRecorder(SessionRecorder* recorder);
    /// Plays a recorded session (not owned): the services stay idle, the packets sent are
    /// checked against the record and the changing answers come from it.
    void setReplay(SessionReplay* replay) { replay_ = replay; }

    void socketConnect() override;
    void socketDisconnect() override;
    void socketSendMsg(const uint8_t* data, size_t length) override;
    void recordStart() override;
    void recordStop(int32_t roomId) override;
    void recordCancel() override;

    int32_t getLoginUserId() override { return static_cast<int32_t>(options_.userId); }
    std::string getLoginNickName() override { return options_.nickName; }
    int64_t getTableId() override { return options_.tableId; }
    bool isClubTable() override { return options_.club; }
    bool isVoiceOn() override { return options_.voice; }
    int32_t getLangType() override { return options_.language; }

    void quitTable() override;
    void gameEnd(int32_t roomId) override;
    void buyChips() override;
    void addFriend(int32_t userId) override;
    void isFriend(int32_t userId) override;
    void getHeadImg(int32_t userId, const std::string& url) override;
    void audioReplay(int32_t userId) override;
    bool hasHistoryAudio(int32_t userId) override;
    void openVoice(bool on) override;
    std::vector<FeeLevel> getFeeLevel() override { return feeLevels_; }
    void tarvinResourceLoadSuccess() override;
    /// Appends the hand to the day's file of the table when --hand-history names a folder.
    void saveHandHistory(int32_t roomId, const std::string& text) override;
    /// With --speak: logs the sentence as "speak: SENTENCE" and speaks it.
    void announceForAccessibility(const std::string& sentence) override;
    /// True with --speak.
    bool listensForAccessibility() override;
    /// With --speak: logs the words of the items now on screen as "speak items: A | B …".
    void accessibleItemsChanged() override;
    /// True once the library reported every sprite sheet loaded (the table is built).
    bool resourcesLoaded() const { return resourcesLoaded_; }

private:
    // Logs one line on stderr and to the watcher.
    void note(const std::string& line);
    void note(const char* format, long long value);
    bool connected() const { return !options_.serverHost.empty(); }
    // The services run for a live session; a replay has its answers recorded.
    bool live() const { return !replay_; }

    HostOptions options_;
    std::vector<FeeLevel> feeLevels_;
    HostServices services_;
    HandHistoryFolder histories_;
    SessionRecorder* recorder_ = nullptr;
    SessionReplay* replay_ = nullptr;
    bool resourcesLoaded_ = false;
    std::function<void(const std::string&)> logWatcher_;
    SpeechOutput speech_;
};
