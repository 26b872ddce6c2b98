// The table library and the reference server over a real loopback connection: the library is
// started as a host starts it, its socket is a TcpPacketStream, and the engine runs headless on
// a stepped clock. The server runs in the same thread on a clock the test moves with the frames,
// so that each comparison sees both sides at rest.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/AppDelegate.h"
#include "app/GameScene.h"
#include "controller/GameController.h"
#include "engine/Director.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "model/Desk.h"
#include "model/Player.h"
#include "model/Room.h"
#include "panels/PanelTag.h"
#include "panels/SeizeSeatLayer.h"
#include "server/ServerLog.h"
#include "server/TableServer.h"
#include "tests/support/LoopbackHost.h"
#include "tests/support/LoopbackServer.h"
#include "view/seat/SeatSprite.h"
#include "view/table/GameLayer.h"

namespace {

constexpr uint32_t kRoom = 7;
constexpr uint32_t kLocal = 5001;
constexpr uint32_t kBuyIn = 1000;
constexpr float kDt = 0.1f;
constexpr double kReconnectSeconds =
    4;  // the host's wait before it reconnects a lost connection  // seconds of one frame, on both clocks

// One hand's history read back as a tracking tool reads it: each player's stack before the hand
// and after it, from the seat lines, the blinds, bets, calls and raises, the uncalled bet and
// what was collected; and the total pot it states.
struct ReadHand {
    std::map<std::string, int64_t> before, after;
    int64_t statedPot = -1, paid = 0, returned = 0, collected = 0;

    explicit ReadHand(const std::string& text) {
        static const std::regex seat(R"(Seat \d+: (.+) \((\d+) in chips\))"),
            post(R"((.+): posts (?:small|big) blind (\d+).*)"), call(R"((.+): (?:calls|bets) (\d+).*)"),
            raise(R"((.+): raises \d+ to (\d+).*)"), street(R"(\*\*\* (?:FLOP|TURN|RIVER) \*\*\*.*)"),
            uncalled(R"(Uncalled bet \((\d+)\) returned to (.+))"), won(R"((.+) collected (\d+) from (?:pot|main pot|side pot-\d+))"),
            pot(R"(Total pot (\d+)(?: Main pot \d+\.(?: Side pot-\d+ \d+\.)+)? \| Rake 0)");
        std::map<std::string, int64_t> roundBet;
        std::istringstream lines(text);
        std::smatch m;
        auto pay = [&](const std::string& name, int64_t chips) {
            after[name] -= chips;
            roundBet[name] += chips;
            paid += chips;
        };
        for (std::string line; std::getline(lines, line);) {
            if (std::regex_match(line, m, seat)) {
                before[m[1]] = after[m[1]] = std::stoll(m[2]);
            } else if (std::regex_match(line, m, post) || std::regex_match(line, m, call)) {
                pay(m[1], std::stoll(m[2]));
            } else if (std::regex_match(line, m, raise)) {
                pay(m[1], std::stoll(m[2]) - roundBet[m[1]]);
            } else if (std::regex_match(line, street)) {
                roundBet.clear();
            } else if (std::regex_match(line, m, uncalled)) {
                after[m[2]] += std::stoll(m[1]);
                returned += std::stoll(m[1]);
            } else if (std::regex_match(line, m, won)) {
                after[m[1]] += std::stoll(m[2]);
                collected += std::stoll(m[2]);
            } else if (std::regex_match(line, m, pot)) {
                statedPot = std::stoll(m[1]);
            }
        }
    }
};

class TableEndToEnd : public testing::Test {
protected:
    void start(uint32_t sequenceGapAfter = 0) {
        srv::ServerLog::setWriter([this](const std::string& line) { serverLog.push_back(line); });
        srv::TableSettings table = LoopbackServer::botTable(kRoom, 3, 3, 11);
        table.botSeconds = 1;
        table.delaySeconds = 2;
        srv::TableServer::Options options;
        options.sequenceGapAfter = sequenceGapAfter;
        options.tickSeconds = 0.001;
        std::string error;
        ASSERT_TRUE(server.start(table, options, error)) << error;

        host = std::make_unique<LoopbackHost>(server->port(), kLocal, kRoom, kReconnectSeconds);
        host->afterPacket = [this](uint32_t type) { onPacket(type); };
        ASSERT_TRUE(host->launch());
        // Both clocks stay stopped while the sheets load, so the table has played as far when
        // every run begins however long the loading took (a slow build would otherwise see hands
        // end before its first check).
        ASSERT_TRUE(host->waitForTable([this] { frame(0); }, [this] { return received(PCMD_ENTER_ROOM) > 0; },
                                       std::chrono::seconds(60)))
            << "the table was not built and entered";
        settle();
    }

