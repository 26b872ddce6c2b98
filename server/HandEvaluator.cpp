#include "server/HandEvaluator.h"

#include <algorithm>
#include <bit>

namespace srv {

namespace {

constexpr uint8_t kStraight = 5, kFlush = 6, kFullHouse = 7, kFour = 8, kStraightFlush = 9, kRoyal = 10;

// Highest card of a straight in five distinct values sorted high to low, or 0; the wheel is 5.
int straightHigh(const std::array<int, 5>& v) {
    bool run = true;
    for (int i = 1; i < 5; ++i) run = run && v[i] == v[0] - i;
    if (run) return v[0];
    if (v[0] == 14 && v[1] == 5 && v[2] == 4 && v[3] == 3 && v[4] == 2) return 5;
    return 0;
}

}  // namespace

HandRank HandEvaluator::rankFive(const std::array<uint8_t, 5>& cards) {
    // Order the cards by how often their value occurs, then by value: this puts the deciding
    // cards first for every hand type and makes the tie-break a plain comparison.
    std::array<int, 15> count = {};
    for (uint8_t c : cards) ++count[value(c)];
    HandRank rank;
    rank.best = cards;
    std::sort(rank.best.begin(), rank.best.end(), [&](uint8_t a, uint8_t b) {
        if (count[value(a)] != count[value(b)]) return count[value(a)] > count[value(b)];
        if (value(a) != value(b)) return value(a) > value(b);
        return a < b;
    });
    std::array<int, 5> v;
    for (int i = 0; i < 5; ++i) v[i] = value(rank.best[i]);

    bool flush =
        std::all_of(cards.begin(), cards.end(), [&](uint8_t c) { return suit(c) == suit(cards[0]); });
    int groups[5] = {};  // sizes of the value groups, largest first
    int g = 0;
    for (int i = 0; i < 5; i += count[v[i]]) groups[g++] = count[v[i]];
    int high = g == 5 ? straightHigh(v) : 0;

    if (high && flush) {
        rank.type = high == 14 ? kRoyal : kStraightFlush;
    } else if (groups[0] == 4) {
        rank.type = kFour;
    } else if (groups[0] == 3 && groups[1] == 2) {
        rank.type = kFullHouse;
    } else if (flush) {
        rank.type = kFlush;
    } else if (high) {
        rank.type = kStraight;
    } else if (groups[0] == 3) {
        rank.type = 4;
    } else if (groups[0] == 2) {
        rank.type = groups[1] == 2 ? 3 : 2;
    } else {
        rank.type = 1;
    }
    if (high == 5) {
        // The wheel plays its ace low: show it last and count it as 1.
        std::rotate(rank.best.begin(), rank.best.begin() + 1, rank.best.end());
        v = {5, 4, 3, 2, 1};
    }
    // Royal and straight flush share one category for ordering.
    uint32_t category = rank.type == kRoyal ? kStraightFlush : rank.type;
    rank.score = category << 20;
    for (int i = 0; i < 5; ++i) rank.score |= static_cast<uint32_t>(v[i]) << (16 - 4 * i);
    return rank;
}

HandRank HandEvaluator::best(std::span<const uint8_t> cards) {
    HandRank top;
    const unsigned n = static_cast<unsigned>(cards.size());
    if (n < 5 || n > 7) return top;
    // Every choice of five cards, as a bit mask over the n cards.
    for (unsigned mask = 0; mask < (1u << n); ++mask) {
        if (std::popcount(mask) != 5) continue;
        std::array<uint8_t, 5> five;
        size_t k = 0;
        for (unsigned i = 0; i < n; ++i) {
            if (mask & (1u << i)) five[k++] = cards[i];
        }
        HandRank r = rankFive(five);
        if (r.score > top.score) top = r;
    }
    return top;
}

}  // namespace srv
