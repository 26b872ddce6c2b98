#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace srv {

/// One seat's part in the pots at the end of a hand.
struct Stake {
    uint32_t putIn = 0;       ///< chips the seat put in during the hand
    bool contending = false;  ///< still in the hand (not folded, not empty)
    uint32_t score = 0;       ///< hand score of a contending seat; higher wins
};

/// A main or side pot: its chips and the seats that may win it (bit per seat).
struct Pot {
    uint32_t amount = 0;
    uint16_t eligible = 0;
};

/// Builds the main and side pots from what each seat put in, and shares them among the best
/// hands eligible for each.
class PotDivider {
public:
    static constexpr int kSeats = 9;

    /// The pots, main pot first; every chip put in belongs to exactly one pot.
    static std::vector<Pot> build(const std::array<Stake, kSeats>& stakes);
    /// Chips won per seat. A split pot's odd chips go one by one to its winners in seat order
    /// starting at firstSeat (the seat left of the dealer).
    static std::array<uint32_t, kSeats> award(const std::array<Stake, kSeats>& stakes, int firstSeat);
};

}  // namespace srv
