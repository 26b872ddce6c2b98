#include "bridge/HostBridge.h"

#include "app/AppDelegate.h"
#include "bridge/AndroidGameSocket.h"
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
    // The socket's reports reach the network manager from the start: a connection the host
    // opens before the first table is built is known when the table is.
    NetworkManager::shareInstance();
}

void HostBridge::tarvinInit() {
    NormalFunction::shareInstance()->tarvinInit();
}

void HostBridge::onSocketConnect() {
    AndroidGameSocket::shareInstance()->onConnect();
}

void HostBridge::onSocketDisconnect() {
    AndroidGameSocket::shareInstance()->onSocketDisconnect();
}

void HostBridge::processMessagePacket(const uint8_t* data, size_t length) {
    AndroidGameSocket::shareInstance()->onMessage(data, length);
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
