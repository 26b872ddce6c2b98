#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bridge/HostBridge.h"
#include "host/services/HostServices.h"
#include "net/NetworkManager.h"
#include "tests/support/RecordingController.h"

namespace fs = std::filesystem;

namespace {

// The services against a loopback listener, delivering to a recording controller; no audio.
class HostServicesTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "none", 1);
        // ctest runs the cases side by side: each gets a folder of its own.
        root = fs::path(PT_BINARY_DIR) / "host_services_facade" /
               testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(root);
        fs::create_directories(root / "avatars");
        std::ofstream(root / "avatars" / "a.png") << "a";
        HostServices::Config config;
        config.serverPort = acceptor.local_endpoint().port();
        config.localUserId = 9;
        config.avatarFolder = (root / "avatars").string();
        config.cacheFolder = (root / "cache").string();
        config.voiceFolder = (root / "voice").string();
        config.reconnectSeconds = 1;
        services = std::make_unique<HostServices>(config);
        controller = new RecordingController();
        NetworkManager::shareInstance()->setController(controller);
        HostBridge::setController(controller);
    }
    void TearDown() override {
        services.reset();
        NetworkManager::shareInstance()->setController(nullptr);
        HostBridge::setController(nullptr);
        controller->release();
        unsetenv("SDL_AUDIODRIVER");
    }

    void accept() {
        peer = std::make_unique<asio::ip::tcp::socket>(io);
        accepted = false;
        acceptor.async_accept(*peer, [this](const asio::error_code& error) { accepted = !error; });
    }

    // The listener's side of the connection is open (its accept handler ran).
    bool waitAccepted() {
        for (int i = 0; i < 1000 && !accepted; ++i) io.run_one_for(std::chrono::milliseconds(1));
        return accepted;
    }

    // Up to `frames` frames of 0.1 s each until the controller heard `count` calls.
    bool pump(size_t count, int frames = 1000) {
        for (int i = 0; i < frames && controller->calls.size() < count; ++i) {
            io.restart();
            io.poll();
            services->poll(0.1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return controller->calls.size() >= count;
    }

    asio::io_context io;
    asio::ip::tcp::acceptor acceptor{io, {asio::ip::make_address("127.0.0.1"), 0}};
    std::unique_ptr<asio::ip::tcp::socket> peer;
    bool accepted = false;
    fs::path root;
    std::unique_ptr<HostServices> services;
    RecordingController* controller = nullptr;
};

TEST_F(HostServicesTest, HandsHeadImagesAndFriendAnswersToTheLibraryOnPoll) {
    services->addFriend(5);
    services->isFriend(5);
    services->isFriend(6);
    services->getHeadImg(static_cast<int32_t>(3000000070u), "a.png");  // a bot's id beyond int32
    services->getHeadImg(7, "missing.png");
    EXPECT_TRUE(controller->calls.empty());  // nothing before the frame
    ASSERT_TRUE(pump(3));
    pump(4, 50);  // nothing more arrives
    EXPECT_EQ(controller->names(),
              (std::vector<std::string>{"onHeadImage 3000000070 " + (root / "avatars" / "a.png").string(),
                                        "onIsFriend 5 1", "onIsFriend 6 0"}));
}

TEST_F(HostServicesTest, WithoutAMicrophoneThereIsNothingToReplay) {
    services->recordStart();
    services->recordStop();
    EXPECT_FALSE(services->hasHistoryAudio(9));
    services->audioReplay(9);
    pump(1, 50);
    EXPECT_TRUE(controller->calls.empty());
}

TEST_F(HostServicesTest, ALostConnectionIsReconnectedButAClosedOneIsNot) {
    accept();
    services->connect();
    ASSERT_TRUE(pump(1));
    ASSERT_TRUE(waitAccepted());
    peer->close();
    accept();
    ASSERT_TRUE(pump(3));  // lost, then connected again after the wait
    ASSERT_TRUE(waitAccepted());
    EXPECT_EQ(controller->names(), (std::vector<std::string>{"onConnect", "onDisconnect", "onConnect"}));

    services->disconnect();  // the library's own request
    pump(4);
    accept();
    pump(5, 50);  // five seconds of frames: no new attempt
    EXPECT_EQ(controller->names(),
              (std::vector<std::string>{"onConnect", "onDisconnect", "onConnect", "onDisconnect"}));
}

}  // namespace
