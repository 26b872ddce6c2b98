/*
 * Stands in for the real controller in network tests by turning handler calls into entries of a
 * public list. Handlers with plain arguments write them into the entry's name, so a test can
 * compare one string such as "onIsFriend 5 yes", while handlers that receive a message pass it on
 * to be copied. Both kinds end in one private function that appends to the list. Entries stay in
 * call order, and nothing here clears them between deliveries.
 */
#pragma once

#include <string>
#include <vector>

#include "controller/GameController.h"
#include "net/CPMessage.h"

/// A controller that remembers every call the network manager makes, with a copy of the message.
class RecordingController : public GameController {
public:
    struct Call {
        std::string name;
        CPMessage message;
    };

    std::vector<Call> calls;

    void onConnect() override { record("onConnect", nullptr); }
    void onDisconnect() override { record("onDisconnect", nullptr); }
    void updateGameScene() override { record("updateGameScene", nullptr); }
    void onAudioStart(unsigned long userId, std::string info) override {
        record("onAudioStart " + std::to_string(userId) + " " + info, nullptr);
    }
    void onAudioEnd(unsigned long userId) override {
        record("onAudioEnd " + std::to_string(userId), nullptr);
    }
    void onHeadImage(unsigned long userId, std::string path) override {
        record("onHeadImage " + std::to_string(userId) + " " + path, nullptr);
    }
    void onIsFriend(unsigned long userId, bool isFriend) override {
        record("onIsFriend " + std::to_string(userId) + (isFriend ? " yes" : " no"), nullptr);
    }

// The # operator turns the argument into the recorded text, so the name in the list cannot differ
// from the method's name. A handler that the base class does not declare as virtual fails to
// compile because of override.
#define PT_RECORD(handler)                      \
    void handler(CPMessage* message) override { \
        record(#handler, message);              \
    }
    PT_RECORD(onEnterRoom)
    PT_RECORD(onOccupy)
    PT_RECORD(onCancelOccupy)
    PT_RECORD(onSitDown)
    PT_RECORD(onStandUp)
    PT_RECORD(onQuit)
    PT_RECORD(onTableStart)
    PT_RECORD(onGameStart)
    PT_RECORD(onFlop)
    PT_RECORD(onTurn)
    PT_RECORD(onRiver)
    PT_RECORD(onCheck)
    PT_RECORD(onCall)
    PT_RECORD(onRaise)
    PT_RECORD(onFold)
    PT_RECORD(onGameEnd)
    PT_RECORD(onEmotion)
    PT_RECORD(onProperty)
    PT_RECORD(onDelay)
    PT_RECORD(onPreRecord)
    PT_RECORD(onCollectRecord)
    PT_RECORD(onLiveStatus)
    PT_RECORD(onTableEnd)
    PT_RECORD(onResetGameStatus)
    PT_RECORD(onUpdateBringInTimes)
#undef PT_RECORD

    /// Names of the calls so far, in order.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const Call& call : calls) out.push_back(call.name);
        return out;
    }

private:
    void record(std::string name, CPMessage* message) {
        // The copy keeps the values of the moment of the call, whatever later happens to the
        // pointed-to message. A null pointer is stored as a default message.
        calls.push_back({std::move(name), message ? *message : CPMessage()});
    }
};
