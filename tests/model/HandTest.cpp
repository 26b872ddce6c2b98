/*
 * Checks what a Hand reports about bets, hole cards, the board and the armed auto boxes. Two
 * parameterised tables cover the tip shown for a betting event from the server and for the local
 * player's own raise; plain tests cover the rest. No Hand is shared between tests, so their order
 * does not matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "model/Hand.h"
#include "model/Player.h"

namespace {

// The event and the server's operation are separate inputs: a Bet::RAISE event may carry
// OPERATE_BET, and then the tip is a bet.
struct ShownCase {
    const char* name;
    Bet bet;
    uint32_t chips;     // left behind by the operation
    uint8_t operation;  // as the server names it
    OPERATE_TYPE shown;
};

class HandShownOperation : public ::testing::TestWithParam<ShownCase> {};

// The user, chips and round bet must come through unchanged, and lastBet must give the same tip
// that recordBet returned.
TEST_P(HandShownOperation, NamesTheTipOfABettingEvent) {
    const ShownCase& c = GetParam();
    PDATA_OPERATE operate;
    operate.userId = 7;
    operate.chips = c.chips;
    operate.roundBet = 40;
    operate.operation = c.operation;
    Hand hand;
    const BetShown& shown = hand.recordBet(c.bet, operate);
    EXPECT_EQ(shown.tip, c.shown);
    EXPECT_EQ(shown.userId, 7u);
    EXPECT_EQ(shown.chips, c.chips);
    EXPECT_EQ(shown.roundBet, 40u);
    EXPECT_EQ(hand.lastBet().tip, c.shown);
}

// The stack left behind decides the all-in tip: a call with 900 chips left shows as a call, the
// same call with 0 left as all in.
INSTANTIATE_TEST_SUITE_P(
    Bets, HandShownOperation,
    ::testing::Values(ShownCase{"Check", Bet::CHECK, 900, OPERATE_CHECK, OPERATE_CHECK},
                      ShownCase{"Call", Bet::CALL, 900, OPERATE_CALL, OPERATE_CALL},
                      ShownCase{"CallOfTheWholeStack", Bet::CALL, 0, OPERATE_CALL, OPERATE_ALL_IN},
                      ShownCase{"Raise", Bet::RAISE, 900, OPERATE_RAISE, OPERATE_RAISE},
                      ShownCase{"Bet", Bet::RAISE, 900, OPERATE_BET, OPERATE_BET},
                      ShownCase{"RaiseOfTheWholeStack", Bet::RAISE, 0, OPERATE_RAISE, OPERATE_ALL_IN},
                      ShownCase{"ServersAllIn", Bet::RAISE, 0, OPERATE_ALL_IN, OPERATE_ALL_IN},
                      ShownCase{"Fold", Bet::FOLD, 900, OPERATE_FOLD, OPERATE_FOLD}),
    [](const auto& info) { return std::string(info.param.name); });

struct RaiseCase {
    const char* name;
    uint32_t amount;
    uint32_t roundBet;
    uint32_t toCall;
    OPERATE_TYPE shown;
};

class HandRaiseShown : public ::testing::TestWithParam<RaiseCase> {};

// With a stack of 500, an amount of 500 is all in. A smaller one is a bet only while both the
// player's round bet and the amount to call are 0.
TEST_P(HandRaiseShown, NamesTheLocalPlayersOwnRaise) {
    const RaiseCase& c = GetParam();
    Player local;
    local.chips = 500;
    local.roundBet = c.roundBet;
    EXPECT_EQ(Hand::raiseShown(c.amount, local, c.toCall), c.shown);
}

// In the blind case nothing is left to call, but the 20 already put in make the 100 a raise rather
// than a bet.
INSTANTIATE_TEST_SUITE_P(Raises, HandRaiseShown,
                         ::testing::Values(RaiseCase{"IntoAnOpenRound", 100, 0, 0, OPERATE_BET},
                                           RaiseCase{"OverABet", 100, 0, 40, OPERATE_RAISE},
                                           RaiseCase{"OverItsOwnBlind", 100, 20, 0, OPERATE_RAISE},
                                           RaiseCase{"TheWholeStack", 500, 0, 0, OPERATE_ALL_IN}),
                         [](const auto& info) { return std::string(info.param.name); });

// The two answers are not opposites. One card beside an empty byte gives false for both, and so do
// 0x0E and 0x4F, which are neither empty nor faces; 0xFF counts as no card, like 0.
TEST(Hand, HoldsCardsOnlyWithTwoFaces) {
    const struct {
        uint8_t first, second;
        bool holds, none;
    } cases[] = {{0x11, 0x2D, true, false},
                 {0x11, 0, false, false},
                 {0, 0, false, true},
                 {0x0E, 0x4F, false, false},
                 {0xFF, 0xFF, false, true}};
    for (const auto& c : cases) {
        // Puts both bytes into one number, so 0x11 and 0x2D show as 4397.
        SCOPED_TRACE(c.first * 256 + c.second);
        Hand hand;
        hand.setHoleCards(c.first, c.second);
        EXPECT_EQ(hand.holdsCards(), c.holds);
        EXPECT_EQ(hand.holdsNoCard(), c.none);
    }
}

TEST(Hand, RunOutFollowsTheBoardUpToTheFifthPlace) {
    Hand hand;
    const uint8_t flop[] = {0x11, 0x12, 0x13};
    const uint8_t runOut[] = {0x21, 0x22, 0x23};
    hand.putOnBoard(0, flop, 3);
    // The flop fills places 0 to 2, so the run-out starts at 3. Its third card finds no place and
    // must be dropped without raising the count above 5.
    hand.runOut(runOut, 3);
    const uint8_t expected[] = {0x11, 0x12, 0x13, 0x21, 0x22};
    EXPECT_TRUE(std::equal(expected, expected + 5, hand.board()));
    EXPECT_EQ(hand.boardCount(), 5);
    hand.clearCards();
    EXPECT_EQ(hand.boardCount(), 0);
}

TEST(Hand, ARaiseDisarmsCheckAndCallButNotFold) {
    Hand hand;
    for (AutoBox box : {AutoBox::FOLD, AutoBox::CHECK, AutoBox::CALL}) hand.arm(box, true);
    hand.raised();
    EXPECT_TRUE(hand.isArmed(AutoBox::FOLD));
    EXPECT_FALSE(hand.isArmed(AutoBox::CHECK));
    EXPECT_FALSE(hand.isArmed(AutoBox::CALL));
    // Fold is still armed here, so this shows that disarmAll clears what raised leaves alone.
    hand.disarmAll();
    EXPECT_FALSE(hand.isArmed(AutoBox::FOLD));
}

}  // namespace
