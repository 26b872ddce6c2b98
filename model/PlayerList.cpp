/*
 * Finds players by a linear scan on user id, which put and remove share to replace or drop the
 * matching entry.
 */
#include "model/PlayerList.h"

std::size_t PlayerList::indexOf(UserId userId) const {
    std::size_t index = 0;
    for (Player* player : players_) {
        if (player->userId == userId) return index;
        ++index;
    }
    // The size stands for not found; find relies on at answering null for it.
    return players_.size();
}

Player* PlayerList::find(UserId userId) const {
    return players_.at(indexOf(userId));
}

void PlayerList::put(Player* player) {
    if (!player) return;
    std::size_t index = indexOf(player->userId);
    if (index < players_.size()) {
        players_.replace(index, player);
    } else {
        players_.pushBack(player);
    }
}

bool PlayerList::remove(UserId userId) {
    std::size_t index = indexOf(userId);
    if (index >= players_.size()) return false;
    players_.erase(index);
    return true;
}
