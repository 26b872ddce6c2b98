#pragma once

#include <cstring>
#include <functional>
#include <string>

#include "bridge/HostInterface.h"
#include "host/services/HostServices.h"
#include "net/PacketCodec.h"

// A native host for one local user and table, built on the desktop host's services: its socket
// is a real TCP connection to the reference server. poll() hands the library what arrived, on
// the caller's thread, and tells the test the type of each packet delivered.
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
        const std::span<const uint8_t> unpacked = codec_.decode(packet.data(), packet.size());
        uint32_t type = 0;
        if (unpacked.size() >= PacketCodec::kHeadSize + 4)
            std::memcpy(&type, unpacked.data() + PacketCodec::kHeadSize, 4);
        return type;
    }

    HostServices services_;
    int32_t userId_;
    int64_t tableId_;
    PacketCodec codec_;
};
