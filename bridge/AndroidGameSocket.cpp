#include "bridge/AndroidGameSocket.h"

#include <limits>
#include <vector>

#include "bridge/HostInterface.h"
#include "bridge/LogSink.h"
#include "net/NetworkManager.h"

AndroidGameSocket* AndroidGameSocket::shareInstance() {
    static AndroidGameSocket* instance = new AndroidGameSocket();
    return instance;
}

void AndroidGameSocket::connect() {
    HostInterface::current().socketConnect();
}

void AndroidGameSocket::disconnect() {
    HostInterface::current().socketDisconnect();
}

void AndroidGameSocket::sendMSG(char* data, int length) {
    LogSink::debug("------------sendMSG length %d--------", length);
    if (!data || length < 0) return;
    HostInterface::current().socketSendMsg(reinterpret_cast<const uint8_t*>(data),
                                           static_cast<size_t>(length));
}

void AndroidGameSocket::onConnect() {
    LogSink::debug("------------native onConnect--------");
    if (delegate_) delegate_->onConnect();
}

void AndroidGameSocket::onSocketDisconnect() {
    LogSink::debug("------------native onSocketDisconnect--------");
    if (delegate_) delegate_->onDisconnect();
}

void AndroidGameSocket::onMessage(const uint8_t* data, size_t length) {
    if (!delegate_) return;
    // The manager counts bytes in an unsigned; a longer input is no packet and must not be cut to
    // one that might pass its checks.
    if (length > std::numeric_limits<unsigned>::max()) {
        LogSink::debug("------------native packet of %zu bytes is too long, dropped--------", length);
        return;
    }
    // The manager works on its own copy: the host's buffer is released as soon as we return.
    std::vector<char> packet(data, data + (data ? length : 0));
    delegate_->onMessage(packet.data(), static_cast<unsigned>(packet.size()));
}
