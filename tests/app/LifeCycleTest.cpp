// The library through its host's life cycle, driven by the host's entry points only: the entry
// point, the start-up call, the launch, quitGame, background and foreground, the socket reports
// and packets, and the frames the engine runs. Whatever order they come in, every table launched
// loads, connects, enters its room and shows, and nothing reaches a table that is gone.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/GameScene.h"
#include "app/LoadingLayer.h"
#include "bridge/HostBridge.h"
#include "bridge/LogSink.h"
#include "controller/GameController.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "net/CPMessage.h"
#include "net/CipherSettings.h"
#include "panels/PanelTag.h"
#include "support/SocketModelHost.h"
#include "view/table/GameLayer.h"

namespace {

// Stream resets of each direction still to fail, counted down by the wrappers below.
int failingDeflateResets = 0;
int failingInflateResets = 0;

using Reset = int (*)(z_streamp);

int resetOrFail(Reset real, int& failing, z_streamp stream) {
    if (failing > 0) {
        --failing;
        return Z_STREAM_ERROR;
    }
    return real(stream);
}

}  // namespace

// zlib's resets, wrapped so that a test can make the next one fail.
extern "C" int deflateReset(z_streamp stream) {
    static const auto real = reinterpret_cast<Reset>(dlsym(RTLD_NEXT, "deflateReset"));
    return resetOrFail(real, failingDeflateResets, stream);
}
extern "C" int inflateReset(z_streamp stream) {
    static const auto real = reinterpret_cast<Reset>(dlsym(RTLD_NEXT, "inflateReset"));
    return resetOrFail(real, failingInflateResets, stream);
}

namespace {

constexpr float kFrame = 1.0f / 30;

class LifeCycleTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("POKERTABLE_CIPHER_SETTINGS", PT_SOURCE_DIR "/res/cipher.plist", 1);
        CipherSettings::reload();
        LogSink::setWriter([](const char*, const std::string&) {});
        director->reset();
        director->getView()->setFrameSize(engine::Size(750, 1334));
        HostBridge::attach(&host);
        HostBridge::tarvinInit();
    }
    void TearDown() override {
        director->reset();
        HostInterface::setCurrent(nullptr);
        LogSink::setWriter(nullptr);
    }

    AppDelegate* app() { return AppDelegate::getInstance(); }
    void launch() { ASSERT_TRUE(engine::Application::getInstance()->launch()); }
    // Frames as the engine runs them, each after the sheets asked for so far have been read.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            director->getTextureCache()->waitForAsyncLoads();
            director->stepFrame(kFrame);
        }
    }
    GameController* controller() {
        GameScene* scene = app()->getScene();
        return scene ? dynamic_cast<GameController*>(scene->getRootController()) : nullptr;
    }
    // A packet from the server: the command record of `type`, then `body`.
    template <typename Body>
    void receive(uint32_t type, const Body& body) {
        uint8_t plain[sizeof(PCMD_HEADER) + sizeof(Body)] = {};
        std::memcpy(plain, &type, sizeof type);
        std::memcpy(plain + sizeof(PCMD_HEADER), &body, sizeof body);
        const std::span<const uint8_t> packet = serverCodec.encode(plain, sizeof plain);
        ASSERT_FALSE(packet.empty());
        HostBridge::processMessagePacket(packet.data(), packet.size());
    }
    // The server's answer to the enter-room request: a snapshot of the started room, the user
    // watching.
    void answerEnterRoom() {
        CPMessage snapshot;
        snapshot.cmdHeader.type = PCMD_ENTER_ROOM;
        snapshot.room.roomId = static_cast<uint32_t>(host.tableId);
        snapshot.room.tableState = 1;
        snapshot.player.userId = static_cast<uint32_t>(host.userId);
        snapshot.player.seat = 100;
        snapshot.player.status = 1;
        std::vector<uint8_t> plain(sizeof(PCMD_HEADER) + sizeof(PDATA_ROOM) + sizeof(PDATA_PLAYER) +
                                   sizeof(PDATA_HAND));
        plain.resize(snapshot.writePlain(CPMessage::Direction::FromServer, plain.data(),
                                         static_cast<unsigned>(plain.size())));
        const std::span<const uint8_t> packet =
            serverCodec.encode(plain.data(), static_cast<unsigned>(plain.size()));
        ASSERT_FALSE(packet.empty());
        HostBridge::processMessagePacket(packet.data(), packet.size());
    }
    // The table the delegate launched last runs, is built, has entered its room once since the
    // host's records were cleared, and no loading overlay covers it once the room answers (a
    // disconnect reported meanwhile covers it until then).
    void expectTableShown() {
        EXPECT_EQ(host.loaded, 1);
        EXPECT_EQ(host.sent(PCMD_ENTER_ROOM), 1u);
        ASSERT_NE(app()->getScene(), nullptr);
        EXPECT_EQ(director->getRunningScene(), app()->getScene());
        ASSERT_NE(controller(), nullptr);
        EXPECT_NE(controller()->getGameLayer(), nullptr);
        answerEnterRoom();
        EXPECT_EQ(app()->getScene()->getChildByTag(PANEL_TAG_LOADING), nullptr);
        EXPECT_EQ(host.link, SocketModelHost::Link::OPEN);
    }
    // Loads the launched table, lets the host report its connection and checks that it shows.
    void expectNextTableShown() {
        frames(3);
        host.deliverReports();
        frames(1);
        expectTableShown();
    }

    SocketModelHost host;
    engine::Director* director = engine::Director::getInstance();
    PacketCodec serverCodec;
};

