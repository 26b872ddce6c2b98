/*
 * Checks how the chips put in by each seat are cut into pots and how those pots are paid out. Each
 * test turns a short seat list into a nine-entry stake table, hands it to PotDivider::build or
 * PotDivider::award, and compares exact chip counts. The tests share only the stakes helper and no
 * state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "server/PotDivider.h"

using srv::PotDivider;
using srv::Stake;

namespace {

struct Seat {
    uint32_t putIn;
    bool contending;
    uint32_t score;
};

// The position in the list becomes the seat number, and seats not listed stay value-initialised.
// The list may hold at most nine entries, the size of the array.
std::array<Stake, 9> stakes(std::initializer_list<Seat> seats) {
    std::array<Stake, 9> s = {};
    size_t i = 0;
    for (const Seat& seat : seats) s[i++] = {seat.putIn, seat.contending, seat.score};
    return s;
}

}  // namespace

TEST(PotDivider, ThreeAllInsOfDifferentSizesMakeThreeSidePots) {
    // Seats 0..2 are all in for 100, 300 and 600; seat 3 covers with 1000; seat 4 folded 50.
    auto s = stakes({{100, true, 0}, {300, true, 0}, {600, true, 0}, {1000, true, 0}, {50, false, 0}});
    std::vector<srv::Pot> pots = PotDivider::build(s);
    ASSERT_EQ(pots.size(), 4u);
    EXPECT_EQ(pots[0].amount, 450u);  // 4 x 100 + 50 folded
    // Bit i stands for seat i. Seat 4 folded, so its 50 chips count in the amount but its bit
    // stays clear.
    EXPECT_EQ(pots[0].eligible, 0b1111);
    EXPECT_EQ(pots[1].amount, 600u);  // 3 x 200
    EXPECT_EQ(pots[1].eligible, 0b1110);
    EXPECT_EQ(pots[2].amount, 600u);  // 2 x 300
    EXPECT_EQ(pots[2].eligible, 0b1100);
    EXPECT_EQ(pots[3].amount, 400u);  // the uncalled rest goes back to seat 3
    EXPECT_EQ(pots[3].eligible, 0b1000);
}

TEST(PotDivider, EachPotGoesToTheBestHandEligibleForIt) {
    struct Case {
        const char* what;
        std::array<uint32_t, 4> scores;
        std::array<uint32_t, 5> won;
    } cases[] = {
        {"shortest all-in best", {9, 5, 3, 1}, {450, 600, 600, 400, 0}},
        {"middle all-in best", {1, 9, 5, 3}, {0, 1050, 600, 400, 0}},
        {"covering stack best", {5, 4, 3, 9}, {0, 0, 0, 2050, 0}},
        {"first two split", {7, 7, 3, 1}, {225, 825, 600, 400, 0}},
    };
    for (const Case& c : cases) {
        auto s = stakes({{100, true, c.scores[0]},
                         {300, true, c.scores[1]},
                         {600, true, c.scores[2]},
                         {1000, true, c.scores[3]},
                         {50, false, 0}});
        // Every row shares out the same 2050 chips. With the middle all-in best, seat 1 takes 450
        // + 600 = 1050, then seats 2 and 3 take the pots it cannot win. In the split, seats 0 and
        // 1 get 225 each and seat 1 adds the 600.
        std::array<uint32_t, 9> won = PotDivider::award(s, 0);
        for (int seat = 0; seat < 5; ++seat) EXPECT_EQ(won[seat], c.won[seat]) << c.what << " seat " << seat;
    }
}

TEST(PotDivider, OddChipsGoToTheFirstWinnersLeftOfTheDealer) {
    auto s = stakes({{33, true, 5}, {33, true, 5}, {34, false, 0}});
    // 100 chips split two ways is even; make it odd with a folded 35.
    s[2].putIn = 35;
    // The pot is 33 + 33 + 35 = 101, so each winner gets 50 and one chip is left. The second
    // argument is the first seat considered for it, that seat included.
    auto fromSeat1 = PotDivider::award(s, 1);
    EXPECT_EQ(fromSeat1[1], 51u);
    EXPECT_EQ(fromSeat1[0], 50u);
    auto fromSeat0 = PotDivider::award(s, 0);
    EXPECT_EQ(fromSeat0[0], 51u);
    EXPECT_EQ(fromSeat0[1], 50u);
}
