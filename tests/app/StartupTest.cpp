/*
 * Launches the library against a recording host and checks what the launch leaves behind: screen
 * scaling, the table scene and its model, the language and the search paths. Later tests follow
 * background, foreground, voice and quit calls through to the director, the sound engine and the
 * host. Director, sound engine and delegate are process-wide singletons, so the fixture resets the
 * director before and after every test and attaches a fresh host. launch() clears the records as
 * its last step, so the expected call lists hold only what the test body causes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/GameScene.h"
#include "bridge/HostBridge.h"
#include "bridge/HostInterface.h"
#include "controller/GameController.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "lang/LanguageManager.h"
#include "model/Player.h"
#include "model/Room.h"

namespace {

// A host that hands over a user and a table and records the socket calls.
class RecordingHost : public HostInterface {
public:
    std::vector<std::string> calls;
    // Read afresh by getLangType on every call, so a test can change the host's setting between
    // two reads.
    int32_t language = 0;

    void socketConnect() override { calls.push_back("socketConnect"); }
    void socketDisconnect() override { calls.push_back("socketDisconnect"); }
    // The tests expect these fixed answers literally, and 77 is also the user looked up in the
    // room tests.
    int32_t getLoginUserId() override { return 77; }
    std::string getLoginNickName() override { return "Mia"; }
    int64_t getTableId() override { return 4321; }
    bool isClubTable() override { return true; }
    int32_t getLangType() override { return language; }
};

// Starts the library as a host does: the entry point, the start-up call, then the launch.
class StartupTest : public testing::Test {
protected:
    void SetUp() override {
        director->reset();
        HostBridge::attach(&host);
        HostBridge::tarvinInit();
    }
    // The host dies with the fixture, so the global pointer to it must be cleared here; the
    // director is reset first, while the host can still be reached.
    void TearDown() override {
        director->reset();
        HostInterface::setCurrent(nullptr);
    }
    // The frame size is set before the launch so that the launch already sees it. A failed launch
    // is only an EXPECT because gtest's ASSERT cannot be used in a function that returns a value.
    AppDelegate* launch(float frameWidth = 1080, float frameHeight = 1920) {
        director->getView()->setFrameSize(engine::Size(frameWidth, frameHeight));
        EXPECT_TRUE(engine::Application::getInstance()->launch());
        host.calls.clear();
        audio->setRecording(true);
        audio->clearRecords();
        return AppDelegate::getInstance();
    }
    // The sound engine calls since the launch.
    std::vector<engine::AudioEngine::Event> audioEvents() const {
        // Keeps the kind of each record and drops the rest, so that a test can compare against a
        // plain list.
        std::vector<engine::AudioEngine::Event> events;
        for (const auto& record : audio->getRecords()) events.push_back(record.event);
        return events;
    }
    // Null without a scene or when the root controller is of another type.
    GameController* controller() {
        GameScene* scene = AppDelegate::getInstance()->getScene();
        return scene ? dynamic_cast<GameController*>(scene->getRootController()) : nullptr;
    }

    RecordingHost host;
    engine::Director* director = engine::Director::getInstance();
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
};

struct Screen {
    float width, height;
    // Frame pixels per design unit; the visible size is the frame divided by it, as in 1080 / 1.44
    // = 750.
    float contentScale;
    float visibleWidth, visibleHeight;
};

class ScreenTest : public StartupTest, public testing::WithParamInterface<Screen> {};

// 750 units across on a screen of the design's shape or taller; a shorter one keeps the 1334
// units of height and shows more width.
TEST_P(ScreenTest, TheDesignFitsAcrossOrInHeight) {
    const Screen& screen = GetParam();
    launch(screen.width, screen.height);
    EXPECT_FLOAT_EQ(director->getContentScaleFactor(), screen.contentScale);
    EXPECT_FLOAT_EQ(director->getVisibleSize().width, screen.visibleWidth);
    EXPECT_FLOAT_EQ(director->getVisibleSize().height, screen.visibleHeight);
}

// The design measures 750 by 1334. At 1080x1920 the width decides: 1080 / 750 = 1.44, which leaves
// about 1333.3 units of height. At 768x1024 the height decides: 1024 / 1334 is about 0.768, which
// shows 1000.5 units across.
INSTANTIATE_TEST_SUITE_P(Startup, ScreenTest,
                         testing::Values(Screen{1080, 1920, 1.44f, 750, 1920 * 750 / 1080.0f},
                                         Screen{1440, 2560, 1.92f, 750, 2560 * 750 / 1440.0f},
                                         Screen{1242, 2208, 1.656f, 750, 2208 * 750 / 1242.0f},
                                         Screen{768, 1024, 1024 / 1334.0f, 768 * 1334 / 1024.0f, 1334},
                                         Screen{600, 800, 800 / 1334.0f, 600 * 1334 / 800.0f, 1334},
                                         Screen{375, 667, 0.5f, 750, 1334}, Screen{750, 1334, 1, 750, 1334}));

TEST_F(StartupTest, LaunchRunsTheTableSceneWithTheHostsSettings) {
    AppDelegate* app = launch();
    ASSERT_NE(app->getScene(), nullptr);
    EXPECT_EQ(director->getRunningScene(), app->getScene());
    GameController* table = controller();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getRoom()->roomId, 4321u);
    EXPECT_EQ(table->getPlayer()->userId, 77u);
    EXPECT_EQ(table->getPlayer()->nickName, "Mia");
    EXPECT_TRUE(table->isDisableTableCode());  // a club table hides its invite code
    EXPECT_FLOAT_EQ(app->getLayoutScale(), 1);
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    const std::vector<std::string> paths = engine::FileUtils::getInstance()->getSearchPaths();
    // The search paths belong to a singleton that outlives a launch, so a repeated launch in one
    // process must not add the entry again.
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "res"), 1);
}

TEST_F(StartupTest, LaunchReadsTheLanguagePackageAgain) {
    // This first read happens while the host answers 0, so the 2 expected below can only come from
    // a read made by the launch.
    LanguageManager::shareInstance()->loadLanguagePackage();
    host.language = 2;  // the host's setting changed after the first read
    launch();
    EXPECT_EQ(LanguageManager::shareInstance()->languageType(), 2);
}

TEST_F(StartupTest, ForegroundReconnectsOnlyAfterBackground) {
    using Event = engine::AudioEngine::Event;
    AppDelegate* app = launch();
    app->applicationWillEnterForeground();
    EXPECT_EQ(host.calls, std::vector<std::string>{});

    app->applicationDidEnterBackground();
    EXPECT_TRUE(director->isPaused());
    EXPECT_FALSE(director->isAnimating());
    app->applicationWillEnterForeground();
    EXPECT_FALSE(director->isPaused());
    EXPECT_TRUE(director->isAnimating());
    app->applicationWillEnterForeground();  // the reconnect is asked for once
    // The old connection is dropped before a new one is asked for; the first and third foreground
    // calls add nothing.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"socketDisconnect", "socketConnect"}));
    // Sound is resumed on each of the three foreground calls, even those that leave the socket
    // alone.
    EXPECT_EQ(audioEvents(), (std::vector<Event>{Event::RESUME_ALL, Event::PAUSE_ALL, Event::RESUME_ALL,
                                                 Event::RESUME_ALL}));
}

TEST_F(StartupTest, VoiceOffShutsTheSoundEngineDown) {
    AppDelegate* app = launch();
    app->setVoiceOn(true);
    // Switching the voice on must not touch the sound engine; only switching it off does.
    EXPECT_EQ(audioEvents(), std::vector<engine::AudioEngine::Event>{});
    app->setVoiceOn(false);
    EXPECT_FALSE(app->isVoiceOn());
    EXPECT_EQ(audioEvents(), std::vector<engine::AudioEngine::Event>{engine::AudioEngine::Event::END});
}

TEST_F(StartupTest, InCurrentRoomFindsTheRoomsUsers) {
    AppDelegate* app = launch();
    GameController* table = controller();
    ASSERT_NE(table, nullptr);
    // A snapshot lists the watching local user among the room's users, not on the desk.
    auto* watcher = new Player();
    watcher->userId = 77;
    table->getRoom()->addUser(watcher);
    // Gives up the test's own reference; the lookup below relies on the one the room holds.
    watcher->release();
    EXPECT_TRUE(app->inCurrentRoom(77));
    EXPECT_FALSE(app->inCurrentRoom(78));
}

TEST_F(StartupTest, CallsAfterQuitGameStaySafe) {
    AppDelegate* app = launch();
    // Puts the local user in the room so that the lookup after the end has someone to find.
    controller()->getRoom()->addUser(app->getPlayer());
    app->quitGame();
    // The end is checked after one more frame; a step of 0 runs it without moving time on.
    director->stepFrame(0);
    EXPECT_TRUE(director->hasEnded());
    EXPECT_EQ(director->getRunningScene(), nullptr);
    // The host may still report a background or ask about a user after the engine ended.
    app->applicationDidEnterBackground();
    // The running scene is gone by now, yet the delegate must still answer from the room's users.
    EXPECT_TRUE(app->inCurrentRoom(77));
}

}  // namespace
