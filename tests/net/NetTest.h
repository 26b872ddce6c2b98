#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bridge/HostInterface.h"
#include "bridge/LogSink.h"
#include "net/CipherSettings.h"
#include "net/NetworkManager.h"
#include "net/PacketCodec.h"
#include "tests/support/RecordingController.h"

/// A host that keeps every packet the library sends and names its connection calls.
class RecordingHost : public HostInterface {
public:
    std::vector<std::vector<uint8_t>> sent;
    std::vector<std::string> calls;
    void socketSendMsg(const uint8_t* data, size_t length) override {
        sent.emplace_back(data, data + length);
    }
    void socketConnect() override { calls.push_back("socketConnect"); }
    void socketDisconnect() override { calls.push_back("socketDisconnect"); }
};

/// Fixture: the development cipher settings, a recording host and controller on the network
/// manager, and the log lines written meanwhile.
class NetTest : public ::testing::Test {
public:
    static constexpr const char* kSettings = PT_SOURCE_DIR "/res/cipher.plist";

    void SetUp() override {
        setenv("POKERTABLE_CIPHER_SETTINGS", kSettings, 1);
        CipherSettings::reload();
        HostInterface::setCurrent(&host);
        // The controller's line for each message it hears is not what these tests look at.
        LogSink::setWriter([this](const char*, const std::string& line) {
            if (line.rfind("------------native received type", 0) != 0) log.push_back(line);
        });
        manager()->setController(&controller);
        setLastSequence(0);
        controller.calls.clear();
        log.clear();
    }

    void TearDown() override {
        manager()->setController(nullptr);
        HostInterface::setCurrent(nullptr);
        LogSink::setWriter(nullptr);
        setenv("POKERTABLE_CIPHER_SETTINGS", kSettings, 1);
        CipherSettings::reload();
    }

    static NetworkManager* manager() { return NetworkManager::shareInstance(); }

    /// A server packet of plaintext (command record and body) with a sequence number.
    static std::vector<uint8_t> serverPacket(const std::vector<uint8_t>& plain, uint32_t sequence) {
        PacketCodec codec;
        const std::span<const uint8_t> packet =
            codec.encode(plain.data(), static_cast<unsigned>(plain.size()), sequence);
        return {packet.begin(), packet.end()};
    }

    /// Plaintext of a type: its command record, then body bytes of the given length filled with fill.
    static std::vector<uint8_t> plainOfType(uint32_t type, size_t bodyLength, uint8_t fill = 0) {
        std::vector<uint8_t> plain(8 + bodyLength, fill);
        std::memcpy(plain.data(), &type, 4);
        std::memset(plain.data() + 4, 0, 4);
        return plain;
    }

    /// Hands a packet to the manager as the host would.
    void deliver(std::vector<uint8_t> packet) {
        manager()->onMessage(reinterpret_cast<char*>(packet.data()), static_cast<unsigned>(packet.size()));
    }

    /// Sets the manager's last sequence through a room snapshot, as the server would.
    void setLastSequence(uint32_t sequence) {
        deliver(serverPacket(plainOfType(PCMD_ENTER_ROOM, 0), sequence));
        controller.calls.clear();
    }

    static std::vector<uint8_t> readFile(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    static std::vector<uint8_t> vector(const std::string& name) {
        return readFile(PT_SOURCE_DIR "/tests/net/vectors/" + name);
    }

protected:
    RecordingHost host;
    RecordingController controller;
    std::vector<std::string> log;
};
