/*
 * Runs a table of poker hands through GameLogic and checks the results for type, comparison,
 * sorting and the best hand from hole and community cards. Every row is text that parse turns into
 * card bytes; the single parameterised test then switches on the row's operation to pick the call
 * and the way the other fields are read. Type and Compare rows are sorted first, because those
 * calls are tested on sorted cards. The tests after the table cover the grouping record and the
 * rule for what counts as a card byte.
 */
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstring>
#include <ostream>

#include "ReferenceHand.h"
#include "logic/GameLogic.h"

namespace {

using reference::Card;
using reference::parse;

// The operation also decides what the other fields of a row mean: for Sort the expected number is
// not read, and for Type the second text is not read.
enum class Op {
    Type,     // GetCardType of the sorted cards
    Compare,  // CompareCard(cards, other), and the mirror result the other way round
    Sort,     // SortCardList gives other
    Best,     // TwoOrFiveFromAll of "hole hole | board" gives the type and the output other
};

// Negative, so it cannot be confused with a real count, zero included.
constexpr int kListed = -1;  // count: as many cards as listed

// Rows fill this by position, so a new field belongs at the end with a default, as count has, or
// every row must change.
struct EdgeCase {
    const char* name;
    Op op;
    const char* cards;
    const char* other;
    int expected;
    int count = kListed;  // cards handed over (community count for Best)
};

// Compare rows expect 0 for a tie, 1 when the second hand wins and 2 when the first wins: the
// wheel against six-high gives 1. Type and Best rows expect the codes of reference::typeOf, such
// as 5 for a straight and 10 for a royal flush, with 0 for no type. In a Best row the second text
// has five places, and "--" stands for a place that must hold the zero byte.
const EdgeCase kCases[] = {
    {"wheel is a straight", Op::Type, "Ah 5c 4d 3s 2h", "", 5},
    {"wheel loses to six-high", Op::Compare, "Ah 5c 4d 3s 2h", "6c 5d 4h 3c 2s", 1},
    {"two wheels tie", Op::Compare, "Ah 5c 4d 3s 2h", "As 5d 4c 3h 2c", 0},
    {"suited wheel is a straight flush", Op::Type, "Ah 5h 4h 3h 2h", "", 9},
    {"suited wheel loses to six-high straight flush", Op::Compare, "Ah 5h 4h 3h 2h", "6c 5c 4c 3c 2c", 1},
    {"royal", Op::Type, "Ah Kh Qh Jh Th", "", 10},
    {"royal beats king-high straight flush", Op::Compare, "Ah Kh Qh Jh Th", "Ks Qs Js Ts 9s", 2},
    {"two royals tie", Op::Compare, "Ah Kh Qh Jh Th", "As Ks Qs Js Ts", 0},
    {"ace-high straight", Op::Type, "Ah Kc Qh Jd Th", "", 5},
    {"ace-high straight beats king-high", Op::Compare, "Ah Kc Qh Jd Th", "Kd Qc Js Th 9h", 2},
    {"pair of aces beats pair of kings", Op::Compare, "Ah Ad 7c 5s 2h", "Kh Kd Qc Js 9h", 2},
    {"pair: kickers in order", Op::Compare, "9h 9d Kc 5s 2h", "9s 9c Kd 5h 3h", 1},
    {"two pair: higher pair", Op::Compare, "Kh Kd 2c 2s 3h", "Qh Qd Jc Js Ah", 2},
    {"two pair: lower pair", Op::Compare, "Kh Kd 3c 3s 2h", "Ks Kc 4c 4s Ah", 1},
    {"two pair: kicker", Op::Compare, "Kh Kd 4c 4s 3h", "Ks Kc 4h 4d 2h", 2},
    {"two pair: tie", Op::Compare, "Kh Kd 4c 4s 3h", "Ks Kc 4h 4d 3c", 0},
    {"three: the three", Op::Compare, "3h 3d 3c As Kh", "2h 2d 2c As Kh", 2},
    {"three: first kicker", Op::Compare, "8h 8d 8c Qs Jh", "8h 8d 8c Ks 2h", 1},
    {"three: second kicker", Op::Compare, "8h 8d 8c Ks 3h", "8h 8d 8c Kd 2h", 2},
    {"full house: the three", Op::Compare, "3h 3d 3c 2s 2h", "2c 2d 2h As Ah", 2},
    {"full house: the pair", Op::Compare, "9h 9d 9c Qs Qh", "9h 9d 9c Ks Kh", 1},
    {"four: the four", Op::Compare, "5h 5d 5c 5s 2h", "4h 4d 4c 4s Ah", 2},
    {"four: the kicker", Op::Compare, "7h 7d 7c 7s Kh", "7h 7d 7c 7s Qh", 2},
    {"four: tie", Op::Compare, "7h 7d 7c 7s Kh", "7h 7d 7c 7s Kd", 0},
    {"flush: last card", Op::Compare, "Ah Jh 9h 6h 3h", "Ad Jd 9d 6d 2d", 2},
    {"flush: first card", Op::Compare, "Kh Qh Jh 9h 8h", "Ad 4d 3d 2d 6d", 1},
    {"flush: tie", Op::Compare, "Ah Jh 9h 6h 3h", "Ad Jd 9d 6d 3d", 0},
    {"high card: last card", Op::Compare, "Ah Jc 9h 6d 2h", "Ad Jd 9c 6h 3s", 1},
    {"higher type wins", Op::Compare, "2h 3h 4h 5h 7h", "Ah Ad Ac Ks Kh", 1},
    {"four cards have no type", Op::Type, "Ah Ad Ac As", "", 0},
    {"six cards have no type", Op::Type, "Ah Kh Qh Jh Th 9h", "", 0},
    {"no cards have no type", Op::Type, "", "", 0},
    {"two hands of no type tie", Op::Compare, "Ah Kh Qh Jh", "2c 3d 4h 7s", 0},
    {"equal ranks: higher suit first", Op::Sort, "2c Ah 2s -- Kd 2d", "Ah Kd 2s 2d 2c --", 0},
    {"equal ranks: higher suit first, all four", Op::Sort, "9d 9s 9c 9h", "9s 9h 9d 9c", 0},
    {"before the flop: pocket pair", Op::Best, "7c 7h |", "7c 7h -- -- --", 2},
    {"before the flop: hole cards as given", Op::Best, "2c Ah |", "2c Ah -- -- --", 1},
    {"royal board", Op::Best, "2c 3d | Th Jh Qh Kh Ah", "Ah Kh Qh Jh Th", 10},
    {"flop: the five cards sorted", Op::Best, "Th Kd | Qs Ac Jc", "Ac Kd Qs Jc Th", 5},
    {"turn: wheel with the higher ace", Op::Best, "2s Ad | As 5c 3h 4h", "As 5c 4h 3h 2s", 5},
    {"equal straights: first in sorted order", Op::Best, "8c 8d | 9s Th Jc 7d 2s", "Jc Th 9s 8d 7d", 5},
    {"board plays", Op::Best, "2c 3c | Ks Kh 9d 9c 5s", "Ks Kh 9d 9c 5s", 3},
    {"flush over wheel", Op::Best, "Ah 2h | Kh 7h 5h 3h 4c", "Ah Kh 7h 5h 3h", 6},
    {"one community card makes no hand", Op::Best, "Ah Kh | Qh", "-- -- -- -- --", 0},
    {"two community cards make no hand", Op::Best, "Ah Ad | As 2c", "-- -- -- -- --", 0},
    {"more than five community cards read five", Op::Best, "2c 3d | Th Jh Qh Kh Ah", "Ah Kh Qh Jh Th", 10, 9},
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// EdgeCase; failures then show the row's name instead of raw bytes.
void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << c.name;
}

class GameLogicEdgeCase : public testing::TestWithParam<EdgeCase> {};

// Sorts a parsed copy in place and returns it. Empty text gives an empty vector, so the sort is
// also called with a count of 0.
std::vector<Card> sorted(const char* text) {
    auto cards = parse(text);
    GameLogic::SortCardList(cards.data(), static_cast<int>(cards.size()));
    return cards;
}

TEST_P(GameLogicEdgeCase, Holds) {
    const EdgeCase& c = GetParam();
    switch (c.op) {
        case Op::Type: {
            const auto cards = sorted(c.cards);
            EXPECT_EQ(GameLogic::GetCardType(cards.data(), static_cast<int>(cards.size())), c.expected);
            break;
        }
        case Op::Compare: {
            const auto a = sorted(c.cards);
            const auto b = sorted(c.other);
            // The count comes from the first hand alone, so both hands of a Compare row must list
            // equally many cards.
            const int n = static_cast<int>(a.size());
            EXPECT_EQ(GameLogic::CompareCard(a.data(), b.data(), n), c.expected);
            // Swapping the hands exchanges 1 and 2 and leaves a tie at 0. The expected value is
            // the index here, so it must lie between 0 and 2.
            const int mirrored[] = {0, 2, 1};
            EXPECT_EQ(GameLogic::CompareCard(b.data(), a.data(), n), mirrored[c.expected]);
            break;
        }
        case Op::Sort:
            EXPECT_EQ(sorted(c.cards), parse(c.other));
            break;
        case Op::Best: {
            const std::string text = c.cards;
            const auto bar = text.find('|');
            // A Best row needs its bar even with no board. Without it, find returns npos, npos + 1
            // wraps to 0, and the whole text would be read as the board too.
            const auto hole = parse(text.substr(0, bar));
            const auto board = parse(text.substr(bar + 1));
            // Places the row does not list stay zero, the empty byte. The copy is unchecked, so a
            // row may list at most five community cards.
            std::array<Card, 5> community{};
            std::copy(board.begin(), board.end(), community.begin());
            // An explicit count can exceed the listed cards: the last row lists five and passes 9,
            // and the result must still come from the five places that exist.
            const int m = c.count == kListed ? static_cast<int>(board.size()) : c.count;
            std::array<Card, 5> output;
            // No card of the deck has this byte, so a place the call leaves unwritten fails the
            // comparison, even where the row expects an empty one.
            output.fill(0x7F);
            EXPECT_EQ(GameLogic::TwoOrFiveFromAll(hole.data(), community.data(), m, output.data()),
                      c.expected);
            // Order counts as well as content: the wheel on the turn must come out as As 5c 4h 3h
            // 2s, with the ace in front.
            EXPECT_EQ(std::vector<Card>(output.begin(), output.end()), parse(c.other));
            break;
        }
    }
}

// googletest accepts only letters, digits and underscores in these names, so "two pair: tie"
// becomes "two_pair__tie". Row names must still differ after the replacement.
INSTANTIATE_TEST_SUITE_P(Table, GameLogicEdgeCase, testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name) {
        // isalnum is undefined for negative values, which a plain char may hold, hence the cast.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
});

