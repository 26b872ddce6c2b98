#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace srv {

/// A ranked poker hand: a score that orders hands, its type code and its five cards.
struct HandRank {
    uint32_t score = 0;                ///< higher beats lower; equal scores split the pot
    uint8_t type = 0;                  ///< 1 high card .. 9 straight flush, 10 royal flush
    std::array<uint8_t, 5> best = {};  ///< the five cards, the deciding ones first
};

/// The server's own showdown evaluator over card bytes (low nibble rank 1..13, ace 1; high
/// nibble suit 0..3).
class HandEvaluator {
public:
    /// Rank of the card counted for play: 2..14, ace high.
    static int value(uint8_t card) { return (card & 0x0F) == 1 ? 14 : (card & 0x0F); }
    /// Suit of the card, 0..3.
    static int suit(uint8_t card) { return card >> 4; }

    /// Ranks exactly five cards.
    static HandRank rankFive(const std::array<uint8_t, 5>& cards);
    /// The best five-card hand out of five to seven cards; fewer than five gives score 0.
    static HandRank best(std::span<const uint8_t> cards);
};

}  // namespace srv
