#include "bridge/HostBridge.h"

#include <limits>
#include <utility>
#include <vector>

#include "app/AppDelegate.h"
#include "bridge/HostInterface.h"
#include "bridge/LogSink.h"
#include "controller/GameController.h"
#include "engine/FontTable.h"
#include "model/Player.h"
#include "net/NetworkManager.h"

namespace {

GameController*& listener() {
    static GameController* controller = nullptr;
    return controller;
}

// The host's user ids are Java longs here; the library keeps the 32 bits the wire carries.
UserId libraryId(int64_t userId) {
    return static_cast<UserId>(userId);
}

// The host's ids are Java ints; the library keeps them as unsigned 32-bit values.
int32_t hostId(uint32_t id) {
    return static_cast<int32_t>(id);
}

HostInterface& host() {
    return HostInterface::current();
}

}  // namespace

void HostBridge::attach(HostInterface* host) {
    HostInterface::setCurrent(host);
    LogSink::debug("------------native library start--------");
    // The delegate lives as long as the process, like the engine that will run it.
    if (!AppDelegate::getInstance()) new AppDelegate();
}

void HostBridge::setController(GameController* controller) {
    listener() = controller;
}

GameController* HostBridge::getController() {
    return listener();
}

void HostBridge::tarvinInit() {
    AppDelegate* delegate = AppDelegate::getInstance();
    if (!delegate) return;
    Player* player = getLoginUser();
    delegate->setPlayer(player);
    player->release();
    delegate->setRoomID(getTableId());
    delegate->setIsClub(isClubTable());
    delegate->setVoiceOn(isVoiceOn());
    engine::FontTable::shared().setHostFiles(host().getFontFiles());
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
    if (GameController* controller = listener()) controller->onAudioStart(libraryId(userId), std::move(text));
}

void HostBridge::audioPlayEnd(int64_t userId) {
    if (GameController* controller = listener()) controller->onAudioEnd(libraryId(userId));
}

void HostBridge::onHeadImage(int64_t userId, std::string path) {
    if (GameController* controller = listener()) controller->onHeadImage(libraryId(userId), std::move(path));
}

void HostBridge::isFriendCallBack(int64_t userId, bool isFriend) {
    if (GameController* controller = listener()) controller->onIsFriend(libraryId(userId), isFriend);
}

void HostBridge::socketConnect() {
    host().socketConnect();
}

void HostBridge::socketDisconnect() {
    host().socketDisconnect();
}

void HostBridge::socketSendMsg(const uint8_t* data, size_t length) {
    LogSink::debug("------------sendMSG length %zu--------", length);
    if (data) host().socketSendMsg(data, length);
}

void HostBridge::recordStart() {
    host().recordStart();
}

void HostBridge::recordStop(uint32_t roomId) {
    host().recordStop(hostId(roomId));
}

void HostBridge::recordCancel() {
    host().recordCancel();
}

Player* HostBridge::getLoginUser() {
    auto* player = new Player();
    player->userId = static_cast<UserId>(host().getLoginUserId());
    player->nickName = host().getLoginNickName();
    return player;
}

uint32_t HostBridge::getTableId() {
    return static_cast<uint32_t>(host().getTableId());
}

bool HostBridge::isClubTable() {
    return host().isClubTable();
}

bool HostBridge::isVoiceOn() {
    return host().isVoiceOn();
}

int HostBridge::getLangType() {
    return host().getLangType();
}

void HostBridge::quitTable() {
    if (AppDelegate* delegate = AppDelegate::getInstance()) delegate->quitGame();
    host().quitTable();
}

// Both close the connection through the network manager, so that it counts as closed and the
// delegate's quit does not close it a second time.
void HostBridge::gameEnd(uint32_t roomId) {
    NetworkManager::shareInstance()->disconnect();
    host().gameEnd(hostId(roomId));
    quitTable();
}

void HostBridge::quitAndBuyChips() {
    host().buyChips();
    NetworkManager::shareInstance()->disconnect();
    quitTable();
}

void HostBridge::addFriend(UserId userId) {
    host().addFriend(hostId(userId));
}

void HostBridge::isFriend(UserId userId) {
    host().isFriend(hostId(userId));
}

void HostBridge::getHeadImg(UserId userId, const std::string& url) {
    host().getHeadImg(hostId(userId), url);
}

void HostBridge::audioReplay(UserId userId) {
    host().audioReplay(hostId(userId));
}

bool HostBridge::hasHistoryAudio(UserId userId) {
    return host().hasHistoryAudio(hostId(userId));
}

void HostBridge::openVoice(bool on) {
    host().openVoice(on);
}

RefVector<TableConfig> HostBridge::getFeeLevel() {
    RefVector<TableConfig> levels;
    for (const HostInterface::FeeLevel& fee : host().getFeeLevel()) {
        auto* level = new TableConfig();
        level->rangeMin = static_cast<uint32_t>(fee.rangeMin);
        level->rangeMax = fee.rangeMax;  // sign-extended: -1 stays "no upper bound"
        level->rate = fee.rate;
        levels.pushBack(level);
        level->release();
    }
    return levels;
}

void HostBridge::tarvinResourceLoadSuccess() {
    host().tarvinResourceLoadSuccess();
}

void HostBridge::saveHandHistory(uint32_t roomId, const std::string& text) {
    host().saveHandHistory(hostId(roomId), text);
}

bool HostBridge::listensForAccessibility() {
    return host().listensForAccessibility();
}

void HostBridge::accessibleItemsChanged() {
    host().accessibleItemsChanged();
}

void HostBridge::announceForAccessibility(const std::string& sentence) {
    host().announceForAccessibility(sentence);
}
