#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bridge/HostInterface.h"
#include "controller/GameController.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "model/Player.h"
#include "model/Room.h"
#include "net/CPMessage.h"
#include "net/NetworkManager.h"
#include "net/OPERATE_TYPE.h"
#include "tests/support/ServerMessages.h"
#include "tests/support/TableSetUp.h"

/// The real table in the middle of a hand, as the frame benchmarks and the renderers' picture
/// tests draw it: nine seated players with round heads, chips and bets, the local player's hole
/// cards, three community cards, the pot and the countdown ring of the player to act. The
/// director must have its backend and screen (TableSetUp) and the generated content.
class MidHandTable {
public:
    static constexpr uint32_t kLocalUser = 1;
    static constexpr uint32_t kRoom = 1;
    static constexpr float kFrame = 1.0f / 60;

    /// Hands `message` to the client as if the server had sent it.
    static void deliver(CPMessage message) { NetworkManager::shareInstance()->onMessage(&message); }

    /// Who acts next and what a call costs; the ring keeps turning however long a measurement runs.
    static PDATA_ACTION turn(uint32_t next, uint32_t callAmount) {
        PDATA_ACTION action = ServerMessages::turn(next, callAmount);
        action.thinkTime = 600;
        action.canCheck = callAmount == 0;
        action.canCall = callAmount != 0;
        return action;
    }

    /// Steps the director through `seconds` of frames.
    static void run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) engine::Director::getInstance()->stepFrame(kFrame);
    }

    /// A started table of nine seated players, the local one at seat 0, then a deal, every player
    /// calling the big blind and the flop, with the second player to act.
    static void playIntoTheFlop() {
        using SM = ServerMessages;
        std::vector<PDATA_PLAYER> players;
        for (uint8_t seat = 0; seat < 9; ++seat) {
            const std::string name = "Player " + std::to_string(seat + 1);
            players.push_back(SM::player(kLocalUser + seat, seat, 2000, PLAYER_SEATED, name.c_str()));
        }
        deliver(SM::snapshot(kRoom, TABLE_STARTED, 0, players, 0, players[0]));

        deliver(SM::withBlinds(SM::deal(0x01, 0x1D, turn(kLocalUser + 3, 20)), {1, 10, 1990}, {2, 20, 1980}));
        run(3);

        for (uint32_t seat = 3; seat < 10; ++seat) {
            CPMessage call = SM::bet(PCMD_CALL, kLocalUser + seat % 9, OPERATE_CALL, 1980, 20,
                                     turn(kLocalUser + (seat + 1) % 9, 20));
            call.pot.total = 20 * (seat - 1);
            deliver(call);
            engine::Director::getInstance()->stepFrame(kFrame);
        }

        CPMessage flop = SM::board(PCMD_FLOP, {0x21, 0x3C, 0x05}, turn(kLocalUser + 1, 0));
        flop.pot.total = 180;
        deliver(flop);
        run(3);
    }

    /// Builds the table on a new running scene and plays it into the flop; answers its controller
    /// (the caller releases it).
    static GameController* start() {
        static HostInterface host;  // answers nothing: no socket, no head pictures
        HostInterface::setCurrent(&host);
        TableSetUp::registerSheets();
        engine::Scene* scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        auto* controller = new GameController();
        TableSetUp::buildTable(controller, scene, kLocalUser, "", kRoom, false);
        playIntoTheFlop();
        return controller;
    }
};
