/*
 * Runs a table server with five bots on its own thread and plays one client against them over a
 * loopback socket. The test thread advances a shared clock, drains the packets that result,
 * answers when the client is next to act, and keeps running tallies. The tallies are checked after
 * the loop, and the client's chip count is then compared with the server's. The server must be
 * listening before the client asks for its port, and must be stopped before the thread is joined.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "server/ServerLog.h"
#include "server/TableServer.h"
#include "tests/server/WireClient.h"

namespace {

// The action record that comes with a message of each type, or null.
const PDATA_ACTION* actionOf(const WireClient::Reply& r) {
    // The action record sits in a different part of the message for each type, so the type has to
    // be checked before reading it.
    switch (r.type) {
        case PCMD_GAME_START:
            return &r.message.deal.action;
        case PCMD_FLOP:
        case PCMD_TURN:
        case PCMD_RIVER:
            return &r.message.board.action;
        case PCMD_CHECK:
        case PCMD_CALL:
        case PCMD_RAISE:
        case PCMD_FOLD:
            return &r.message.action;
        default:
            return nullptr;
    }
}

}  // namespace

// A client plays hands against five bots over loopback while the test moves the server's clock:
// the packets form one game the client can follow.
TEST(ServerPlay, AClientPlaysHandsAgainstBots) {
    CipherSettings cipher;
    std::string error;
    ASSERT_TRUE(cipher.loadFile(PT_SOURCE_DIR "/res/cipher.plist", error)) << error;
    srv::TableSettings t;
    t.roomId = 9;
    t.bots = 5;
    t.autoStart = true;
    t.botSeconds = 1;
    // Written by the test thread and read by the server thread through the clock callback, hence
    // atomic.
    std::atomic<double> now{0};
    srv::TableServer::Options o;
    o.cipher = &cipher;
    o.tickSeconds = 0.005;
    asio::io_context io;
    srv::ServerLog::setWriter([](const std::string&) {});
    srv::TableServer server(io, {t}, o, [&] { return now.load(); });
    ASSERT_TRUE(server.listen(error)) << error;
    // From here on the checks are EXPECT, not ASSERT: returning early would destroy a joinable
    // std::thread and terminate the process.
    std::thread thread([&] { io.run(); });

    WireClient c(cipher, server.port());
    PCMD_ENTER_REQ enter;
    enter.userId = 77;
    enter.roomId = 9;
    c.send(PCMD_ENTER_ROOM, enter);
    c.send(PCMD_OCCUPY, PCMD_SEAT_REQ{77, 9, 1, {}});
    c.send(PCMD_SIT_DOWN, PCMD_SIT_REQ{77, 9, 2000, 1, {}});

    uint32_t lastSequence = 0, gameEnds = 0, dealtToMe = 0, myActions = 0;
    uint32_t myChips = 0;
    bool sequencesContiguous = true, othersCardsHidden = true;
    // Gives up after 4000 steps of half a second, 2000 seconds of table time. The inner loop
    // drains what has arrived before the clock moves again, so the count of ended games may pass
    // five.
    for (int step = 0; step < 4000 && gameEnds < 5; ++step) {
        now = now + 0.5;
        while (auto r = c.receive(10)) {
            // Starting from 0 makes 1 the only accepted first number. One gap or repeat leaves the
            // flag false for good.
            sequencesContiguous = sequencesContiguous && r->sequence == lastSequence + 1;
            lastSequence = r->sequence;
            if (r->type == PCMD_GAME_START) {
                dealtToMe += r->message.deal.holeCards[0] != 0 && r->message.deal.holeCards[1] != 0;
            }
            if (r->type == PCMD_GAME_END) {
                ++gameEnds;
                const PDATA_GAMERESULT& g = r->message.gameResult;
                for (int i = 0; i < g.itemCount; ++i) {
                    // Overwritten at each game end that lists user 77, so after the loop it holds
                    // the latest reported count.
                    if (g.items[i].userId == 77) myChips = g.items[i].chipsAfter;
                }
            }
            if (r->type == PCMD_ENTER_ROOM) othersCardsHidden = r->message.hand.holeCards[0] == 0;
            const PDATA_ACTION* a = actionOf(*r);
            if (a && a->nextUserId == 77) {
                // A careful player: checks, calls small bets, folds to big ones, so it stays in.
                PCMD_ACTION act{77, 9, a->callAmount, 1, {}};
                c.send(a->canCheck ? PCMD_CHECK : a->callAmount <= 100 ? PCMD_CALL : PCMD_FOLD, act);
                ++myActions;
            }
        }
    }
    EXPECT_GE(gameEnds, 5u);
    EXPECT_TRUE(sequencesContiguous);
    EXPECT_TRUE(othersCardsHidden);
    EXPECT_EQ(dealtToMe, gameEnds) << "dealt into every hand after sitting down";
    EXPECT_GT(myActions, 0u);

    // The server's own count agrees with what the client was told.
    std::promise<uint32_t> chips;
    // The table belongs to the server thread, so the read is posted there and the promise carries
    // the result back. Waiting on the future also keeps the captured promise alive until it is
    // set.
    asio::post(io, [&] { chips.set_value(server.table(9)->chipsOf(77)); });
    EXPECT_EQ(chips.get_future().get(), myChips);
    asio::post(io, [&] { server.stop(); });
    thread.join();
    // Put back only after the join, when the server thread can no longer be logging.
    srv::ServerLog::setWriter(nullptr);
}
