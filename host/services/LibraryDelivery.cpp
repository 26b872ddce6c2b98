/*
 * Forwards each delivery directly to its HostBridge function, with no state and no queue in
 * between, so the order and the thread of the calls are those of the caller.
 */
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

void LibraryDelivery::voiceStarted(UserId userId, const std::string& text) {
    HostBridge::audioPlayStart(userId, text);
}

void LibraryDelivery::voiceEnded(UserId userId) {
    HostBridge::audioPlayEnd(userId);
}

void LibraryDelivery::headImage(UserId userId, const std::string& path) {
    HostBridge::onHeadImage(userId, path);
}

void LibraryDelivery::friendAnswer(UserId userId, bool isFriend) {
    HostBridge::isFriendCallBack(userId, isFriend);
}
