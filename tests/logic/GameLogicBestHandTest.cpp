/*
 * Compares GameLogic::TwoOrFiveFromAll with a brute-force search over random deals. Each deal
 * draws seven cards, hands two over as hole cards and five as community cards, and tells the
 * function to use m of them. The same m + 2 cards are then sorted, and every five-card subset is
 * scored with the reference key. Both the type and the exact output order must match.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <random>
#include <vector>

#include "ReferenceHand.h"
#include "logic/GameLogic.h"

namespace {

using reference::Card;

struct Deals {
    int communityCount;
    int count;
};

void PrintTo(const Deals& d, std::ostream* os) {
    *os << d.count << " deals";
}

class GameLogicBestHand : public testing::TestWithParam<Deals> {};

/// Over random deals, the output is the first strongest five-card subset of the cards sorted by
/// descending rank and byte, taken in lexicographic index order, and the result is its type.
TEST_P(GameLogicBestHand, IsTheFirstStrongestSubset) {
    const auto [m, count] = GetParam();
    const int total = m + 2;
    // The fixed seed makes a reported deal number reproducible, and adding m gives each instance
    // its own sequence.
    std::mt19937 rng(7000 + m);
    auto deck = reference::deck();
    long mismatches = 0;
    for (int n = 0; n < count; ++n) {
        // A partial shuffle: slot i swaps with a slot from i to 51, so the seven cards are
        // distinct. The deck carries over between deals, which does not bias the draw.
        for (int i = 0; i < 7; ++i) std::swap(deck[i], deck[i + rng() % (52 - i)]);
        // Community slots past m hold other cards, which must be ignored.
        const Card hole[2] = {deck[0], deck[1]};
        const Card community[5] = {deck[2], deck[3], deck[4], deck[5], deck[6]};
        Card output[5];
        const int type = GameLogic::TwoOrFiveFromAll(hole, community, m, output);

        std::vector<Card> cards(deck.begin(), deck.begin() + total);
        std::sort(cards.begin(), cards.end(), [](Card a, Card b) {
            const int ra = reference::rankOf(a);
            const int rb = reference::rankOf(b);
            return ra != rb ? ra > rb : a > b;
        });
        std::array<Card, 5> best{};
        reference::Key bestKey{};
        // Nested increasing indices visit the subsets in lexicographic order: 1 of them for m = 3,
        // 6 for m = 4 and 21 for m = 5.
        for (int a = 0; a < total; ++a)
            for (int b = a + 1; b < total; ++b)
                for (int c = b + 1; c < total; ++c)
                    for (int d = c + 1; d < total; ++d)
                        for (int e = d + 1; e < total; ++e) {
                            const std::array<Card, 5> hand = {cards[a], cards[b], cards[c], cards[d],
                                                              cards[e]};
                            const auto key = reference::keyOf(hand.data());
                            // The comparison is strict so that the earliest of several equal hands
                            // stays. The zeroed starting key loses to the first subset, because a
                            // real key begins with at least 1.
                            if (key > bestKey) {
                                bestKey = key;
                                best = hand;
                            }
                        }
        const bool same = std::equal(best.begin(), best.end(), output);
        // The counter goes up only on a mismatch, and only the first five are printed, so a broken
        // evaluator does not flood the log.
        if ((type != bestKey[0] || !same) && ++mismatches <= 5) {
            ADD_FAILURE() << "deal " << n << ": type " << type << ", expected " << bestKey[0];
        }
    }
    EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(Random, GameLogicBestHand,
                         testing::Values(Deals{3, 100000}, Deals{4, 300000}, Deals{5, 2000000}),
                         [](const auto& info) {
                             return "community" + std::to_string(info.param.communityCount);
                         });

}  // namespace
