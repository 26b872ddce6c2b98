/*
 * Manages the references to owner and desk, both created on first request, and takes a leaving
 * user out of both the user list and the desk.
 */
#include "model/Room.h"

Room::~Room() {
    engine::assignRetained<Player>(owner_, nullptr);
    engine::assignRetained<Desk>(desk_, nullptr);
}

Player* Room::getOwner() {
    if (!owner_) owner_ = new Player();
    return owner_;
}

void Room::deleteUser(Player* player) {
    // The id goes by value, as removal may free the player.
    if (player) deleteUser(player->userId);
}

void Room::deleteUser(UserId userId) {
    users_.remove(userId);
    if (desk_) desk_->deletePlayer(userId);
}

void Room::createDesk() {
    if (!desk_) desk_ = new Desk();
}

Desk* Room::getDesk() {
    createDesk();
    return desk_;
}

void Room::clear() {
    roomId = 0;
    roomName.clear();
    feePercent = inviteCode = minBuyIn = maxBuyIn = bigBlind = smallBlind = 0;
    bringInTimesMin = bringInTimesMax = 0;
    bringInControl = 0;
    tableState = TABLE_NOT_STARTED;
    gameState = GAME_NO_HAND;
    totalDuration = remainingTime = 0;
    engine::assignRetained<Player>(owner_, nullptr);
    users_.clear();
    // The desk is emptied, not replaced, so pointers from getDesk stay valid.
    if (desk_) desk_->clear();
}
