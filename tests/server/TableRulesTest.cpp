/*
 * Plays whole hands through the table engine and checks the rules: pots, raises, time limits,
 * pauses, seats, buy-ins, who sees which message and how many users are remembered. A test sets
 * the table's options, seats users in a harness, lets its clock run until a hand starts, then acts
 * for the player whose turn it is. Outcomes are read from the messages each user received and from
 * the engine's chips, wealth and state. Blinds are 5 and 10, and the first dealer is the lowest
 * taken seat, which fixes who acts first. Tests that replace the log writer put it back before
 * they end, since the writer is shared by all tables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <tuple>

#include "server/ServerLog.h"
#include "tests/server/Cards.h"
#include "tests/server/EngineHarness.h"

using srv::TableEngine;

namespace {

// A deck for a hand dealt to the given seats (listed from the dealer's left) with their hole
// cards, then burn, flop, burn, turn, burn, river.
std::vector<uint8_t> deckFor(const std::vector<std::string>& holesFromDealersLeft, const std::string& board) {
    // Each entry must hold two cards and the board five, because they are read by index below.
    std::vector<std::vector<uint8_t>> holes;
    for (const auto& h : holesFromDealersLeft) holes.push_back(cards(h));
    std::vector<uint8_t> order;
    // One card to each seat per round, as at a real table: "Kd Qd" and "As 7c" give Kd, As, Qd,
    // 7c.
    for (int round = 0; round < 2; ++round) {
        for (const auto& h : holes) order.push_back(h[round]);
    }
    std::vector<uint8_t> b = cards(board);
    // The zeros are the burnt cards. They take a place in the deck, so without them the board
    // would shift.
    order.insert(order.end(), {0, b[0], b[1], b[2], 0, b[3], 0, b[4]});
    return order;
}

// A hand is dealt only after some time with enough players, so this runs the clock and tells
// whether the hand came.
bool handStarted(EngineHarness& t) {
    return t.advanceUntil([&] { return t.engine.handInProgress(); });
}

// Also holds before the first deal, so it says something only after handStarted.
bool handEnded(EngineHarness& t) {
    return t.advanceUntil([&] { return !t.engine.handInProgress(); });
}

}  // namespace

// The stacks make layers: 4 * 100 = 400 for everyone, 3 * 200 = 600 without seat 0, 2 * 300 = 600
// between seats 2 and 3, and 400 nobody could match, which goes back to seat 3. With the main pot
// split, seats 0 and 1 get 200 each and seat 1 adds the first side pot: 800.
TEST(TableRules, ThreeAllInsOfDifferentSizesShareTheSidePots) {
    // Seats 0..3 hold 100, 300, 600 and 1000; everyone is all in before the flop. Seat 0 deals,
    // so the cards go to seats 1, 2, 3, 0. Board 2c 7d 9h Js 3s pairs nobody.
    struct Case {
        const char* what;
        std::array<const char*, 4> holes;  // by seat
        std::array<uint32_t, 4> chipsAfter;
    } cases[] = {
        {"shortest stack best", {"As Ah", "Ks Kh", "Qs Qh", "4s 4h"}, {400, 600, 600, 400}},
        {"covering stack best", {"4s 4h", "Ks Kh", "Qs Qh", "As Ah"}, {0, 0, 0, 2000}},
        {"second stack best", {"Ks Kh", "As Ah", "4s 4h", "Qs Qh"}, {0, 1000, 0, 1000}},
        {"main pot split", {"Ad Ac", "As Ah", "Qs Qh", "4s 4h"}, {200, 800, 600, 400}},
    };
    for (const Case& c : cases) {
        EngineHarness t;
        const uint32_t buyIns[] = {100, 300, 600, 1000};
        // User ids are the seat plus 1, which is why results below are looked up with userId - 1.
        for (uint8_t s = 0; s < 4; ++s) t.seat(s + 1, s, buyIns[s]);
        t.engine.stackNextDeck(deckFor({c.holes[1], c.holes[2], c.holes[3], c.holes[0]}, "2c 7d 9h Js 3s"));
        ASSERT_TRUE(handStarted(t)) << c.what;
        // Seats 1 and 2 post the blinds, so seat 3 speaks first.
        ASSERT_EQ(t.engine.toAct(), 4u) << c.what;
        // The largest stack goes in first, so each call after it is for less than the full amount
        // and takes the caller's whole stack.
        EXPECT_TRUE(t.act(4, PCMD_RAISE, 1000));
        EXPECT_TRUE(t.act(1, PCMD_CALL));
        EXPECT_TRUE(t.act(2, PCMD_CALL));
        EXPECT_TRUE(t.act(3, PCMD_CALL));
        ASSERT_TRUE(handEnded(t)) << c.what;
        for (uint32_t s = 0; s < 4; ++s)
            EXPECT_EQ(t.engine.chipsOf(s + 1), c.chipsAfter[s]) << c.what << " seat " << s;

        auto ends = t.received(1, PCMD_GAME_END);
        ASSERT_EQ(ends.size(), 1u);
        const PDATA_GAMERESULT& r = ends[0].gameResult;
        EXPECT_EQ(r.runOutCount, 5) << "every board card is a run-out card";
        EXPECT_EQ(r.itemCount, 4);
        // The total includes the 400 nobody called: 100 + 300 + 600 + 1000.
        EXPECT_EQ(ends[0].pot.total, 2000u);
        EXPECT_EQ(ends[0].pot.carriedByte, 4) << "main pot, two side pots and the uncalled rest";
        for (int i = 0; i < r.itemCount; ++i) {
            const PDATA_RESULT_ITEM& it = r.items[i];
            // The items are matched by user, not by position, as they need not come in seat order.
            EXPECT_EQ(it.chipsAfter, c.chipsAfter[it.userId - 1]) << c.what;
            EXPECT_EQ(it.putIn, buyIns[it.userId - 1]) << c.what;
            // The first two characters of "As Ah" are the first hole card.
            EXPECT_EQ(it.holeCards[0], card(std::string(c.holes[it.userId - 1]).substr(0, 2))) << "shown";
        }
    }
}

// A raise request gives the chips added now, not the total reached: seat 1 adding 105 to its blind
// of 5 stands at 110.
TEST(TableRules, MinimumRaiseIsTheCallPlusTheLastRaise) {
    // Three stacks of 1000, blinds 5/10: seat 0 deals and opens, seat 1 (small blind) re-raises.
    struct Case {
        uint32_t open;        // chips seat 0 puts in
        uint32_t reRaiseMin;  // smallest re-raise for seat 1, which has 5 in
        uint32_t thirdMin;    // smallest raise for seat 2 after seat 1's minimum re-raise
    } cases[] = {
        {20, 25, 30},     // raise by 10 to 20: 15 to call + 10, then 20 to call + 10
        {60, 105, 150},   // raise by 50 to 60: 55 to call + 50, then 100 to call + 50
        {100, 185, 270},  // raise by 90 to 100: 95 to call + 90, then 180 to call + 90
    };
    for (const Case& c : cases) {
        EngineHarness t;
        for (uint8_t s = 0; s < 3; ++s) t.seat(s + 1, s, 1000);
        ASSERT_TRUE(handStarted(t));
        // With three players the dealer is also the first to act before the flop.
        ASSERT_EQ(t.engine.toAct(), 1u);
        // The refusal must leave the turn with user 1, who opens properly next. The log is cleared
        // after it, so that only the real raise is counted.
        EXPECT_FALSE(t.act(1, PCMD_RAISE, 19)) << "below twice the big blind";
        t.clearLog();
        ASSERT_TRUE(t.act(1, PCMD_RAISE, c.open));
        // User 2 is next, so the message announcing the raise already carries the limits for its
        // answer.
        auto raise = t.received(2, PCMD_RAISE);
        ASSERT_EQ(raise.size(), 1u);
        EXPECT_EQ(raise[0].action.nextUserId, 2u);
        EXPECT_EQ(raise[0].action.minRaise, c.reRaiseMin) << "open " << c.open;
        EXPECT_EQ(raise[0].action.callAmount, c.open - 5);
        EXPECT_EQ(raise[0].action.lastOperate.operation, OPERATE_RAISE);
        // Seat 0 had no blind in, so its bet on this street equals the chips it just added.
        EXPECT_EQ(raise[0].action.lastOperate.roundBet, c.open);

        // One chip below the smallest raise is refused and the exact amount is taken, which pins
        // the limit from both sides.
        EXPECT_FALSE(t.act(2, PCMD_RAISE, c.reRaiseMin - 1)) << "open " << c.open;
        t.clearLog();
        ASSERT_TRUE(t.act(2, PCMD_RAISE, c.reRaiseMin));
        // Now the limits are for user 3, who has the big blind of 10 in.
        raise = t.received(3, PCMD_RAISE);
        ASSERT_EQ(raise.size(), 1u);
        EXPECT_EQ(raise[0].action.minRaise, c.thirdMin) << "open " << c.open;
    }
}

// The range of a raise ends at the stack. With 21 chips it runs from 20 to 21, so a slider is
// left. With 20 or fewer there is nothing to slide over and allIn is set; at 10 even the call
// takes the whole stack, so both raise limits are 0.
TEST(TableRules, TheSliderIsTheAllInWhenAFullRaiseIsOpenAndAnAllInButtonOnlyWhenNot) {
    // Seat 0 deals and speaks first facing the big blind of 10: a full raise adds 20.
    struct Case {
        uint32_t chips;
        uint8_t allIn;
        uint32_t callAmount, minRaise, maxRaise;
    } cases[] = {
        {1000, 0, 10, 20, 1000},                       // the slider runs from a full raise to the whole stack
        {21, 0, 10, 20, 21},     {20, 1, 10, 20, 20},  // the whole stack is just a full raise: all-in or call
        {15, 1, 10, 15, 15},                           // more than the call, less than a full raise
        {10, 1, 10, 0, 0},                             // the call takes everything
    };
    for (const Case& c : cases) {
        srv::TableSettings settings = EngineHarness::quietTable();
        // Lets the stacks of 10 to 21 chips sit down, far below the usual smallest buy-in of 100.
        settings.minBuyIn = 1;
        EngineHarness t(settings);
        t.seat(1, 0, c.chips);
        t.seat(2, 1, 1000);
        t.seat(3, 2, 1000);
        ASSERT_TRUE(handStarted(t));
        // User 1 acts first, so its choices come with the deal and no other message is needed.
        auto deals = t.received(1, PCMD_GAME_START);
        ASSERT_EQ(deals.size(), 1u);
        const PDATA_ACTION& a = deals[0].deal.action;
        ASSERT_EQ(a.nextUserId, 1u) << c.chips << " chips";
        EXPECT_EQ(a.allIn, c.allIn) << c.chips << " chips";
        EXPECT_EQ(a.callAmount, c.callAmount) << c.chips << " chips";
        EXPECT_EQ(a.minRaise, c.minRaise) << c.chips << " chips";
        EXPECT_EQ(a.maxRaise, c.maxRaise) << c.chips << " chips";
    }
}

TEST(TableRules, ShortAllInDoesNotReopenTheBetting) {
    // Seat 0 deals and raises to 30; seat 1 calls; seat 2, the big blind, has only 45 and goes
    // all in: 15 over 30 is less than the raise of 20, so the others may only call or fold.
    srv::TableSettings s = EngineHarness::quietTable();
    // The usual smallest buy-in of 100 would refuse the 45 chips of seat 2.
    s.minBuyIn = 40;
    EngineHarness t(s);
    t.seat(1, 0, 1000);
    t.seat(2, 1, 1000);
    t.seat(3, 2, 45);
    ASSERT_TRUE(handStarted(t));
    ASSERT_TRUE(t.act(1, PCMD_RAISE, 30));
    ASSERT_TRUE(t.act(2, PCMD_CALL));
    t.clearLog();
    // The big blind has 10 of its 45 in already, so 35 is all it has left.
    ASSERT_TRUE(t.act(3, PCMD_RAISE, 35));
    auto allIn = t.received(1, PCMD_RAISE);
    ASSERT_EQ(allIn.size(), 1u);
    // The message keeps the raise type; the operation inside tells that it was an all-in.
    EXPECT_EQ(allIn[0].action.lastOperate.operation, OPERATE_ALL_IN);
    EXPECT_EQ(allIn[0].action.nextUserId, 1u);
    // 45 against the 30 user 1 has in.
    EXPECT_EQ(allIn[0].action.callAmount, 15u);
    EXPECT_EQ(allIn[0].action.canCall, 1);
    EXPECT_EQ(allIn[0].action.allIn, 0) << "no raise offered";
    EXPECT_EQ(allIn[0].action.maxRaise, 0u);
    // The rule is enforced on the request too, not just left out of the offer, and it holds for
    // the raiser and for the caller alike.
    EXPECT_FALSE(t.act(1, PCMD_RAISE, 100));
    EXPECT_TRUE(t.act(1, PCMD_CALL));
    EXPECT_FALSE(t.act(2, PCMD_RAISE, 100));
    EXPECT_TRUE(t.act(2, PCMD_CALL));
    // Both calls close the betting although user 3 raised last, so the flop must follow.
    EXPECT_TRUE(t.advanceUntil([&] { return !t.received(1, PCMD_FLOP).empty(); }, 5));
}

// The clock is checked on both sides of the limit: 4.5 s past the think time nothing has happened,
// 5.5 s past it the engine has acted for the player. It checks where that is free and folds where
// a bet is open.
TEST(TableRules, ThinkTimeRunsOutIntoCheckOrFold) {
    // Heads-up: seat 0 deals, posts the small blind and acts first.
    struct Case {
        const char* what;
        bool smallBlindCalls;  // the big blind then may check
        uint32_t timedOutUser;
        uint32_t type;
        uint8_t operation;
    } cases[] = {
        {"facing the big blind", false, 1, PCMD_FOLD, OPERATE_FOLD},
        {"big blind's option", true, 2, PCMD_CHECK, OPERATE_CHECK},
    };
    for (const Case& c : cases) {
        EngineHarness t;
        t.seat(1, 0, 1000);
        t.seat(2, 1, 1000);
        ASSERT_TRUE(handStarted(t));
        // The call brings both to 10, so user 2 has nothing to pay and its time must run out into
        // a check.
        if (c.smallBlindCalls) {
            ASSERT_TRUE(t.act(1, PCMD_CALL));
        }
        ASSERT_EQ(t.engine.toAct(), c.timedOutUser);
        t.clearLog();
        // The think time plus the client's 5-second grace.
        t.advance(t.settings.thinkTime + 4.5);
        EXPECT_EQ(t.engine.toAct(), c.timedOutUser) << c.what << ": still thinking";
        EXPECT_TRUE(t.received(1, c.type).empty()) << c.what;
        // Now 5.5 s past the think time, beyond the grace.
        t.advance(1);
        // The event has the same type as the player's own action would have; its operation names
        // the user whose time ran out.
        auto events = t.received(1, c.type);
        ASSERT_EQ(events.size(), 1u) << c.what;
        EXPECT_EQ(events[0].action.lastOperate.userId, c.timedOutUser);
        EXPECT_EQ(events[0].action.lastOperate.operation, c.operation);
    }
}

// The owner sends 2 to pause and 1 to resume. The state shown to clients goes 1, 3 while the hand
// is finished, 2 once paused, and back to 1.
TEST(TableRules, PauseRequestedDuringAHandTakesEffectAtItsEnd) {
    EngineHarness t;  // user 1 owns the table
    t.seat(1, 0, 1000);
    t.seat(2, 1, 1000);
    ASSERT_TRUE(handStarted(t));
    auto pause = [&](uint8_t status) {
        return t.request(1, PCMD_RESET_GAME_STATUS, [&](CPMessage& m) { m.statusReq = {5, 1, status, {}}; });
    };
    EXPECT_FALSE(t.request(2, PCMD_RESET_GAME_STATUS, [&](CPMessage& m) {
        m.statusReq = {5, 2, 2, {}};
    })) << "only the owner pauses";
    t.clearLog();
    ASSERT_TRUE(pause(2));
    // Read as user 2, since everyone at the table must learn of the pause, not just the owner.
    auto status = t.received(2, PCMD_RESET_GAME_STATUS);
    ASSERT_EQ(status.size(), 1u);
    EXPECT_EQ(status[0].gameStatus.gameState, 3) << "pause requested";
    EXPECT_TRUE(t.engine.handInProgress()) << "the hand goes on";

    t.clearLog();
    // Heads-up one fold ends the hand, and the waiting pause takes effect with it.
    ASSERT_TRUE(t.act(1, PCMD_FOLD));
    ASSERT_TRUE(handEnded(t));
    status = t.received(2, PCMD_RESET_GAME_STATUS);
    ASSERT_EQ(status.size(), 1u);
    EXPECT_EQ(status[0].gameStatus.gameState, 2) << "paused once the hand ended";
    // Far longer than the wait before a new deal, so a hand would have come if the pause did not
    // hold.
    t.advance(120);
    EXPECT_EQ(t.engine.handsPlayed(), 1u) << "no hand while paused";
    EXPECT_EQ(t.engine.snapshotFor(2).room.gameState, 2);

    t.clearLog();
    ASSERT_TRUE(pause(1));
    status = t.received(2, PCMD_RESET_GAME_STATUS);
    ASSERT_EQ(status.size(), 1u);
    EXPECT_EQ(status[0].gameStatus.gameState, 1) << "resumed";
    // Resuming is enough: nobody has to sit down or start the table again.
    EXPECT_TRUE(handStarted(t));
    EXPECT_EQ(t.engine.handsPlayed(), 2u);
}

// Being short of wealth is not a refused request: the engine accepts it and answers the sender
// with result 1, takes nothing and tells nobody else. The doubled price counts for the limit: item
// 8 at 4950 costs exactly 9900 and passes, at 4951 it costs 9902 and does not.
TEST(TableRules, ItemsCostTheSendersWealthAndAreRefusedWhenShort) {
    // Both players keep 10000 - 100 = 9900 after buying in.
    struct Case {
        uint32_t price;
        int32_t itemId;
        uint8_t result;
        uint32_t wealthAfter;
        bool targetSeesIt;
    } cases[] = {
        {10, 3, 0, 9890, true}, {10, 9, 0, 9880, true},  // the last two items cost twice
        {9900, 0, 0, 0, true},  {9901, 7, 1, 9900, false}, {4950, 8, 0, 0, true}, {4951, 8, 1, 9900, false},
    };
    for (const Case& c : cases) {
        srv::TableSettings s = EngineHarness::quietTable();
        s.itemPrice = c.price;
        // No hand is dealt, so the two players just sit there while the item is sent.
        s.autoStart = false;
        EngineHarness t(s);
        t.seat(1, 0, 100);
        t.seat(2, 1, 100);
        t.clearLog();
        ASSERT_TRUE(t.request(1, PCMD_PROPERTY, [&](CPMessage& m) {
            m.propertyReq.roomId = 5;
            m.propertyReq.fromUserId = 1;
            m.propertyReq.toUserId = 2;
            m.propertyReq.fromSeat = 0;
            m.propertyReq.toSeat = 1;
            m.propertyReq.itemId = c.itemId;
        }));
        // Wealth pays for items; the 100 chips on the table are not touched.
        EXPECT_EQ(t.engine.wealthOf(1), c.wealthAfter) << c.price;
        auto mine = t.received(1, PCMD_PROPERTY);
        ASSERT_EQ(mine.size(), 1u);
        EXPECT_EQ(mine[0].property.result, c.result) << c.price;
        EXPECT_EQ(mine[0].property.fromWealth, c.wealthAfter);
        // The request's item number is signed and the answer's is not, hence the cast.
        EXPECT_EQ(mine[0].property.itemId, uint32_t(c.itemId));
        EXPECT_EQ(t.received(2, PCMD_PROPERTY).size(), c.targetSeesIt ? 1u : 0u) << c.price;
    }
}

// Each delay adds 20 seconds to the player's time: 35, 55, 75. The third leaves 25 of wealth,
// which cannot pay the next 50, so the fourth answers result 1 with 0 seconds and takes nothing.
TEST(TableRules, TimeBankDelayIsFreeOnceThenCosts) {
    srv::TableSettings s = EngineHarness::quietTable();
    s.wealth = 1125;  // 1000 at the table leaves 125: the first delay is free, then 50 each
    s.delayPrice = 50;
    EngineHarness t(s);
    t.seat(1, 0, 1000);
    t.seat(2, 1, 1000);
    ASSERT_TRUE(handStarted(t));
    // Buys one delay for user 1 and returns the answer. The request counts as accepted even when
    // the wealth is short; the result field tells the difference.
    auto delay = [&] {
        t.clearLog();
        EXPECT_TRUE(t.request(1, PCMD_DELAY, [&](CPMessage& m) {
            m.delayReq.roomId = 5;
            m.delayReq.userId = 1;
            m.delayReq.seat = 0;
        }));
        auto d = t.received(1, PCMD_DELAY);
        EXPECT_EQ(d.size(), 1u);
        return d.empty() ? PDATA_DELAY{} : d[0].delay;
    };
    struct Step {
        uint8_t result;
        uint32_t seconds;
        uint32_t wealth;
    } steps[] = {{0, 35, 125}, {0, 55, 75}, {0, 75, 25}, {1, 0, 25}};
    for (const Step& step : steps) {
        PDATA_DELAY d = delay();
        EXPECT_EQ(d.result, step.result);
        EXPECT_EQ(d.seconds, step.seconds);
        EXPECT_EQ(t.engine.wealthOf(1), step.wealth);
    }
    // Asking out of turn is refused outright, unlike a delay the player cannot pay for.
    EXPECT_FALSE(t.request(2, PCMD_DELAY, [&](CPMessage& m) {
        m.delayReq.roomId = 5;
        m.delayReq.userId = 2;
        m.delayReq.seat = 1;
    })) << "only the player to act";
    // 79 s is still inside the 75 bought plus the 5 s grace.
    t.advance(75 + 4);
    EXPECT_EQ(t.engine.toAct(), 1u) << "the bought time holds";
}

// Everybody gets the same deal message except for the hole cards, which are 0 for whoever does not
// hold them.
TEST(TableRules, EachClientSeesOnlyItsOwnHoleCards) {
    EngineHarness t;
    t.seat(1, 0, 1000);
    t.seat(2, 1, 1000);
    t.enter(3);  // a spectator
    // Seat 1 is on the dealer's left, so user 2 gets Kd Qd and user 1 gets As 7c.
    t.engine.stackNextDeck(deckFor({"Kd Qd", "As 7c"}, "2c 7d 9h Js 3s"));
    ASSERT_TRUE(handStarted(t));
    // Reads the deal as one user saw it, or an empty one when there is not exactly a message to
    // read.
    auto deal = [&](uint32_t user) {
        auto m = t.received(user, PCMD_GAME_START);
        EXPECT_EQ(m.size(), 1u);
        return m.empty() ? PDATA_DEAL{} : m[0].deal;
    };
    EXPECT_EQ(deal(1).holeCards[0], card("As"));
    EXPECT_EQ(deal(1).holeCards[1], card("7c"));
    EXPECT_EQ(deal(2).holeCards[0], card("Kd"));
    EXPECT_EQ(deal(3).holeCards[0], 0);
    EXPECT_EQ(deal(3).holeCards[1], 0);
    EXPECT_EQ(deal(3).dealerSeat, 0);
    EXPECT_EQ(deal(3).smallBlindSeat, 0) << "heads-up the dealer posts the small blind";
    EXPECT_EQ(deal(3).bigBlindSeat, 1);
    EXPECT_EQ(deal(3).action.nextUserId, 1u);

    // A snapshot in the middle of the hand keeps the same rule.
    EXPECT_EQ(t.engine.snapshotFor(2).hand.holeCards[0], card("Kd"));
    // The spectator must not learn cards by asking for the table again.
    EXPECT_EQ(t.engine.snapshotFor(3).hand.holeCards[0], 0);
    CPMessage snap = t.engine.snapshotFor(3);
    EXPECT_EQ(snap.room.gameState, 1);
    EXPECT_EQ(snap.room.playerCount, 2);
    // Nothing but the blinds has happened: two operations, and 5 + 10 = 15 in the pot.
    EXPECT_EQ(snap.hand.operateCount, 2);
    EXPECT_EQ(snap.hand.action.nextUserId, 1u);
    EXPECT_EQ(snap.hand.pot.total, 15u);
}

// The seats have gaps, so the roles must pass over empty chairs and wrap from seat 7 back to seat
// 1; the fourth hand repeats the first.
TEST(TableRules, DealerAndBlindsMoveRoundTheTable) {
    EngineHarness t;
    // Here the user id equals the seat.
    for (uint8_t s : {1, 4, 7}) t.seat(s, s, 1000);
    const uint8_t expected[][3] = {{1, 4, 7}, {4, 7, 1}, {7, 1, 4}, {1, 4, 7}};
    for (const auto& e : expected) {
        // Keeps the deals of earlier hands out of the count.
        t.clearLog();
        ASSERT_TRUE(handStarted(t));
        auto deal = t.received(1, PCMD_GAME_START);
        ASSERT_EQ(deal.size(), 1u);
        EXPECT_EQ(deal[0].deal.dealerSeat, e[0]);
        EXPECT_EQ(deal[0].deal.smallBlindSeat, e[1]);
        EXPECT_EQ(deal[0].deal.bigBlindSeat, e[2]);
        EXPECT_EQ(deal[0].deal.smallBlind, 5u);
        // Everyone folds to the big blind.
        while (t.engine.handInProgress() && t.engine.toAct() != 0) t.act(t.engine.toAct(), PCMD_FOLD);
        // After the folds one player is left, but the hand still needs time to reach its result.
        ASSERT_TRUE(handEnded(t));
    }
}

// Each case breaks one rule and expects its own log line, so a request refused for the wrong
// reason fails the test. All cases run against the same hand, which works because a refusal
// changes nothing.
TEST(TableRules, RequestsThatDoNotMatchTheSenderAreRefusedAndLogged) {
    EngineHarness t;
    t.seat(1, 0, 1000);
    t.seat(2, 1, 1000);
    ASSERT_TRUE(handStarted(t));
    ASSERT_EQ(t.engine.toAct(), 1u);
    struct Case {
        const char* what;
        uint32_t sender;
        uint32_t type;
        // The fields are user, room, amount and seat.
        PCMD_ACTION body;
        const char* logged;
    } cases[] = {
        {"another user", 1, PCMD_FOLD, {2, 5, 0, 1, {}}, "names another user"},
        {"another room", 1, PCMD_FOLD, {1, 6, 0, 0, {}}, "names another room"},
        {"a seat not its own", 1, PCMD_FOLD, {1, 5, 0, 1, {}}, "names a seat not its own"},
        {"out of turn", 2, PCMD_FOLD, {2, 5, 0, 1, {}}, "not its turn"},
        {"unknown type", 1, 23, {1, 5, 0, 0, {}}, "type not handled"},
        {"stranger", 9, PCMD_FOLD, {9, 5, 0, 0, {}}, "sender is not in the room"},
        {"check facing a bet", 1, PCMD_CHECK, {1, 5, 0, 0, {}}, "cannot check facing a bet"},
    };
    for (const Case& c : cases) {
        std::string line;
        // The writer refers to a local of this round, so it is taken away again before the round
        // ends.
        srv::ServerLog::setWriter([&](const std::string& l) { line = l; });
        t.clearLog();
        EXPECT_FALSE(t.request(c.sender, c.type, [&](CPMessage& m) { m.actionReq = c.body; })) << c.what;
        srv::ServerLog::setWriter(nullptr);
        EXPECT_NE(line.find(c.logged), std::string::npos) << c.what << ": " << line;
        // The sender, when it is in the room, gets the table as it is; nobody else hears of it.
        const size_t answers = c.sender == 9 ? 0 : 1;
        // The log holds messages to all users: one in total and one to the sender means that
        // nobody else got any.
        EXPECT_EQ(t.log.size(), answers) << c.what;
        EXPECT_EQ(t.received(c.sender, PCMD_ENTER_ROOM).size(), answers) << c.what;
        EXPECT_EQ(t.engine.toAct(), 1u) << c.what;
    }
}

// A seat is taken in two steps: reserve it, then buy in before the time is up. A failed or late
// buy-in frees the seat, so the test reserves it again before each new try.
TEST(TableRules, SeatReservationRunsOutAndBuyInsAreChecked) {
    srv::TableSettings s = EngineHarness::quietTable();
    // Below the table's largest buy-in of 2000, so it is the wealth that stops the 1600.
    s.wealth = 1500;
    EngineHarness t(s);
    t.enter(1);
    t.enter(2);
    // Returns the answer's code, here 1 for reserved and 0 for failed, or 255 when no answer came.
    auto occupy = [&](uint32_t user, uint8_t seat) {
        t.clearLog();
        t.request(user, PCMD_OCCUPY, [&](CPMessage& m) { m.seatReq = {user, 5, seat, {}}; });
        auto r = t.received(user, PCMD_OCCUPY);
        return r.empty() ? 255 : r[0].occupy.result;
    };
    // The seats are 0 to 8.
    EXPECT_EQ(occupy(1, 9), 0) << "no such seat";
    EXPECT_EQ(occupy(1, 3), 1);
    EXPECT_EQ(t.received(2, PCMD_OCCUPY).size(), 1u) << "others see the reservation";
    EXPECT_EQ(occupy(2, 3), 0) << "seat taken";
    EXPECT_TRUE(t.received(1, PCMD_OCCUPY).empty()) << "a failure goes to the sender only";

    auto sit = [&](uint32_t amount) {
        return t.request(1, PCMD_SIT_DOWN, [&](CPMessage& m) { m.sitReq = {1, 5, amount, 3, {}}; });
    };
    EXPECT_FALSE(sit(1600)) << "more than the wealth";
    EXPECT_EQ(t.engine.seatOf(1), TableEngine::kNoSeat) << "a failed buy-in gives the seat back";
    EXPECT_EQ(occupy(1, 3), 1);
    t.clearLog();
    // Just past the time allowed for buying in.
    t.advance(s.buyInSeconds + 0.5);
    auto cancel = t.received(2, PCMD_CANCEL_OCCUPY);
    ASSERT_EQ(cancel.size(), 1u) << "the reservation runs out";
    EXPECT_EQ(cancel[0].occupy.userId, 1u);
    EXPECT_EQ(t.engine.seatOf(1), TableEngine::kNoSeat);

    EXPECT_EQ(occupy(1, 3), 1);
    // The whole wealth may be used, down to 0.
    EXPECT_TRUE(sit(1500));
    EXPECT_EQ(t.engine.chipsOf(1), 1500u);
    EXPECT_EQ(t.engine.wealthOf(1), 0u);
    EXPECT_EQ(t.received(2, PCMD_SIT_DOWN).size(), 1u);
}

// Both ways out must give up a seat that was reserved but not bought into.
TEST(TableRules, QuittingOrTheTableEndingFreesAReservedSeat) {
    srv::TableSettings s = EngineHarness::quietTable();
    s.duration = 30;
    s.buyInSeconds = 3600;  // the reservations outlive the table
    EngineHarness t(s);
    t.enter(1);
    t.enter(2);
    // Tells whether the request was accepted, not whether the seat was given; that is read from
    // the answer.
    auto occupy = [&](uint32_t user, uint8_t seat) {
        return t.request(user, PCMD_OCCUPY, [&](CPMessage& m) { m.seatReq = {user, 5, seat, {}}; });
    };
    ASSERT_TRUE(occupy(1, 4));
    ASSERT_TRUE(t.request(1, PCMD_QUIT, [&](CPMessage& m) { m.sitReq = {1, 5, 0, 4, {}}; }));
    EXPECT_EQ(t.engine.seatOf(1), TableEngine::kNoSeat);
    EXPECT_EQ(t.received(2, PCMD_QUIT).size(), 1u);
    t.clearLog();
    ASSERT_TRUE(occupy(2, 4));
    // User 2 asks for the very seat user 1 had, which shows that it was really freed.
    EXPECT_EQ(t.received(2, PCMD_OCCUPY)[0].occupy.result, 1) << "the quitter's seat is free";

    ASSERT_TRUE(t.advanceUntil([&] { return t.engine.tableState() == 2; }, 200));
    EXPECT_EQ(t.engine.seatOf(2), TableEngine::kNoSeat);
    // A reservation shows in the player list as well, so it must be gone from there too.
    EXPECT_EQ(t.engine.snapshotFor(2).room.playerCount, 0);
    EXPECT_TRUE(t.received(2, PCMD_CANCEL_OCCUPY).empty()) << "the table's end says it all";
}

// Nobody acts, so hands end by think time running out, and the last one may go on past the 30 s.
// The wait is therefore much longer than the duration.
TEST(TableRules, TheTableEndsWhenItsTimeRunsOut) {
    srv::TableSettings s = EngineHarness::quietTable();
    s.duration = 30;
    EngineHarness t(s);
    t.seat(1, 0, 1000);
    t.seat(2, 1, 1000);
    ASSERT_TRUE(t.advanceUntil([&] { return t.engine.tableState() == 2; }, 200));
    EXPECT_FALSE(t.engine.handInProgress());
    EXPECT_EQ(t.received(1, PCMD_TABLE_END).size(), 1u);
    EXPECT_EQ(t.engine.snapshotFor(1).room.tableState, 2);
    // The remaining time stops at 0; it is unsigned and must not wrap.
    EXPECT_EQ(t.engine.snapshotFor(1).room.remainingTime, 0u);
}

// Runs the same table twice with seed 7 and once with seed 8, and compares every message sent,
// byte by byte and in order.
TEST(Bots, PlayTheSameWayForTheSameSeed) {
    auto run = [](uint32_t seed) {
        srv::TableSettings s = EngineHarness::quietTable();
        s.bots = 5;
        s.seed = seed;
        s.ownerId = 0;
        // A fresh engine for each run, so the seed is all that can differ.
        EngineHarness t(s);
        t.enter(1);
        t.advance(0);
        // 400 steps of half a second make 200 s of table time.
        for (int i = 0; i < 400; ++i) t.advance(0.5);
        std::vector<std::vector<uint8_t>> plains;
        for (const auto& o : t.log) plains.push_back(o.plain);
        uint32_t chips = 0;
        for (uint32_t id : t.engine.botIds()) chips += t.engine.chipsOf(id);
        return std::make_tuple(plains, t.engine.handsPlayed(), chips);
    };
    auto a = run(7);
    auto b = run(7);
    auto c = run(8);
    // Without real play the comparison would hold for two nearly empty logs, so hands and chips
    // are checked first.
    EXPECT_GE(std::get<1>(a), 5u) << "hands played";
    EXPECT_GT(std::get<2>(a), 0u) << "chips at the table";
    EXPECT_EQ(std::get<0>(a), std::get<0>(b)) << "the same messages for the same seed";
    // Another seed must change something, or the seed would have no effect on the bots.
    EXPECT_NE(std::get<0>(a), std::get<0>(c));
}

TEST(TableRules, CallingNothingChecks) {
    EngineHarness t;
    t.seat(1, 0, 1000);
    t.seat(2, 1, 1000);
    ASSERT_TRUE(handStarted(t));
    // Brings user 1 to 10, level with the big blind.
    ASSERT_TRUE(t.act(1, PCMD_CALL));
    t.clearLog();
    ASSERT_TRUE(t.act(2, PCMD_CALL)) << "the big blind has nothing to call";
    // The engine turns the call into a check, and the others see it as one in both the type and
    // the operation.
    auto check = t.received(1, PCMD_CHECK);
    ASSERT_EQ(check.size(), 1u);
    EXPECT_EQ(check[0].action.lastOperate.operation, OPERATE_CHECK);
    // Just the big blind of 10 has left the stack.
    EXPECT_EQ(t.engine.chipsOf(2), 990u);
}

TEST(TableRules, BetweenHandsTheTableLooksAsItsClientsSawIt) {
    // Clients keep the hand's statuses and game state until the next deal; so does the server,
    // so that a snapshot between hands rebuilds the same table.
    EngineHarness t;
    t.seat(1, 0, 1000);
    t.seat(2, 1, 1000);
    // Looks up the status shown for a seat, or 0 when nobody is there. The 0 is unsigned because
    // both returns of the lambda must have the same type.
    auto statusAt = [&](uint8_t seat) {
        CPMessage snap = t.engine.snapshotFor(1);
        for (int i = 0; i < snap.room.playerCount; ++i) {
            if (snap.room.players[i].seat == seat) return snap.room.players[i].status;
        }
        return 0u;
    };
    // 0 holds until the first deal; after it the state stays 1, even between hands.
    EXPECT_EQ(t.engine.snapshotFor(1).room.gameState, 0) << "no hand yet";
    ASSERT_TRUE(handStarted(t));
    ASSERT_TRUE(t.act(1, PCMD_FOLD));
    ASSERT_TRUE(handEnded(t));
    EXPECT_EQ(t.engine.snapshotFor(1).room.gameState, 1);
    // Seat 0 folded and the hand is over, yet its status stays until the next deal.
    EXPECT_EQ(statusAt(0), uint32_t(TableEngine::kPlaying));
    t.seat(3, 2, 1000);
    EXPECT_EQ(statusAt(2), uint32_t(TableEngine::kSeated)) << "sat down after the hand";
    ASSERT_TRUE(handStarted(t));
    // The new deal brings the late player in.
    EXPECT_EQ(statusAt(2), uint32_t(TableEngine::kPlaying));
}

// User 1 has 995 after its small blind. The pot of 5 + 10 makes it 1010, which stays as chips when
// it stands up, or joins the 9000 of wealth when it quits: 10010.
TEST(TableRules, ThePlayerLeftInAHandKeepsItsPotWhenLeavingBeforeTheResult) {
    // Heads-up: user 2 stands up, which folds its big blind; user 1 has won the 15 chips in the
    // pot and leaves as well before the result comes.
    struct Case {
        const char* what;
        uint32_t type;
        uint32_t chips, wealth;  // user 1's after the hand
    } cases[] = {
        {"stands up", PCMD_STAND_UP, 1010, 9000},
        {"quits", PCMD_QUIT, 0, 10010},
    };
    for (const Case& c : cases) {
        EngineHarness t;
        t.seat(1, 0, 1000);
        t.seat(2, 1, 1000);
        ASSERT_TRUE(handStarted(t));
        ASSERT_TRUE(t.request(2, PCMD_STAND_UP, [&](CPMessage& m) { m.sitReq = {2, 5, 0, 1, {}}; }));
        // The request must be accepted although the pot has not been paid yet.
        ASSERT_TRUE(t.request(1, c.type, [&](CPMessage& m) { m.sitReq = {1, 5, 0, 0, {}}; })) << c.what;
        ASSERT_TRUE(handEnded(t)) << c.what;
        EXPECT_EQ(t.engine.chipsOf(1), c.chips) << c.what;
        EXPECT_EQ(t.engine.wealthOf(1), c.wealth) << c.what;
        // User 2 lost the big blind of 10 and keeps the rest.
        EXPECT_EQ(t.engine.chipsOf(2), 990u) << c.what;
        // User 2 has no seat any more but is still in the room, so the result reaches it.
        auto ends = t.received(2, PCMD_GAME_END);
        ASSERT_EQ(ends.size(), 1u) << c.what;
        EXPECT_EQ(ends[0].pot.total, 15u) << c.what;
    }
}

TEST(TableRules, AHandInProgressWhenTheTimeRunsOutIsPlayedToItsEnd) {
    srv::TableSettings s = EngineHarness::quietTable();
    s.duration = 10;  // the first hand is dealt at 2 s and nobody acts before 22 s
    EngineHarness t(s);
    t.seat(1, 0, 1000);
    t.seat(2, 1, 1000);
    ASSERT_TRUE(handStarted(t));
    // 2 s to the deal plus 12 makes 14 s: past the duration of 10, before the first player's time
    // is up.
    t.advance(12);
    EXPECT_TRUE(t.engine.handInProgress());
    EXPECT_EQ(t.engine.tableState(), 1) << "the table waits for the hand";
    EXPECT_EQ(t.engine.snapshotFor(1).room.remainingTime, 0u);
    ASSERT_TRUE(t.act(1, PCMD_CALL));
    // User 2 adds 20 to its 10. User 1 then folds and loses the 10 it had in, which gives user 2
    // its 1010.
    ASSERT_TRUE(t.act(2, PCMD_RAISE, 20));
    ASSERT_TRUE(t.act(1, PCMD_FOLD));
    t.advance(1);
    EXPECT_EQ(t.engine.tableState(), 2);
    EXPECT_EQ(t.engine.handsPlayed(), 1u);
    // Collects the two closing messages in the order they came. Comparing the whole list also
    // shows that each was sent once and the result came first.
    std::vector<uint32_t> types;
    for (const CPMessage& m : t.received(1)) {
        if (m.cmdHeader.type == PCMD_GAME_END || m.cmdHeader.type == PCMD_TABLE_END)
            types.push_back(m.cmdHeader.type);
    }
    EXPECT_EQ(types, (std::vector<uint32_t>{PCMD_GAME_END, PCMD_TABLE_END}));
    EXPECT_EQ(t.engine.chipsOf(2), 1010u);
    // Long enough for another deal if the ended table still dealt.
    t.advance(60);
    EXPECT_EQ(t.engine.handsPlayed(), 1u) << "no hand after the end";
}

// The table holds 4096 users here. A new one beyond that is turned away, while a known one needs
// no new place.
TEST(TableRules, ATableRemembersABoundedNumberOfUsers) {
    srv::ServerLog::setWriter([](const std::string&) {});
    EngineHarness t;
    for (uint32_t user = 1; user <= 4096; ++user) {
        t.enter(user);
        // Thousands of entries would otherwise pile up in the log.
        t.clearLog();
    }
    // Sends the request directly, so that the test sees whether the engine took it.
    auto enters = [&](uint32_t user) {
        return t.request(user, PCMD_ENTER_ROOM, [&](CPMessage& m) {
            m.enterReq.userId = user;
            m.enterReq.roomId = 5;
        });
    };
    EXPECT_FALSE(enters(4097)) << "a new user beyond the bound";
    // Someone outside the room gets no answer at all, not even a refusal.
    EXPECT_TRUE(t.log.empty());
    EXPECT_TRUE(enters(17)) << "a known user comes back";
    EXPECT_EQ(t.received(17, PCMD_ENTER_ROOM).size(), 1u);
    srv::ServerLog::setWriter(nullptr);
}

TEST(TableRules, UsersWhoLeaveWithoutASeatAreForgotten) {
    srv::ServerLog::setWriter([](const std::string&) {});
    srv::TableSettings s = EngineHarness::quietTable();
    // A small bound makes the table fill up after three users.
    s.maxUsers = 3;
    EngineHarness t(s);
    // Fresh ids entering and leaving again and again leave no trace.
    for (uint32_t user = 100; user < 1100; ++user) {
        t.enter(user);
        // These users have no seat and never bought in, so nothing about them needs keeping.
        t.engine.leaveAudience(user);
        t.clearLog();
    }
    // 1000 users passed through a table of 3, so one that stayed would show here.
    EXPECT_EQ(t.engine.userCount(), 0u);

    // Users who bought in keep their standing after leaving, until room is needed: then the one
    // gone longest is forgotten first.
    t.seat(1, 0, 1000);
    ASSERT_TRUE(t.request(1, PCMD_QUIT, [&](CPMessage& m) { m.sitReq = {1, 5, 0, 0, {}}; }));
    // Puts user 1's leaving clearly before user 2's, as the order decides who is forgotten.
    t.advance(1);
    t.seat(2, 0, 1000);
    // Leaves without giving up the seat, so the chips at the table must keep user 2 in memory.
    t.engine.leaveAudience(2);
    t.enter(3);
    // Users 1, 2 and 3 fill the table, although just one of them is present.
    EXPECT_EQ(t.engine.userCount(), 3u);
    EXPECT_EQ(t.engine.chipsOf(2), 1000u) << "user 2 is gone but still seated";
    t.enter(4);
    EXPECT_EQ(t.engine.userCount(), 3u);
    // Its wealth was back at 10000 after cashing out, so 0 shows that the table no longer knows
    // it.
    EXPECT_EQ(t.engine.wealthOf(1), 0u) << "user 1, gone longest, is forgotten";
    EXPECT_EQ(t.engine.chipsOf(2), 1000u) << "a seated user is never forgotten";
    EXPECT_EQ(t.received(4, PCMD_ENTER_ROOM).size(), 1u);
    // User 2 is seated, users 3 and 4 are present, so nobody can be dropped for user 5.
    EXPECT_FALSE(t.engine.makeRoomFor(5)) << "everybody left holds a seat or is present";
    srv::ServerLog::setWriter(nullptr);
}

// Quitting frees the seat at once, but the hand still needs the player's entry to settle the pots.
// The place becomes free when the hand is over.
TEST(TableRules, AUserWhoQuitDuringAHandIsKeptUntilItsEnd) {
    srv::ServerLog::setWriter([](const std::string&) {});
    srv::TableSettings s = EngineHarness::quietTable();
    s.maxUsers = 3;
    EngineHarness t(s);
    t.seat(1, 0, 1000);
    t.seat(2, 1, 1000);
    t.seat(3, 2, 1000);
    ASSERT_TRUE(handStarted(t));
    ASSERT_TRUE(t.request(3, PCMD_QUIT, [&](CPMessage& m) { m.sitReq = {3, 5, 0, 2, {}}; }));
    EXPECT_FALSE(t.engine.makeRoomFor(4)) << "user 3 still has cards in the hand";
    // Nobody acts, so the hand ends through the think time.
    ASSERT_TRUE(handEnded(t));
    EXPECT_TRUE(t.engine.makeRoomFor(4));
    t.enter(4);
    EXPECT_EQ(t.received(4, PCMD_ENTER_ROOM).size(), 1u);
    // User 4 took the place of user 3, so the count stays at the bound.
    EXPECT_EQ(t.engine.userCount(), 3u);
    srv::ServerLog::setWriter(nullptr);
}

// The result carries the board cards still to come when betting stops: 5 before the flop, 2 after
// it, 1 after the turn, none after the river. They are not announced as streets of their own.
TEST(TableRules, CardsNobodyCanBetOnComeWithTheResult) {
    // Heads-up, both check or call up to the street where the first to act goes all in.
    struct Case {
        int street;  // 0 before the flop, 1 flop, 2 turn, 3 river
        int8_t runOutCount;
    } cases[] = {{0, 5}, {1, 2}, {2, 1}, {3, 0}};
    for (const Case& c : cases) {
        EngineHarness t;
        t.seat(1, 0, 1000);
        t.seat(2, 1, 1000);
        ASSERT_TRUE(handStarted(t));
        uint32_t first = 1, second = 2;  // the dealer acts first before the flop only
        // For a later street the betting before the flop has to be closed first; from then on user
        // 2 speaks first.
        if (c.street > 0) {
            ASSERT_TRUE(t.act(1, PCMD_CALL));
            ASSERT_TRUE(t.act(2, PCMD_CHECK));
            first = 2;
            second = 1;
        }
        for (int street = 1; street <= c.street; ++street) {
            ASSERT_TRUE(t.advanceUntil([&] { return t.engine.toAct() == 2; }, 5)) << c.street;
            // Stops at the chosen street with user 2 to act, who goes all in instead of checking.
            if (street == c.street) break;
            ASSERT_TRUE(t.act(2, PCMD_CHECK));
            ASSERT_TRUE(t.act(1, PCMD_CHECK));
        }
        // The blind has left 995 or 990 behind, so asking for 1000 is more than the stack and
        // counts as all of it.
        ASSERT_TRUE(t.act(first, PCMD_RAISE, 1000)) << "everything in";
        ASSERT_TRUE(t.act(second, PCMD_CALL));
        ASSERT_TRUE(handEnded(t)) << c.street;
        auto ends = t.received(1, PCMD_GAME_END);
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(ends[0].gameResult.runOutCount, c.runOutCount) << c.street;
        // Counts the streets that were announced one by one: none for an all-in before the flop,
        // three for one on the river.
        const size_t streets = t.received(1, PCMD_FLOP).size() + t.received(1, PCMD_TURN).size() +
                               t.received(1, PCMD_RIVER).size();
        EXPECT_EQ(streets, size_t(c.street)) << "streets dealt before the result";
        EXPECT_EQ(t.engine.chipsOf(1) + t.engine.chipsOf(2), 2000u);
    }
}

// Two seated players would normally get a hand after a moment. With autoStart off the table waits
// for its owner, user 1.
TEST(TableRules, OnlyTheOwnerStartsTheTable) {
    srv::TableSettings s = EngineHarness::quietTable();
    s.autoStart = false;
    EngineHarness t(s);
    t.seat(1, 0, 1000);
    t.seat(2, 1, 1000);
    auto start = [&](uint32_t user) {
        return t.request(user, PCMD_TABLE_START, [&](CPMessage& m) { m.tableReq = {user, 5}; });
    };
    t.advance(60);
    EXPECT_EQ(t.engine.tableState(), 0);
    EXPECT_EQ(t.engine.handsPlayed(), 0u) << "no hand before the start";
    t.clearLog();
    EXPECT_FALSE(start(2));
    // Every message in the log must be the snapshot that went back to user 2.
    EXPECT_EQ(t.log.size(), t.received(2, PCMD_ENTER_ROOM).size()) << "only the sender hears of it";
    EXPECT_EQ(t.engine.tableState(), 0);
    EXPECT_TRUE(start(1));
    EXPECT_EQ(t.engine.tableState(), 1);
    EXPECT_EQ(t.received(2, PCMD_TABLE_START).size(), 1u);
    EXPECT_FALSE(start(1)) << "started already";
    EXPECT_TRUE(handStarted(t));
    // The time counts from the start, not from when the players sat down: the 60 s of waiting cost
    // nothing and the first deal comes 2 s in.
    EXPECT_EQ(t.engine.snapshotFor(2).room.remainingTime, s.duration - 2);
}

TEST(TableRules, RefusedBuyInsAndTopUpsAnswerWithTheirFailure) {
    srv::TableSettings s = EngineHarness::quietTable();
    s.wealth = 1500;
    EngineHarness t(s);
    t.enter(1);
    // Asks for seat 3 and tells whether user 1 now holds it.
    auto reserve = [&] {
        t.request(1, PCMD_OCCUPY, [&](CPMessage& m) { m.seatReq = {1, 5, 3, {}}; });
        return t.engine.seatOf(1) == 3;
    };
    // The answer to a refused sit-down: the occupy failure whose notice fits, to the sender.
    auto sit = [&](uint32_t amount) -> int {
        // Returns -1 for an accepted buy-in, else the code of the single answer, or 255 when there
        // was not exactly one.
        t.clearLog();
        if (t.request(1, PCMD_SIT_DOWN, [&](CPMessage& m) { m.sitReq = {1, 5, amount, 3, {}}; })) return -1;
        auto r = t.received(1, PCMD_OCCUPY);
        return r.size() == 1 ? r[0].occupy.result : 255;
    };
    // Code 2 is too little wealth, 3 is above the table's largest, 0 is any other failure. 2500
    // exceeds both the wealth of 1500 and the limit of 2000, and the limit decides the answer.
    struct Case {
        const char* what;
        uint32_t amount;
        int result;
    } reservations[] = {{"more than the wealth", 1600, 2},
                        {"above the table's largest", 2500, 3},
                        {"below the smallest", 50, 0}};
    for (const Case& c : reservations) {
        // Each refusal gives the seat back, so every case reserves it again.
        ASSERT_TRUE(reserve()) << c.what;
        EXPECT_EQ(sit(c.amount), c.result) << c.what;
        EXPECT_EQ(t.engine.seatOf(1), TableEngine::kNoSeat) << c.what << ": the seat is given back";
        EXPECT_EQ(t.engine.wealthOf(1), 1500u) << c.what;
    }

    ASSERT_TRUE(reserve());
    // The smallest buy-in, which leaves 1400 of wealth for the top-ups below.
    ASSERT_EQ(sit(100), -1);
    // A top-up while the chips are not below the smallest buy-in, and one beyond the wealth.
    const Case topUps[] = {{"chips not short", 100, 3}, {"wealth short", 1450, 2}};
    // 1450 is more than the 1400 left, so it answers 2. 100 could be paid, but a stack of 100 is
    // not below the smallest buy-in, so it answers 3.
    for (const Case& c : topUps) {
        EXPECT_EQ(sit(c.amount), c.result) << c.what;
        EXPECT_EQ(t.engine.seatOf(1), 3) << c.what << ": a refused top-up keeps the seat";
        EXPECT_EQ(t.engine.chipsOf(1), 100u) << c.what;
    }
}

// A blind in the pot must not make room for a larger top-up. User 1 has 95 behind, so 2000 - 95 =
// 1905 looks possible, but with the 5 put in it would reach 2005.
TEST(TableRules, ATopUpDuringAHandCountsTheChipsAlreadyPutIn) {
    EngineHarness t;
    t.seat(1, 0, 100);
    t.seat(2, 1, 1000);
    ASSERT_TRUE(handStarted(t));
    const uint32_t behind = t.engine.chipsOf(1);
    ASSERT_LT(behind, 100u) << "a blind is posted";
    auto topUp = [&](uint32_t amount) {
        return t.request(1, PCMD_SIT_DOWN, [&](CPMessage& m) { m.sitReq = {1, 5, amount, 0, {}}; });
    };
    // The stack is the 100 bought in: 1901 would make it 2001, above the largest buy-in.
    EXPECT_FALSE(topUp(2000 - behind)) << "fills the chips behind alone to the largest";
    // One chip too many and then the exact limit: 1900 + 100 = 2000.
    EXPECT_FALSE(topUp(1901));
    EXPECT_TRUE(topUp(1900));
    ASSERT_TRUE(t.act(t.engine.toAct(), PCMD_FOLD));
    ASSERT_TRUE(handEnded(t));
    // 95 left after the fold plus 1900 makes 1995, so the bound leaves room for the lost blind.
    EXPECT_GE(t.engine.chipsOf(1), 1900u) << "the top-up arrives when the hand ends";
}

// Plays one short hand while collecting the log, then looks for the lines that let a reader follow
// it: each request with its details and the chips won and lost.
TEST(TableRules, TheLogTellsEveryAcceptedRequestAndTheChipsEachHandMoved) {
    EngineHarness t;
    std::vector<std::string> lines;
    srv::ServerLog::setWriter([&](const std::string& l) { lines.push_back(l); });
    t.seat(1, 0, 1000);
    t.seat(2, 1, 1000);
    // The outcome is kept and asserted after the writer is reset. An ASSERT before that would
    // leave the test with a writer that still refers to lines.
    const bool started = handStarted(t);
    const uint32_t first = t.engine.toAct();
    const uint32_t second = first == 1 ? 2 : 1;
    t.act(first, PCMD_RAISE, 40);
    t.act(second, PCMD_FOLD);
    const bool ended = handEnded(t);
    srv::ServerLog::setWriter(nullptr);
    ASSERT_TRUE(started && ended);

    // Finds the text anywhere in any line, so the tests do not depend on what stands before it.
    auto logged = [&](const std::string& text) {
        return std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
                   return l.find(text) != std::string::npos;
               }) != lines.end();
    };
    EXPECT_TRUE(logged("room 5: accepted type 2 from user 1: seat 0"));
    EXPECT_TRUE(logged("room 5: accepted type 4 from user 2: seat 1, buy-in 1000, fee 0"));
    EXPECT_TRUE(logged("accepted type 14 from user " + std::to_string(first) + ": raise 40"));
    EXPECT_TRUE(logged("accepted type 15 from user " + std::to_string(second) + ": fold"));
    // Heads-up the dealer posts the small blind and acts first: it wins the big blind.
    const uint32_t winnerChips = t.engine.chipsOf(first);
    const uint32_t loserChips = t.engine.chipsOf(second);
    EXPECT_EQ(winnerChips + loserChips, 2000u);
    // The difference is signed so that a loss could not wrap. Here it is 10, the big blind the
    // second player folded.
    const int64_t moved = int64_t(winnerChips) - 1000;
    EXPECT_TRUE(logged("room 5: hand 1 result: ")) << lines.back();
    EXPECT_TRUE(logged("user " + std::to_string(first) + " +" + std::to_string(moved) + " chips " +
                       std::to_string(winnerChips)));
    // The loser's line shows the same amount with a minus sign.
    EXPECT_TRUE(logged("user " + std::to_string(second) + " -" + std::to_string(moved) + " chips " +
                       std::to_string(loserChips)));
}

// Passive bots are for hands that reach the end in a predictable way, so a single raise or fold in
// the whole run fails the test.
TEST(Bots, PassiveBotsOnlyCheckOrCallAndTheHandPauseIsKept) {
    srv::TableSettings s = EngineHarness::quietTable();
    s.bots = 3;
    // No thinking time, so the run is spent on streets and on the pauses between hands.
    s.botSeconds = 0;
    s.botPassive = 1;
    s.handPause = 2;
    EngineHarness t(s);
    t.enter(1);
    // 40 steps of half a second make 20 s, enough for at least four hands with 2 s between them.
    for (int step = 0; step < 40; ++step) t.advance(0.5);
    EXPECT_GE(t.engine.handsPlayed(), 4u) << "a hand, its streets and 2 s between hands";
    // Both kinds must occur, or the two checks below would also pass at a table where no bot acts.
    EXPECT_FALSE(t.received(1, PCMD_CHECK).empty());
    EXPECT_FALSE(t.received(1, PCMD_CALL).empty());
    EXPECT_TRUE(t.received(1, PCMD_RAISE).empty());
    EXPECT_TRUE(t.received(1, PCMD_FOLD).empty());
}
