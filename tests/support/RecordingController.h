#pragma once

#include <string>

#include "controller/GameController.h"
#include "tests/support/RecordingEvents.h"

/// A controller that writes down every call the network manager and the host bridge make: the
/// server events, the connection's reports and the host's answers, these with their arguments
/// ("onAudioEnd 7").
class RecordingController : public RecordingEvents<GameController> {
public:
    void onConnect() override { heard("onConnect", nullptr); }
    void onDisconnect() override { heard("onDisconnect", nullptr); }
    void updateGameScene() override { heard("updateGameScene", nullptr); }
    void onAudioStart(UserId userId, std::string info) override {
        heard("onAudioStart " + std::to_string(userId) + " " + info, nullptr);
    }
    void onAudioEnd(UserId userId) override { heard("onAudioEnd " + std::to_string(userId), nullptr); }
    void onHeadImage(UserId userId, std::string path) override {
        heard("onHeadImage " + std::to_string(userId) + " " + path, nullptr);
    }
    void onIsFriend(UserId userId, bool isFriend) override {
        heard("onIsFriend " + std::to_string(userId) + " " + std::to_string(isFriend), nullptr);
    }
};