TEST_F(LifeCycleTest, ATableLoadsConnectsAndEntersItsRoom) {
    launch();
    expectNextTableShown();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"socketConnect", "tarvinResourceLoadSuccess"}));
}

TEST_F(LifeCycleTest, QuitWhileTheSheetsLoadThenTheNextTableLoads) {
    // The first table's loads are still pending when it quits; they complete during the next
    // table's frames and must not reach the controller that went with the first table.
    for (int framesBeforeQuit : {0, 1}) {
        SCOPED_TRACE(framesBeforeQuit);
        launch();
        if (framesBeforeQuit) director->stepFrame(kFrame);
        app()->quitGame();
        director->stepFrame(kFrame);
        host.clearRecords();
        launch();
        expectNextTableShown();
        app()->quitGame();
        frames(1);
        host.reset();
    }
}

TEST_F(LifeCycleTest, LaunchRightAfterQuitRunsTheNextTable) {
    // The host opens the next table before the engine ran another frame: by itself after
    // quitGame, or inside its quitTable call while the library closes the table on the server's
    // word that the local user left.
    for (bool fromQuitTable : {false, true}) {
        SCOPED_TRACE(fromQuitTable);
        launch();
        expectNextTableShown();
        host.clearRecords();
        if (fromQuitTable) {
            bool launched = false;
            host.onQuitTable = [&] {
                launched = true;
                launch();
            };
            PDATA_LEAVE leave;
            leave.userId = 501;
            leave.roomId = 88;
            receive(PCMD_QUIT, leave);
            EXPECT_TRUE(launched);
            host.onQuitTable = nullptr;
        } else {
            app()->quitGame();
            launch();
        }
        host.clearRecords();
        expectNextTableShown();
        app()->quitGame();
        frames(1);
        host.reset();
    }
}

TEST_F(LifeCycleTest, BackgroundAndForegroundWhileTheSheetsLoad) {
    // The foreground asks for the connection before the table listens; the report must not be
    // lost, and the table enters its room once whichever comes first, the report or the table.
    for (bool reportBeforeTheTable : {true, false}) {
        SCOPED_TRACE(reportBeforeTheTable);
        launch();
        app()->applicationDidEnterBackground();
        app()->applicationWillEnterForeground();
        if (reportBeforeTheTable) host.deliverReports();
        expectNextTableShown();
        app()->quitGame();
        frames(1);
        host.reset();
    }
}

TEST_F(LifeCycleTest, AConnectionOpenBeforeTheTableIsBuiltIsUsed) {
    // The host connected on its own (say, in its lobby) before the sheets were in.
    launch();
    host.reportOnItsOwn(true);
    frames(3);
    expectTableShown();
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "socketConnect"), 0);
}

TEST_F(LifeCycleTest, TheQuitTableDisconnectsBeforeTheNextTableConnects) {
    // A host that connects at once is not cut off by the table it closed before.
    for (bool libraryQuits : {false, true}) {
        SCOPED_TRACE(libraryQuits);
        host.connectsAtOnce = true;
        launch();
        expectNextTableShown();
        host.clearRecords();
        if (libraryQuits) {
            PDATA_LEAVE leave;
            leave.userId = 501;
            leave.roomId = 88;
            receive(PCMD_QUIT, leave);
        } else {
            app()->quitGame();
        }
        EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "socketDisconnect"), 1);
        frames(1);
        host.clearRecords();
        launch();
        expectNextTableShown();
        EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "socketDisconnect"), 0);
        frames(5);
        EXPECT_EQ(host.link, SocketModelHost::Link::OPEN);
        app()->quitGame();
        frames(1);
        host.reset();
    }
}

TEST_F(LifeCycleTest, AFailedStreamResetCostsOnePacketAtMost) {
    launch();
    frames(3);
    // The enter-room request goes out, then the stream's reset fails; the next request gets a
    // fresh stream.
    failingDeflateResets = 1;
    host.deliverReports();
    EXPECT_EQ(failingDeflateResets, 0);
    HostBridge::onSocketConnect();
    EXPECT_EQ(host.sent(PCMD_ENTER_ROOM), 2u);
    EXPECT_EQ(std::count(host.sentTypes.begin(), host.sentTypes.end(), 0u), 0);

    // A packet whose inflater fails to reset; the next packet is still read: the table ends.
    failingInflateResets = 1;
    PDATA_TABLE_END otherRoom;
    otherRoom.roomId = 87;
    receive(PCMD_TABLE_END, otherRoom);
    EXPECT_EQ(failingInflateResets, 0);
    PDATA_TABLE_END thisRoom;
    thisRoom.roomId = 88;
    receive(PCMD_TABLE_END, thisRoom);
    EXPECT_EQ(host.calls.back(), "quitTable");
}

}  // namespace
