/*
 * Checks GameLogic against the plain reference evaluator on a large scale. The first test sorts
 * and types every possible five-card hand and also compares the totals per type with known
 * frequencies. The second compares a million random pairs of hands, using the order of the
 * reference keys as the expected winner. Hands are sorted before GameLogic evaluates them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>

#include "ReferenceHand.h"
#include "logic/GameLogic.h"

namespace {

using reference::Card;

/// Descending rank, then descending byte: the order every hand function expects.
bool before(Card a, Card b) {
    return reference::rankOf(a) != reference::rankOf(b) ? reference::rankOf(a) > reference::rankOf(b) : a > b;
}

TEST(GameLogicExhaustive, EveryFiveCardHandHasTheReferenceType) {
    const auto deck = reference::deck();
    std::array<long, 11> perType{};
    long mismatches = 0;
    for (int a = 0; a < 52; ++a)
        for (int b = a + 1; b < 52; ++b)
            for (int c = b + 1; c < 52; ++c)
                for (int d = c + 1; d < 52; ++d)
                    for (int e = d + 1; e < 52; ++e) {
                        // The cards are handed over out of deck order so that the sort has work to
                        // do.
                        Card hand[5] = {deck[e], deck[c], deck[a], deck[d], deck[b]};
                        GameLogic::SortCardList(hand, 5);
                        const int type = GameLogic::GetCardType(hand, 5);
                        const int expected = reference::typeOf(hand);
                        if ((type != expected || !std::is_sorted(hand, hand + 5, before)) &&
                            ++mismatches <= 5) {
                            ADD_FAILURE() << "hand " << int(hand[0]) << ' ' << int(hand[1]) << ' '
                                          << int(hand[2]) << ' ' << int(hand[3]) << ' ' << int(hand[4])
                                          << ": type " << type << ", expected " << expected;
                        }
                        ++perType[type];
                    }
    EXPECT_EQ(mismatches, 0);
    // The well-known frequencies of the five-card types, invalid first.
    const std::array<long, 11> known = {0, 1302540, 1098240, 123552, 54912, 10200, 5108, 3744, 624, 36, 4};
    EXPECT_EQ(perType, known);
}

TEST(GameLogicExhaustive, CompareCardAgreesWithTheReferenceKey) {
    std::mt19937 rng(20261223);
    auto deck = reference::deck();
    long mismatches = 0;
    for (int n = 0; n < 1000000; ++n) {
        // Partial shuffle: the first five cards are one hand, the next five the other. Every other
        // pair shares four cards, which makes close calls and ties common.
        for (int i = 0; i < 10; ++i) std::swap(deck[i], deck[i + rng() % (52 - i)]);
        Card first[5];
        Card second[5];
        std::copy(deck.begin(), deck.begin() + 5, first);
        if (n % 2) {
            std::copy(deck.begin() + 5, deck.begin() + 10, second);
        } else {
            std::copy(first, first + 5, second);
            // deck[5] is not among the first five cards, so the replacement cannot put a duplicate
            // in the hand.
            second[rng() % 5] = deck[5];
        }
        GameLogic::SortCardList(first, 5);
        GameLogic::SortCardList(second, 5);
        const auto a = reference::keyOf(first);
        const auto b = reference::keyOf(second);
        // Keys compare entry by entry, type first and then the tie-breaking ranks. Equal keys mean
        // a tie, whatever the suits.
        const int expected = a > b ? 2 : (a < b ? 1 : 0);
        if (GameLogic::CompareCard(first, second, 5) != expected && ++mismatches <= 5) {
            ADD_FAILURE() << "pair " << n << ": expected " << expected;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
