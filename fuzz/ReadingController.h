#pragma once

#include <cstdlib>

#include "bridge/LogSink.h"
#include "controller/GameController.h"
#include "net/CPMessage.h"
#include "net/CipherSettings.h"
#include "net/NetworkManager.h"
#include "tests/support/RecordingEvents.h"

/// A controller that reads the strings and counted arrays of the snapshot, the result, the
/// reservation, the record and the live status as a handler would, and lets the controller's own
/// handlers take every other message.
class ReadingController : public RecordingEvents<GameController> {
public:
    /// Loads the development cipher settings (unless the environment names others) and makes one
    /// reading controller the network manager's delegate. The log lines are made but not written:
    /// a dropped packet's line for every input would only fill the run's log.
    static void install() {
        LogSink::setWriter([](const char*, const std::string&) {});
        if (std::getenv("POKERTABLE_CIPHER_SETTINGS") == nullptr)
            setenv("POKERTABLE_CIPHER_SETTINGS", PT_SOURCE_DIR "/res/cipher.plist", 1);
        if (CipherSettings::current() == nullptr) std::abort();
        static ReadingController controller;
        NetworkManager::shareInstance()->setController(&controller);
    }

    size_t sink = 0;

protected:
    bool heard(const std::string&, CPMessage* m) override {
        switch (m->cmdHeader.type) {
            case PCMD_ENTER_ROOM:
                for (int i = 0; i < wireCount(m->room.playerCount, m->room.players); ++i)
                    sink += wireString(m->room.players[i].nickName).size();
                sink += wireString(m->room.roomName).size() + wireString(m->player.headImageUrl).size();
                sink += static_cast<size_t>(wireCount(m->hand.operateCount, m->hand.operates));
                return false;
            case PCMD_GAME_END:
                for (int i = 0; i < wireCount(m->gameResult.itemCount, m->gameResult.items); ++i)
                    sink += m->gameResult.items[i].won;
                return false;
            case PCMD_PRE_RECORD:
                for (int i = 0; i < wireCount(m->preRecord.itemCount, m->preRecord.items); ++i)
                    sink += wireString(m->preRecord.items[i].nickName).size();
                return false;
            case PCMD_LIVE_STATUS:
                for (int i = 0; i < wireCount(m->liveStatus.rankCount, m->liveStatus.ranks); ++i)
                    sink += wireString(m->liveStatus.ranks[i].nickName).size();
                for (int i = 0; i < wireCount(m->liveStatus.watcherCount, m->liveStatus.watchers); ++i)
                    sink += wireString(m->liveStatus.watchers[i].headImageUrl).size();
                return false;
            case PCMD_OCCUPY:
                sink += wireString(m->occupy.nickName).size();
                return false;
            default:
                return true;
        }
    }
};
