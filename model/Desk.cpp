/*
 * Finds players by a linear seat scan and removes them by user id, not by object identity.
 */
#include "model/Desk.h"

Player* Desk::getPlayer(int seat) const {
    for (Player* player : players_) {
        if (player->seat == seat) return player;
    }
    return nullptr;
}

void Desk::deletePlayer(Player* player) {
    if (player) players_.remove(player->userId);
}
