/*
 * Splits the chips of a hand into a main pot and side pots and shares each among its best hands.
 * build cuts the stakes into layers at each distinct amount a contending seat put in, and award
 * settles those pots one by one, so a seat can win from several.
 */
#include "server/PotDivider.h"

#include <algorithm>

namespace srv {

std::vector<Pot> PotDivider::build(const std::array<Stake, kSeats>& stakes) {
    std::vector<uint32_t> levels;
    for (const Stake& s : stakes) {
        if (s.contending && s.putIn > 0) levels.push_back(s.putIn);
    }
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());

    std::vector<Pot> pots;
    uint32_t previous = 0;
    for (uint32_t level : levels) {
        Pot pot;
        for (int seat = 0; seat < kSeats; ++seat) {
            const Stake& s = stakes[seat];
            // Contending stakes of 100, 300 and 300 give levels 100 and 300: a pot of 300 for all
            // three seats, then one of 0 + 200 + 200 = 400 for the last two.
            pot.amount += std::min(s.putIn, level) - std::min(s.putIn, previous);
            if (s.contending && s.putIn >= level) pot.eligible |= static_cast<uint16_t>(1u << seat);
        }
        pots.push_back(pot);
        previous = level;
    }
    // Chips of folded seats above every contender's level still belong to the last pot.
    uint32_t rest = 0;
    for (const Stake& s : stakes) rest += s.putIn > previous ? s.putIn - previous : 0;
    if (rest > 0) {
        if (pots.empty()) return pots;  // nobody contends: nothing can be won
        pots.back().amount += rest;
    }
    return pots;
}

std::array<uint32_t, PotDivider::kSeats> PotDivider::award(const std::array<Stake, kSeats>& stakes,
                                                           int firstSeat) {
    std::array<uint32_t, kSeats> won = {};
    for (const Pot& pot : build(stakes)) {
        uint32_t top = 0;
        for (int seat = 0; seat < kSeats; ++seat) {
            if (pot.eligible & (1u << seat)) top = std::max(top, stakes[seat].score);
        }
        std::vector<int> winners;
        for (int i = 0; i < kSeats; ++i) {
            int seat = (firstSeat + i) % kSeats;
            if ((pot.eligible & (1u << seat)) && stakes[seat].score == top) winners.push_back(seat);
        }
        // Never divides by zero, since each level comes from a contending seat that is eligible
        // for its pot.
        uint32_t share = pot.amount / winners.size();
        uint32_t odd = pot.amount % winners.size();
        // Winners are listed from firstSeat on, so the earliest get the odd chips: 100 among three
        // gives 34, 33 and 33.
        for (size_t i = 0; i < winners.size(); ++i) won[winners[i]] += share + (i < odd ? 1 : 0);
    }
    return won;
}

}  // namespace srv
