/*
 * Keeps players unique by id through one linear search that lookup, insertion and removal share.
 */
#include "model/PlayerList.h"

std::size_t PlayerList::indexOf(unsigned long userId) const {
    std::size_t index = 0;
    for (Player* player : players_) {
        if (player->userId == userId) return index;
        ++index;
    }
    // The size doubles as "not found": at() turns it into null, put() appends and remove() returns
    // false.
    return players_.size();
}

Player* PlayerList::find(unsigned long userId) const {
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

bool PlayerList::remove(unsigned long userId) {
    std::size_t index = indexOf(userId);
    if (index >= players_.size()) return false;
    players_.erase(index);
    return true;
}
