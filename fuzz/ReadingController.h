/*
 * Gives the packet fuzz targets a delegate whose handlers touch the strings and arrays of a
 * message, so a bad count or an unterminated string can surface as a memory fault. install() has
 * to run before the first packet goes in; the handlers then fold what they read into one running
 * sum. Loops are bounded by wireCount() and strings pass through wireString(), not by the raw
 * fields.
 */
#pragma once

#include "controller/GameController.h"
#include "net/CPMessage.h"
#include "net/CipherSettings.h"
#include "net/NetworkManager.h"

#include <cstdlib>

/// A controller that reads the strings and counted arrays as a handler would.
class ReadingController : public GameController {
public:
    /// Loads the development cipher settings (unless the environment names others) and makes one
    /// reading controller the network manager's delegate.
    static void install() {
        if (std::getenv("POKERTABLE_CIPHER_SETTINGS") == nullptr)
            setenv("POKERTABLE_CIPHER_SETTINGS", PT_SOURCE_DIR "/res/cipher.plist", 1);
        // Without settings the run ends here, before any input is tried.
        if (CipherSettings::current() == nullptr) std::abort();
        // Static, so the pointer handed over below outlives install(), and a repeated call reuses
        // the same object.
        static ReadingController controller;
        NetworkManager::shareInstance()->setController(&controller);
    }

    void onEnterRoom(CPMessage* m) override {
        for (int i = 0; i < wireCount(m->room.playerCount, m->room.players); ++i)
            sink += wireString(m->room.players[i].nickName).size();
        sink += wireString(m->room.roomName).size() + wireString(m->player.headImageUrl).size();
        // Takes just the bounded count; the operates entries themselves are not read.
        sink += static_cast<size_t>(wireCount(m->hand.operateCount, m->hand.operates));
    }
    void onGameEnd(CPMessage* m) override {
        for (int i = 0; i < wireCount(m->gameResult.itemCount, m->gameResult.items); ++i)
            sink += m->gameResult.items[i].won;
    }
    void onPreRecord(CPMessage* m) override {
        for (int i = 0; i < wireCount(m->preRecord.itemCount, m->preRecord.items); ++i)
            sink += wireString(m->preRecord.items[i].nickName).size();
    }
    void onLiveStatus(CPMessage* m) override {
        for (int i = 0; i < wireCount(m->liveStatus.rankCount, m->liveStatus.ranks); ++i)
            sink += wireString(m->liveStatus.ranks[i].nickName).size();
        for (int i = 0; i < wireCount(m->liveStatus.watcherCount, m->liveStatus.watchers); ++i)
            sink += wireString(m->liveStatus.watchers[i].headImageUrl).size();
    }
    void onOccupy(CPMessage* m) override { sink += wireString(m->occupy.nickName).size(); }
    // Unsigned, so the sum wraps instead of overflowing, however many messages a run adds.
    size_t sink = 0;
};