TEST(GameLogicAnalyse, GroupsFullHouse) {
    const auto cards = sorted("9c Kd 9s Kh 9h");
    tagAnalyseResult r;
    // Filling the record with junk first proves that the call sets every byte itself, counts and
    // unused places included.
    std::memset(&r, 0xAB, sizeof(r));
    GameLogic::AnalysebCardData(cards.data(), 5, r);
    tagAnalyseResult expected{};
    expected.threeCount = 1;
    expected.pairCount = 1;
    expected.threeLogicValue[0] = 9;
    // Kings have the logic value 13. The pair is expected in its own arrays although it sorts
    // ahead of the nines.
    expected.pairLogicValues[0] = 13;
    const auto three = parse("9s 9h 9c");
    const auto pair = parse("Kh Kd");
    std::copy(three.begin(), three.end(), expected.threeCards);
    std::copy(pair.begin(), pair.end(), expected.pairCards);
    EXPECT_EQ(std::memcmp(&r, &expected, sizeof(r)), 0);
}

TEST(GameLogicAnalyse, GroupsNoMoreThanFiveCards) {
    // Three pairs would not fit the record: only the first five cards are grouped.
    const auto cards = sorted("Ah Ad Kh Kd Qh Qd Jc");
    tagAnalyseResult r;
    GameLogic::AnalysebCardData(cards.data(), static_cast<int>(cards.size()), r);
    // The five grouped cards are Ah Ad Kh Kd Qh: two pairs and a single queen of value 12. The
    // second queen and the jack are not counted.
    EXPECT_EQ(r.pairCount, 2);
    EXPECT_EQ(r.singleCount, 1);
    EXPECT_EQ(r.pairLogicValues[1], 13);
    EXPECT_EQ(r.singleLogicValues[0], 12);
    EXPECT_EQ(r.singleCards[0], parse("Qh")[0]);
}

}  // namespace

// Read as signed, 0x80 and 0xFF are negative and so no cards, while 0x7F is 127 and passes
// although no deck holds it. The rule tests the sign, not whether rank and suit exist.
TEST(GameLogicCardByte, IsSignedAndBelowOneIsNoCard) {
    const struct {
        uint8_t byte;
        bool card;
    } cases[] = {{0x00, false}, {0x01, true}, {0x3D, true}, {0x7F, true}, {0x80, false}, {0xFF, false}};
    // Without the int conversion a failure would print the byte as a character.
    for (const auto& c : cases) EXPECT_EQ(GameLogic::isCard(c.byte), c.card) << int(c.byte);
}
