// The table library and the reference server over a real loopback connection: the library is
// started as a host starts it, its socket is a TcpPacketStream, and the engine runs headless on
// a stepped clock. The server runs in the same thread on a clock the test moves with the frames,
// so that each comparison sees both sides at rest.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/AppDelegate.h"
#include "app/GameScene.h"
#include "bridge/HostBridge.h"
#include "bridge/NormalFunction.h"
#include "controller/GameController.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "model/Desk.h"
#include "model/Player.h"
#include "model/Room.h"
#include "net/CipherSettings.h"
#include "server/ServerLog.h"
#include "server/TableServer.h"
#include "tests/e2e/LoopbackHost.h"

namespace {

constexpr uint32_t kRoom = 7;
constexpr uint32_t kLocal = 5001;
constexpr uint32_t kBuyIn = 1000;
constexpr float kDt = 0.05f;  // seconds of one frame, on both clocks

class TableEndToEnd : public testing::Test {
protected:
    void start(uint32_t sequenceGapAfter = 0) {
        setenv("POKERTABLE_CIPHER_SETTINGS", PT_SOURCE_DIR "/res/cipher.plist", 1);
        CipherSettings::reload();
        std::string error;
        ASSERT_TRUE(cipher.loadFile(PT_SOURCE_DIR "/res/cipher.plist", error)) << error;
        srv::ServerLog::setWriter([this](const std::string& line) { serverLog.push_back(line); });

        srv::TableSettings table;
        table.roomId = kRoom;
        table.bots = 3;
        table.botSeconds = 1;
        table.thinkTime = 3;
        table.delaySeconds = 2;
        table.autoStart = true;
        table.seed = 11;
        srv::TableServer::Options options;
        options.cipher = &cipher;
        options.sequenceGapAfter = sequenceGapAfter;
        options.tickSeconds = 0.001;
        server = std::make_unique<srv::TableServer>(io, std::vector<srv::TableSettings>{table}, options,
                                                    [this] { return serverTime; });
        ASSERT_TRUE(server->listen(error)) << error;

        host = std::make_unique<LoopbackHost>(server->port(), kLocal, kRoom);
        host->afterPacket = [this](uint32_t type) { onPacket(type); };
        director()->reset();
        HostBridge::attach(host.get());
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(PT_BINARY_DIR);
        NormalFunction::shareInstance()->tarvinInit();
        director()->getView()->setFrameSize(engine::Size(750, 1334));
        ASSERT_TRUE(engine::Application::getInstance()->launch());
        // The sheets load on the texture cache's own thread: give it real time, frame by frame.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!(host->loaded && received(PCMD_ENTER_ROOM) > 0) &&
               std::chrono::steady_clock::now() < deadline) {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(host->loaded && received(PCMD_ENTER_ROOM) > 0) << "the table was not built and entered";
        settle();
    }

    void TearDown() override {
        director()->reset();
        HostInterface::setCurrent(nullptr);
        if (server) server->stop();
        io.restart();
        io.poll();
        srv::ServerLog::setWriter(nullptr);
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static GameController* controller() {
        GameScene* scene = AppDelegate::getInstance()->getScene();
        return scene ? dynamic_cast<GameController*>(scene->getRootController()) : nullptr;
    }
    srv::TableEngine& table() { return *server->table(kRoom); }

    // One frame: both clocks move by kDt, the server and the connection run, the engine steps.
    void frame(float dt = kDt) {
        serverTime += dt;
        io.restart();
        io.poll();
        host->poll();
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

    // The client's model against the snapshot the server would send now: room state, every seat
    // (user, chips, status), the local player and, during a hand, the board and the hole cards.
    void expectSameTable(const std::string& when) {
        SCOPED_TRACE(when);
        GameController* c = controller();
        ASSERT_NE(c, nullptr);
        const CPMessage snapshot = table().snapshotFor(kLocal);
        Room* room = c->getRoom();
        EXPECT_EQ(room->roomId, kRoom);
        EXPECT_EQ(room->tableState, snapshot.room.tableState);
        EXPECT_EQ(room->gameState, snapshot.room.gameState);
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
            EXPECT_EQ(player->chips, it->second.chips) << "seat " << seat;
            EXPECT_EQ(player->status, static_cast<int32_t>(it->second.status)) << "seat " << seat;
        }
        EXPECT_EQ(c->getPlayer()->seat, static_cast<int8_t>(snapshot.player.seat));
        EXPECT_EQ(c->getPlayer()->chips, snapshot.player.chips);
        if (table().handInProgress()) {
            for (int i = 0; i < 5; ++i) EXPECT_EQ(c->getBoard()[i], snapshot.hand.board[i]) << "board " << i;
            if (table().seatOf(kLocal) < 9) {
                EXPECT_EQ(c->getHoleCards()[0], snapshot.hand.holeCards[0]);
                EXPECT_EQ(c->getHoleCards()[1], snapshot.hand.holeCards[1]);
            }
        }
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

    CipherSettings cipher;
    asio::io_context io;
    double serverTime = 0;
    std::unique_ptr<srv::TableServer> server;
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
    expectSameTable("after entering");
}

TEST_F(TableEndToEnd, ReservingASeatAndBuyingInSeatsTheLocalPlayer) {
    start();
    sitDown();
    EXPECT_EQ(table().chipsOf(kLocal), kBuyIn);
    EXPECT_EQ(table().wealthOf(kLocal), 100000u - kBuyIn);
    expectSameTable("after sitting down");
}

}  // namespace
