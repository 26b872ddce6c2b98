#include "host/services/LibraryDelivery.h"

#include "bridge/HostBridge.h"

void LibraryDelivery::connected() {
    HostBridge::onSocketConnect();
}

void LibraryDelivery::disconnected() {
    HostBridge::onSocketDisconnect();
}

void LibraryDelivery::packet(const uint8_t* data, size_t length) {
    HostBridge::processMessagePacket(data, length);
}

void LibraryDelivery::voiceStarted(int32_t userId, const std::string& text) {
    HostBridge::audioPlayStart(userId, text);
}

void LibraryDelivery::voiceEnded(int32_t userId) {
    HostBridge::audioPlayEnd(userId);
}

void LibraryDelivery::headImage(int32_t userId, const std::string& path) {
    HostBridge::onHeadImage(userId, path);
}

void LibraryDelivery::friendAnswer(int32_t userId, bool isFriend) {
    HostBridge::isFriendCallBack(userId, isFriend);
}
