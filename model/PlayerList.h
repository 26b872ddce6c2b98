#pragma once

#include <cstddef>

#include "model/Player.h"
#include "model/RefVector.h"
#include "net/UserId.h"

/// Players in order, each user id at most once, each entry retained.
class PlayerList {
public:
    /// The first player with that id, or null.
    Player* find(UserId userId) const;
    /// Stores `player`: it replaces the entry with the same id in place (so the length stays),
    /// or is appended. A null player is ignored.
    void put(Player* player);
    /// Removes (and releases) the first player with that id; false when absent.
    bool remove(UserId userId);
    /// Releases every player.
    void clear() { players_.clear(); }

    /// Number of players.
    std::size_t size() const { return players_.size(); }
    /// True when there is no player.
    bool empty() const { return players_.empty(); }
    /// The player at `index`, or null past the end.
    Player* at(std::size_t index) const { return players_.at(index); }
    /// Iteration in order.
    auto begin() const { return players_.begin(); }
    /// End of the iteration.
    auto end() const { return players_.end(); }

private:
    std::size_t indexOf(UserId userId) const;

    RefVector<Player> players_;
};