    void TearDown() override {
        director()->reset();
        HostInterface::setCurrent(nullptr);
        server.stop();
        srv::ServerLog::setWriter(nullptr);
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static GameController* controller() {
        GameScene* scene = AppDelegate::getInstance()->getScene();
        return scene ? dynamic_cast<GameController*>(scene->getRootController()) : nullptr;
    }
    srv::TableEngine& table() { return *server->table(kRoom); }

    // One frame: both clocks move by kDt, the server ticks once or more (it reads its clock on each
    // tick), the connection runs, the engine steps.
    void frame(float dt = kDt) {
        server.advance(dt);
        server.serve();
        host->poll(dt);
        director()->stepFrame(dt);
        if (afterFrame) afterFrame();
    }

    // Frames until done() holds, for at most `seconds` of game time.
    bool runUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += kDt) {
            frame();
            if (done()) return true;
        }
        return false;
    }

    // Lets the bytes in flight arrive with both clocks stopped, so nothing new happens meanwhile.
    void settle() {
        for (int i = 0; i < 20; ++i) {
            frame(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    void onPacket(uint32_t type) {
        ++counts[type];
        if (onType) onType(type);
    }
    int received(uint32_t type) { return counts[type]; }

    // What a comparison covers. Between a snapshot and the next event the whole table must agree.
    // During a hand the client's chips follow only what the betting events carry (the blinds and
    // the winnings reach the seat views, not the model), so the seats, statuses, board and hole
    // cards are compared. After a hand the client keeps gameState and the statuses until the next
    // deal, so only who sits where is compared.
    enum class Compare { kSeats, kHand, kAll };

    // The client's model against the snapshot the server would send to the local user now.
    void expectSameTable(const std::string& when, Compare what) {
        SCOPED_TRACE(when);
        GameController* c = controller();
        ASSERT_NE(c, nullptr);
        const CPMessage snapshot = table().snapshotFor(kLocal);
        Room* room = c->getRoom();
        EXPECT_EQ(room->roomId, kRoom);
        EXPECT_EQ(room->tableState, snapshot.room.tableState);
        if (what != Compare::kSeats) {
            EXPECT_EQ(room->gameState, snapshot.room.gameState);
        }
        std::map<int, PDATA_PLAYER> bySeat;
        for (int i = 0; i < snapshot.room.playerCount; ++i) {
            if (snapshot.room.players[i].seat < 9)
                bySeat[snapshot.room.players[i].seat] = snapshot.room.players[i];
        }
        Desk* desk = c->getDesk();
        ASSERT_NE(desk, nullptr);
        for (int seat = 0; seat < 9; ++seat) {
            Player* player = desk->getPlayer(seat);
            const auto it = bySeat.find(seat);
            if (it == bySeat.end()) {
                EXPECT_EQ(player, nullptr) << "seat " << seat << " should be empty";
                continue;
            }
            ASSERT_NE(player, nullptr) << "seat " << seat << " should hold " << it->second.userId;
            EXPECT_EQ(player->userId, it->second.userId) << "seat " << seat;
            if (what != Compare::kSeats) {
                EXPECT_EQ(player->status, static_cast<int32_t>(it->second.status)) << "seat " << seat;
            }
            if (what == Compare::kAll) {
                EXPECT_EQ(player->chips, it->second.chips) << "seat " << seat;
            }
        }
        EXPECT_EQ(c->getPlayer()->seat, static_cast<int8_t>(snapshot.player.seat));
        if (what == Compare::kAll) {
            EXPECT_EQ(c->getPlayer()->chips, snapshot.player.chips);
        }
        if (what != Compare::kSeats && table().handInProgress()) {
            for (int i = 0; i < 5; ++i) EXPECT_EQ(c->getHand().board()[i], snapshot.hand.board[i]) << "board " << i;
            if (table().seatOf(kLocal) < 9) {
                EXPECT_EQ(c->getHand().holeCards()[0], snapshot.hand.holeCards[0]);
                EXPECT_EQ(c->getHand().holeCards()[1], snapshot.hand.holeCards[1]);
            }
        }
    }

    // Runs until the local player holds the cards of a hand in progress.
    bool runIntoAHand() {
        return runUntil([&] { return table().handInProgress() && controller()->getHand().holeCards()[0] > 0; }, 60);
    }

    bool loadingShown() {
        return AppDelegate::getInstance()->getScene()->getChildByTag(PANEL_TAG_LOADING) != nullptr;
    }

    int sent(uint32_t type) const {
        int n = 0;
        for (uint32_t t : host->sentTypes) n += t == type;
        return n;
    }

    // The first seat no one holds.
    uint8_t emptySeat() {
        for (uint8_t seat = 0; seat < 9; ++seat) {
            if (controller()->getDesk()->getPlayer(seat) == nullptr) return seat;
        }
        return 100;
    }

    // Reserves the first empty seat through the views' command and buys in.
    void sitDown() {
        const uint8_t seat = emptySeat();
        ASSERT_LT(seat, 9);
        controller()->seatCallback(static_cast<char>(seat));
        ASSERT_TRUE(runUntil([&] { return received(PCMD_OCCUPY) > 0; }, 5)) << "no reservation answer";
        controller()->sitDownCallback(static_cast<char>(seat), kBuyIn);
        ASSERT_TRUE(runUntil(
            [&] { return table().seatOf(kLocal) == seat && controller()->getPlayer()->seat == seat; }, 5))
            << "the local player did not sit down";
        settle();
    }

    // Taps the first empty seat and confirms the buy-in panel that the reservation opens, as a
    // player would: the untouched slider buys in the room's minimum.
    void sitDownThroughTheViews() {
        const uint8_t seat = emptySeat();
        ASSERT_LT(seat, 9);
        GameLayer* layer = controller()->getGameLayer();
        ASSERT_NE(layer, nullptr);
        SeatSprite* view = layer->getSeat(seat);
        ASSERT_NE(view, nullptr);
        engine::Node* menu = view->getChildByName(SeatSprite::kNameMenu);
        ASSERT_NE(menu, nullptr);
        auto* button = dynamic_cast<engine::MenuItem*>(menu->getChildByName(SeatSprite::kNameButton));
        ASSERT_NE(button, nullptr);
        button->activate();
        engine::Scene* scene = AppDelegate::getInstance()->getScene();
        ASSERT_TRUE(runUntil([&] { return scene->getChildByTag(PANEL_TAG_SEIZE_SEAT) != nullptr; }, 5))
            << "no buy-in panel";
        auto* panel = dynamic_cast<SeizeSeatLayer*>(scene->getChildByTag(PANEL_TAG_SEIZE_SEAT));
        ASSERT_NE(panel, nullptr);
        panel->confirmCallback();
        ASSERT_TRUE(runUntil(
            [&] { return table().seatOf(kLocal) == seat && controller()->getPlayer()->seat == seat; }, 5))
            << "the local player did not sit down";
        settle();
    }

    LoopbackServer server;
    std::unique_ptr<LoopbackHost> host;
    std::vector<std::string> serverLog;
    std::map<uint32_t, int> counts;
    std::function<void(uint32_t)> onType;
    std::function<void()> afterFrame;
};

TEST_F(TableEndToEnd, EnteringRebuildsTheTableFromTheSnapshot) {
    start();
    Room* room = controller()->getRoom();
    EXPECT_EQ(room->smallBlind, 10u);
    EXPECT_EQ(room->bigBlind, 20u);
    EXPECT_EQ(controller()->getPlayer()->status, PLAYER_WATCHING);
    EXPECT_EQ(table().botIds().size(), 3u);
    expectSameTable("after entering", Compare::kAll);
}

TEST_F(TableEndToEnd, ReservingASeatAndBuyingInSeatsTheLocalPlayer) {
    start();
    sitDown();
    EXPECT_EQ(table().chipsOf(kLocal), kBuyIn);
    EXPECT_EQ(table().wealthOf(kLocal), 100000u - kBuyIn);
    expectSameTable("after sitting down", Compare::kAll);
}

TEST_F(TableEndToEnd, TheSeatButtonAndTheBuyInPanelSeatTheLocalPlayer) {
    start();
    sitDownThroughTheViews();
    const uint32_t minimum = controller()->getRoom()->minBuyIn;
    EXPECT_GT(minimum, 0u);
    EXPECT_EQ(table().chipsOf(kLocal), minimum);
    expectSameTable("after sitting down", Compare::kAll);
}

TEST_F(TableEndToEnd, HandsFlowAndTheClientFollowsTheServer) {
    start();
    sitDown();
    int hands = 0;
    bool streetCheck = false, endCheck = false, delayAsked = false;
    onType = [&](uint32_t type) {
        if (type == PCMD_GAME_START || type == PCMD_FLOP || type == PCMD_TURN || type == PCMD_RIVER) {
            streetCheck = true;
            // Until the delay is asked for, the boxes stay clear after the first hand: an armed box
            // would act on the turn before the delay request goes out, and the delay be refused.
            if (hands >= 1 && !delayAsked) return;
            // Each betting round clears the boxes; tick them again, as a player would.
            controller()->checkAutoCallback(true);
            controller()->callAutoCallback(true);
        } else if (type == PCMD_GAME_END) {
            ++hands;
            endCheck = true;
        }
    };
    afterFrame = [&] {
        if (!delayAsked && hands >= 1 && table().toAct() == kLocal) {
            delayAsked = true;
            controller()->delayCallback();
        }
    };
    const bool played = runUntil(
        [&] {
            if (streetCheck) {
                streetCheck = false;
                settle();
                expectSameTable("hand " + std::to_string(hands + 1) + " street", Compare::kHand);
            }
            if (endCheck) {
                endCheck = false;
                settle();
                expectSameTable("end of hand " + std::to_string(hands), Compare::kSeats);
            }
            return hands >= 20;
        },
        2000);
    ASSERT_TRUE(played) << "hands played: " << hands;
    EXPECT_TRUE(delayAsked);
    EXPECT_GE(received(PCMD_DELAY), 1);
    // The test never checks or calls itself: every check and call came from the armed boxes.
    EXPECT_GT(sent(PCMD_CHECK) + sent(PCMD_CALL), 0) << "the armed boxes never acted";
}

TEST_F(TableEndToEnd, ChipsAfterEachHandMatchTheServer) {
    start();
    sitDown();
    int hands = 0;
    double checkAt = -1;
    onType = [&](uint32_t type) {
        if (type == PCMD_GAME_END) {
            ++hands;
            checkAt = server.now() + 5.5;  // the result shows within 5 s; the next deal waits 6 s or more
        }
    };
    ASSERT_TRUE(runUntil(
        [&] {
            if (checkAt >= 0 && server.now() >= checkAt) {
                checkAt = -1;
                settle();
                expectSameTable("after hand " + std::to_string(hands), Compare::kAll);
            }
            return hands >= 5 && checkAt < 0;
        },
        600));
}

TEST_F(TableEndToEnd, TwentyHandHistoriesBalanceWithTheServerHandByHand) {
    start();
    sitDown();
    // Players by the names the server gave them.
    std::vector<uint32_t> ids = table().botIds();
    ids.push_back(kLocal);
    std::map<std::string, uint32_t> idOf;
    for (uint32_t id : ids) idOf[controller()->getRoom()->getUser(id)->nickName] = id;
    const std::string dealtToLocal = "Dealt to " + controller()->getRoom()->getUser(kLocal)->nickName + " [";
    std::map<std::string, int64_t> lastStack;
    int hands = 0;
    onType = [&](uint32_t type) {
        if (type == PCMD_GAME_START || type == PCMD_FLOP || type == PCMD_TURN || type == PCMD_RIVER) {
            controller()->checkAutoCallback(true);
            controller()->callAutoCallback(true);
        }
        if (type != PCMD_GAME_END) return;
        // The server has shared the pots when the result reaches the client.
        ++hands;
        ASSERT_EQ(host->histories.size(), static_cast<size_t>(hands))
            << "hand " << hands << " was not written";
        const std::string& text = host->histories.back();
        SCOPED_TRACE("hand " + std::to_string(hands) + ":\n" + text);
        const ReadHand hand(text);
        EXPECT_NE(text.find(dealtToLocal), std::string::npos);
        EXPECT_EQ(hand.statedPot, hand.paid - hand.returned);
        EXPECT_EQ(hand.collected, hand.statedPot);
        // The server's log line of the hand's result: "user ID +NET chips AFTER, ..." per player.
        std::map<uint32_t, std::pair<int64_t, int64_t>> logged;
        static const std::regex result(R"(hand \d+ result: (.*))"),
            moved(R"(user (\d+) ([+-]?\d+) chips (\d+))");
        std::smatch m;
        for (auto line = serverLog.rbegin(); line != serverLog.rend() && logged.empty(); ++line) {
            if (!std::regex_search(*line, m, result)) continue;
            const std::string items = m[1];
            for (std::sregex_iterator it(items.begin(), items.end(), moved), end; it != end; ++it)
                logged[std::stoul((*it)[1])] = {std::stoll((*it)[2]), std::stoll((*it)[3])};
        }
        ASSERT_EQ(hand.after.size(), idOf.size());
        ASSERT_EQ(logged.size(), idOf.size());
        for (const auto& [name, stack] : hand.after) {
            ASSERT_TRUE(idOf.count(name)) << name;
            EXPECT_EQ(stack - hand.before.at(name), logged[idOf[name]].first) << name;
            EXPECT_EQ(stack, logged[idOf[name]].second) << name;
            EXPECT_EQ(stack, table().chipsOf(idOf[name])) << name;
            if (lastStack.count(name)) {
                EXPECT_EQ(hand.before.at(name), lastStack[name]) << name;
            }
            lastStack[name] = stack;
        }
    };
    ASSERT_TRUE(runUntil([&] { return hands >= 20; }, 2000)) << "hands played: " << hands;
}

TEST_F(TableEndToEnd, ADisconnectMidHandAndTheReconnectEndWithEqualTables) {
    start();
    sitDown();
    ASSERT_TRUE(runIntoAHand());
    const int enters = received(PCMD_ENTER_ROOM);
    const int requests = sent(PCMD_ENTER_ROOM);
    host->stream().disconnect();  // the connection is lost under the host
    ASSERT_TRUE(runUntil([&] { return loadingShown(); }, 1));
    // The hand goes on without the client until the host reconnects on its own.
    ASSERT_TRUE(runUntil([&] { return received(PCMD_ENTER_ROOM) > enters; }, kReconnectSeconds + 2));
    settle();
    EXPECT_EQ(sent(PCMD_ENTER_ROOM), requests + 1);
    EXPECT_FALSE(loadingShown());
    expectSameTable("after the reconnect", Compare::kAll);

    const int ends = received(PCMD_GAME_END);
    ASSERT_TRUE(runUntil([&] { return received(PCMD_GAME_END) > ends; }, 120));
    settle();
    expectSameTable("after the hand", Compare::kSeats);
}

TEST_F(TableEndToEnd, ASequenceGapMakesTheClientResynchronise) {
    start();
    sitDown();
    ASSERT_TRUE(runIntoAHand());
    const int enters = received(PCMD_ENTER_ROOM);
    const int requests = sent(PCMD_ENTER_ROOM);
    server->skipSequence(kLocal);
    ASSERT_TRUE(runUntil([&] { return received(PCMD_ENTER_ROOM) > enters; }, 30)) << "no new snapshot";
    settle();
    EXPECT_EQ(sent(PCMD_ENTER_ROOM), requests + 1);
    EXPECT_FALSE(loadingShown());
    expectSameTable("after resynchronising", Compare::kAll);
}

}  // namespace
