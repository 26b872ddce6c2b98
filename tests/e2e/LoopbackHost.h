#pragma once

#include <cstring>
#include <functional>
#include <string>

#include "bridge/AndroidGameSocket.h"
#include "bridge/HostInterface.h"
#include "host/services/TcpPacketStream.h"
#include "net/PacketCodec.h"

// A native host for one local user and table whose socket is a real TCP connection to the
// reference server. poll() hands the library what the connection brought, on the caller's
// thread, then tells the test the type of each packet delivered.
class LoopbackHost : public HostInterface {
public:
    LoopbackHost(uint16_t port, int32_t userId, int64_t tableId)
        : stream_("127.0.0.1", port), userId_(userId), tableId_(tableId) {}

    void socketConnect() override { stream_.connect(); }
    void socketDisconnect() override { stream_.disconnect(); }
    void socketSendMsg(const uint8_t* data, size_t length) override {
        sentTypes.push_back(typeOf({data, data + length}));
        stream_.send(data, length);
    }
    int32_t getLoginUserId() override { return userId_; }
    std::string getLoginNickName() override { return "Local"; }
    int64_t getTableId() override { return tableId_; }
    void tarvinResourceLoadSuccess() override { loaded = true; }
    void quitTable() override { quit = true; }

    // Delivers the connection's events to the library; afterPacket sees each packet's type.
    void poll() {
        AndroidGameSocket* socket = AndroidGameSocket::shareInstance();
        for (auto& event : stream_.poll()) {
            switch (event.kind) {
                case TcpPacketStream::Event::Kind::Connected:
                    connected = true;
                    socket->onConnect();
                    break;
                case TcpPacketStream::Event::Kind::Disconnected:
                    connected = false;
                    socket->onSocketDisconnect();
                    break;
                case TcpPacketStream::Event::Kind::Packet:
                    socket->onMessage(event.packet.data(), event.packet.size());
                    if (afterPacket) afterPacket(typeOf(event.packet));
                    break;
            }
        }
    }

    TcpPacketStream& stream() { return stream_; }

    bool loaded = false;
    bool connected = false;
    bool quit = false;
    std::vector<uint32_t> sentTypes;  // the type of every request the library sent
    std::function<void(uint32_t type)> afterPacket;

private:
    uint32_t typeOf(const std::vector<uint8_t>& packet) {
        const std::span<const uint8_t> unpacked = codec_.decode(packet.data(), packet.size());
        uint32_t type = 0;
        if (unpacked.size() >= PacketCodec::kHeadSize + 4)
            std::memcpy(&type, unpacked.data() + PacketCodec::kHeadSize, 4);
        return type;
    }

    TcpPacketStream stream_;
    int32_t userId_;
    int64_t tableId_;
    PacketCodec codec_;
};
