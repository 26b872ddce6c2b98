#pragma once

#include <cstddef>

#include "engine/Ref.h"
#include "model/PlayerList.h"
#include "net/UserId.h"

/// The players holding a seat: reserving, seated or playing.
class Desk : public engine::Ref {
public:
    /// The first player whose seat is `seat` (kNoSeat finds an unseated one), or null.
    Player* getPlayer(int seat) const;
    /// The player with that id, or null.
    Player* getPlayerByID(UserId userId) const { return players_.find(userId); }
    /// Adds or replaces (by id) a player; null is ignored.
    void addPlayer(Player* player) { players_.put(player); }
    /// Removes the player with that player's id; nothing happens when absent or null.
    void deletePlayer(Player* player);
    /// Removes the player with that id; nothing happens when absent.
    void deletePlayer(UserId userId) { players_.remove(userId); }
    /// Releases every player.
    void clear() { players_.clear(); }

    /// The players in the order they were added.
    const PlayerList& players() const { return players_; }
    /// Number of players at the desk.
    std::size_t playerCount() const { return players_.size(); }

private:
    PlayerList players_;
};
