#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "server/Rng.h"

namespace srv {

/// The 52 card bytes, shuffled once per hand and dealt from the top.
class Deck {
public:
    /// Puts all 52 cards back and shuffles them with rng.
    void shuffle(Rng& rng);
    /// Moves the given cards to the top, in order; a 0 keeps whatever card lies at that place.
    void stack(const std::vector<uint8_t>& top);
    /// The next card; 0 once the deck is empty.
    uint8_t deal() { return next_ < cards_.size() ? cards_[next_++] : 0; }
    /// Cards still to deal.
    size_t remaining() const { return cards_.size() - next_; }

private:
    std::array<uint8_t, 52> cards_ = {};
    size_t next_ = 52;
};

}  // namespace srv
