#include "bridge/HostBridge.h"

#include <limits>
#include <vector>

#include "app/AppDelegate.h"
#include "bridge/AudioPlayUtils.h"
#include "bridge/HostInterface.h"
#include "bridge/LogSink.h"
#include "bridge/NormalFunction.h"
#include "net/NetworkManager.h"

namespace {

unsigned long libraryId(int64_t userId) {
    return static_cast<uint32_t>(userId);
}

}  // namespace

void HostBridge::attach(HostInterface* host) {
    HostInterface::setCurrent(host);
    LogSink::debug("------------native library start--------");
    // The delegate lives as long as the process, like the engine that will run it.
    if (!AppDelegate::getInstance()) new AppDelegate();
}

void HostBridge::tarvinInit() {
    NormalFunction::shareInstance()->tarvinInit();
}

// The network manager hears the socket's reports whether or not a table is built yet: a
// connection the host opens while the sheets load is known when the table is.
void HostBridge::onSocketConnect() {
    LogSink::debug("------------native onConnect--------");
    NetworkManager::shareInstance()->onConnect();
}

void HostBridge::onSocketDisconnect() {
    LogSink::debug("------------native onSocketDisconnect--------");
    NetworkManager::shareInstance()->onDisconnect();
}

void HostBridge::processMessagePacket(const uint8_t* data, size_t length) {
    // The manager counts bytes in an unsigned; a longer input is no packet and must not be cut to
    // one that might pass its checks.
    if (length > std::numeric_limits<unsigned>::max()) {
        LogSink::debug("------------native packet of %zu bytes is too long, dropped--------", length);
        return;
    }
    // The manager works on its own copy: the host's buffer is released as soon as we return.
    std::vector<char> packet(data, data + (data ? length : 0));
    NetworkManager::shareInstance()->onMessage(packet.data(), static_cast<unsigned>(packet.size()));
}

void HostBridge::audioPlayStart(int64_t userId, std::string text) {
    AudioPlayUtils::shareInstance()->onAudioPlayStart(libraryId(userId), std::move(text));
}

void HostBridge::audioPlayEnd(int64_t userId) {
    AudioPlayUtils::shareInstance()->onAudioPlayEnd(libraryId(userId));
}

void HostBridge::onHeadImage(int64_t userId, std::string path) {
    NormalFunction::shareInstance()->onHeadImage(libraryId(userId), std::move(path));
}

void HostBridge::isFriendCallBack(int64_t userId, bool isFriend) {
    NormalFunction::shareInstance()->isFriendCallBack(libraryId(userId), isFriend);
}

void HostBridge::socketConnect() {
    HostInterface::current().socketConnect();
}

void HostBridge::socketDisconnect() {
    HostInterface::current().socketDisconnect();
}

void HostBridge::socketSendMsg(const uint8_t* data, size_t length) {
    LogSink::debug("------------sendMSG length %zu--------", length);
    if (data) HostInterface::current().socketSendMsg(data, length);
}
