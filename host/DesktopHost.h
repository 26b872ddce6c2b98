#pragma once

#include "bridge/HostInterface.h"
#include "host/HostOptions.h"

/// The host app on a desktop: answers the library's questions from the command line and logs
/// what it is asked to do. It has no game server yet, so the socket calls are only logged.
class DesktopHost : public HostInterface {
public:
    explicit DesktopHost(const HostOptions& options) : options_(options) {}

    void socketConnect() override;
    void socketDisconnect() override;
    void socketSendMsg(const uint8_t* data, size_t length) override;
    void recordStart() override;
    void recordStop(int32_t roomId) override;
    void recordCancel() override;

    int32_t getLoginUserId() override { return options_.userId; }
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
    void openVoice(bool on) override;
    void tarvinResourceLoadSuccess() override;

private:
    HostOptions options_;
};
