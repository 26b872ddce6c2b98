#pragma once

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "bridge/HostBridge.h"
#include "bridge/HostInterface.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "host/services/HostServices.h"
#include "net/CipherSettings.h"
#include "net/PacketCodec.h"
#include "tests/support/SentRequest.h"
#include "tests/support/TableSetUp.h"

// A native host for one local user and table, built on the desktop host's services: its socket
// is a real TCP connection to the reference server. poll() hands the library what arrived, on
// the caller's thread, and tells the test the type of each packet delivered. The includer defines
// PT_SOURCE_DIR and PT_BINARY_DIR.
class LoopbackHost : public HostInterface {
public:
    LoopbackHost(uint16_t port, int32_t userId, int64_t tableId, double reconnectSeconds)
        : services_(config(port, userId, reconnectSeconds)), userId_(userId), tableId_(tableId) {
        services_.afterPacket = [this](const std::vector<uint8_t>& packet) {
            if (afterPacket) afterPacket(typeOf(packet));
        };
    }

    void socketConnect() override { services_.connect(); }
    void socketDisconnect() override { services_.disconnect(); }
    void socketSendMsg(const uint8_t* data, size_t length) override {
        sentTypes.push_back(typeOf({data, data + length}));
        services_.send(data, length);
    }
    int32_t getLoginUserId() override { return userId_; }
    std::string getLoginNickName() override { return "Local"; }
    int64_t getTableId() override { return tableId_; }
    void tarvinResourceLoadSuccess() override { loaded = true; }
    void saveHandHistory(int32_t, const std::string& text) override { histories.push_back(text); }

    /// Starts the library on this host as a phone host does, with the development cipher
    /// settings, the generated content and the phone's screen. False when it did not launch.
    bool launch() {
        setenv("POKERTABLE_CIPHER_SETTINGS", PT_SOURCE_DIR "/res/cipher.plist", 1);
        CipherSettings::reload();
        engine::Director::getInstance()->reset();
        HostBridge::attach(this);
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(PT_BINARY_DIR);
        HostBridge::tarvinInit();
        engine::Director::getInstance()->getView()->setFrameSize(
            engine::Size(TableSetUp::kWidth, TableSetUp::kHeight));
        return engine::Application::getInstance()->launch();
    }

    /// Runs `frame` until the table has loaded and `entered()` holds, for at most `limit`; answers
    /// whether it got there. The sheets load on the texture cache's own thread, so each frame is
    /// followed by a millisecond of real time.
    bool waitForTable(const std::function<void()>& frame, const std::function<bool()>& entered,
                      std::chrono::seconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!(loaded && entered()) && std::chrono::steady_clock::now() < deadline) {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return loaded && entered();
    }

    void poll(double seconds) { services_.poll(seconds); }
    TcpPacketStream& stream() { return services_.stream(); }

    bool loaded = false;
    std::vector<uint32_t> sentTypes;     // the type of every request the library sent
    std::vector<std::string> histories;  // the hand histories handed over
    std::function<void(uint32_t type)> afterPacket;

private:
    static HostServices::Config config(uint16_t port, int32_t userId, double reconnectSeconds) {
        HostServices::Config c;
        c.serverPort = port;
        c.localUserId = userId;
        c.reconnectSeconds = reconnectSeconds;
        return c;
    }

    uint32_t typeOf(const std::vector<uint8_t>& packet) {
        return SentRequest::decode(codec_, packet.data(), packet.size()).type;
    }

    HostServices services_;
    int32_t userId_;
    int64_t tableId_;
    PacketCodec codec_;
};
