/*
 * Translates between the app's own types and the current host's calls: ids are narrowed to Java
 * ints on the way out, and host answers become Player and TableConfig objects. At start-up
 * tarvinInit gathers user, table and settings into the AppDelegate. The calls that leave the table
 * all end in quitTable, while the host's later answers about head images and friends are passed on
 * to the NetworkManager.
 */
#include "bridge/NormalFunction.h"

#include <utility>

#include "app/AppDelegate.h"
#include "bridge/HostBridge.h"
#include "bridge/HostInterface.h"
#include "engine/FontTable.h"
#include "model/Player.h"
#include "net/NetworkManager.h"

namespace {

// The host's ids are Java ints; the native side keeps them as unsigned 32-bit values.
int32_t hostId(unsigned long userId) {
    // Keeps the low 32 bits, so an id above the Java int range goes out negative: 4000000000
    // becomes -294967296. The cast to uint32_t in getUser undoes this for the user's own id.
    return static_cast<int32_t>(static_cast<uint32_t>(userId));
}

}  // namespace

NormalFunction* NormalFunction::shareInstance() {
    static NormalFunction* instance = new NormalFunction();
    return instance;
}

void NormalFunction::tarvinInit() {
    AppDelegate* delegate = AppDelegate::getInstance();
    // Without a delegate there is nowhere to store the answers, so the host is not asked at all.
    if (!delegate) return;
    Player* player = getUser();
    delegate->setPlayer(player);
    // Gives up the reference that came with `new` in getUser; it must follow setPlayer, since the
    // player is still needed there.
    player->release();
    delegate->setRoomID(getTableId());
    delegate->setIsClub(isClubTable());
    delegate->setVoiceOn(isVoiceOn());
    engine::FontTable::shared().setHostFiles(HostInterface::current().getFontFiles());
}

// The caller receives the object's initial reference and has to release it.
Player* NormalFunction::getUser() {
    auto* player = new Player();
    player->userId = static_cast<uint32_t>(HostInterface::current().getLoginUserId());
    player->nickName = HostInterface::current().getLoginNickName();
    return player;
}

uint32_t NormalFunction::getTableId() {
    // A table id of 0x100000007 is kept as 7.
    return static_cast<uint32_t>(HostInterface::current().getTableId());
}

bool NormalFunction::isClubTable() {
    return HostInterface::current().isClubTable();
}

bool NormalFunction::isVoiceOn() {
    return HostInterface::current().isVoiceOn();
}

int NormalFunction::getLanguageType() {
    return HostInterface::current().getLangType();
}

void NormalFunction::quitTable() {
    // The engine is told to quit before the host is asked to close the table view; without a
    // delegate the host is still told.
    if (AppDelegate* delegate = AppDelegate::getInstance()) delegate->quitGame();
    HostInterface::current().quitTable();
}

void NormalFunction::gameEnd(unsigned long roomId) {
    // The connection is closed before the host hears that the table ended, and the view goes last.
    HostBridge::socketDisconnect();
    HostInterface::current().gameEnd(hostId(roomId));
    quitTable();
}

void NormalFunction::quitAndBuyChips() {
    // Here the host's store is requested first, while the table is still connected and open.
    HostInterface::current().buyChips();
    HostBridge::socketDisconnect();
    quitTable();
}

void NormalFunction::addFriend(unsigned long userId) {
    HostInterface::current().addFriend(hostId(userId));
}

void NormalFunction::isFriend(long userId) {
    HostInterface::current().isFriend(hostId(userId));
}

void NormalFunction::getHeadImage(unsigned long userId, std::string url) {
    HostInterface::current().getHeadImg(hostId(userId), url);
}

void NormalFunction::audioReplay(long userId) {
    HostInterface::current().audioReplay(hostId(userId));
}

bool NormalFunction::hasHistoryAudio(long userId) {
    return HostInterface::current().hasHistoryAudio(hostId(userId));
}

void NormalFunction::openVoice(bool on) {
    HostInterface::current().openVoice(on);
}

RefVector<TableConfig> NormalFunction::getFeelevel() {
    RefVector<TableConfig> levels;
    for (const HostInterface::FeeLevel& fee : HostInterface::current().getFeeLevel()) {
        auto* level = new TableConfig();
        // Unlike the upper bound, the lower one goes through uint32_t, so a negative value would
        // turn into a large positive one.
        level->rangeMin = static_cast<uint32_t>(fee.rangeMin);
        level->rangeMax = fee.rangeMax;  // sign-extended: -1 stays "no upper bound"
        level->rate = fee.rate;
        levels.pushBack(level);
        // Drops the reference from `new` after the vector has taken the level in, leaving the
        // vector to hold it.
        level->release();
    }
    return levels;
}

void NormalFunction::tarvinResourcesLoadSuccess() {
    HostInterface::current().tarvinResourceLoadSuccess();
}

void NormalFunction::saveHandHistory(unsigned long roomId, const std::string& text) {
    HostInterface::current().saveHandHistory(hostId(roomId), text);
}

void NormalFunction::onHeadImage(unsigned long userId, std::string path) {
    NetworkManager::shareInstance()->onHeadImage(userId, std::move(path));
}

void NormalFunction::isFriendCallBack(unsigned long userId, bool isFriend) {
    NetworkManager::shareInstance()->onIsFriend(userId, isFriend);
}
