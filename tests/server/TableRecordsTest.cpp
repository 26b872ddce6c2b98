/*
 * Checks what the table engine keeps beside the betting itself: the record of the last hand, the
 * live ranking, the owner's buy-in bounds, chips against wealth, emotions and the counts on a
 * player card. Each test builds its own harness, brings users in, sends requests as one of them
 * and reads the replies from the harness log or the state from the engine. Three tests start from
 * the same fixed hand, so their expected numbers all come from user 1 winning 10 chips from user
 * 2. The log grows until it is cleared, so a test clears it before counting the messages one
 * request causes.
 */
#include <gtest/gtest.h>

#include "tests/server/Cards.h"
#include "tests/server/EngineHarness.h"

using srv::TableEngine;

namespace {

// Heads-up hand played to the showdown: seat 0 (user 1) deals and calls, both check down.
// User 1 holds As Ad against Kd Qd on 2c 7d 9h Js 3s and wins the 10 chips user 2 put in.
void playShowdown(EngineHarness& t) {
    // Seat order decides the roles: seat 0 deals the first hand, so user 2 in seat 1 is the big
    // blind and gets the first card.
    t.seat(1, 0, 1000);
    t.seat(2, 1, 1000);
    t.enter(3);  // a spectator
    // Cards go out one at a time from the dealer's left: Kd to user 2, As to user 1, then Qd and
    // Ad. Each 0 is the card burnt before the flop, the turn and the river.
    t.engine.stackNextDeck({card("Kd"), card("As"), card("Qd"), card("Ad"), 0, card("2c"), card("7d"),
                            card("9h"), 0, card("Js"), 0, card("3s")});
    // ASSERT macros need a function that returns void. A failure leaves this helper, not the test
    // that called it.
    ASSERT_TRUE(t.advanceUntil([&] { return t.engine.handInProgress(); }));
    // User 1 has the small blind of 5 in, so the call adds 5 and both stand at 10.
    ASSERT_TRUE(t.act(1, PCMD_CALL));
    ASSERT_TRUE(t.act(2, PCMD_CHECK));
    // After the flop the order turns round and user 2 speaks first. A new street needs time to
    // pass, so each round waits for user 2's turn before it checks.
    for (int street = 0; street < 3; ++street) {
        ASSERT_TRUE(t.advanceUntil([&] { return t.engine.toAct() == 2; }, 5)) << street;
        ASSERT_TRUE(t.act(2, PCMD_CHECK));
        ASSERT_TRUE(t.act(1, PCMD_CHECK));
    }
    // The last check does not finish the hand at once; the result comes after some more time.
    ASSERT_TRUE(t.advanceUntil([&] { return !t.engine.handInProgress(); }, 5));
}

}  // namespace

TEST(TableRecords, ThePreviousHandCanBeShownAndKept) {
    EngineHarness t;
    playShowdown(t);
    auto end = t.received(3, PCMD_GAME_END);
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0].gameResult.runOutCount, 0) << "the board came street by street";
    // User 1 gets back its own 10 and wins user 2's 10: 990 + 20 = 1010.
    EXPECT_EQ(t.engine.chipsOf(1), 1010u);

    // Asks for the record as the given user and returns the answer. The lambda returns a value, so
    // it cannot use ASSERT; without an answer it gives an empty record instead of reading r[0].
    auto ask = [&](uint32_t user) {
        t.clearLog();
        EXPECT_TRUE(t.request(user, PCMD_PRE_RECORD, [&](CPMessage& m) { m.recordReq = {5, user, 0, 0}; }));
        auto r = t.received(user, PCMD_PRE_RECORD);
        EXPECT_EQ(r.size(), 1u);
        return r.empty() ? PDATA_PRE_RECORD{} : r[0].preRecord;
    };
    PDATA_PRE_RECORD r = ask(2);
    EXPECT_EQ(r.recordCount, 1u);
    EXPECT_EQ(r.recordIndex, 1u);
    EXPECT_EQ(r.collected, 0);
    // A hard stop, because both items are read below.
    ASSERT_EQ(r.itemCount, 2);
    // Items run from the dealer's left: user 2 first.
    EXPECT_EQ(r.items[0].userId, 2u);
    EXPECT_EQ(r.items[0].result, -10);
    EXPECT_EQ(r.items[0].cardType, 1) << "king high";
    EXPECT_EQ(r.items[1].userId, 1u);
    EXPECT_EQ(r.items[1].result, 10);
    EXPECT_EQ(r.items[1].cardType, 2) << "a pair";
    EXPECT_EQ(r.items[1].bestCards[0], card("As"));
    EXPECT_EQ(r.items[1].bestCards[1], card("Ad"));
    EXPECT_EQ(r.items[1].cardMarks[0], 2) << "a hole card that plays is highlighted";
    // User 2's best five are K Q J 9 7, so its second hole card, the queen, plays too.
    EXPECT_EQ(r.items[0].cardMarks[1], 2);

    // Keeps a record for user 2 and returns the result code: 0 for kept, 1 for an unknown record,
    // 255 when no answer came.
    auto collect = [&](uint32_t recordId) {
        t.clearLog();
        t.request(2, PCMD_COLLECT_RECORD, [&](CPMessage& m) { m.recordReq = {5, 2, recordId, 0}; });
        auto c = t.received(2, PCMD_COLLECT_RECORD);
        return c.empty() ? 255 : c[0].collect.result;
    };
    // The unknown id goes first, so the mark checked below can come from the second call alone.
    EXPECT_EQ(collect(r.recordId + 1), 1) << "no such record";
    EXPECT_EQ(collect(r.recordId), 0);
    EXPECT_EQ(ask(2).collected, 1);
    EXPECT_EQ(ask(1).collected, 0) << "kept per user";
}

// The ranking runs from the best result down: user 1 with +10, then user 2 with -10. The spectator
// is listed as a watcher and takes no place in it.
TEST(TableRecords, LiveStatusRanksBuyInsAndListsSpectators) {
    EngineHarness t;
    playShowdown(t);
    t.clearLog();
    // Seat 100 is what a user without a seat sends.
    ASSERT_TRUE(t.request(3, PCMD_LIVE_STATUS, [&](CPMessage& m) { m.liveReq = {5, 3, 100, {}}; }));
    auto s = t.received(3, PCMD_LIVE_STATUS);
    ASSERT_EQ(s.size(), 1u);
    const PDATA_LIVE_STATUS& l = s[0].liveStatus;
    ASSERT_EQ(l.rankCount, 2);
    EXPECT_EQ(l.ranks[0].userId, 1u);
    EXPECT_EQ(l.ranks[0].result, 10);
    EXPECT_EQ(l.ranks[0].buyIn, 1000u);
    EXPECT_EQ(l.ranks[0].seat, 0);
    EXPECT_EQ(l.ranks[1].result, -10);
    ASSERT_EQ(l.watcherCount, 1);
    EXPECT_EQ(l.watchers[0].userId, 3u);
}

TEST(TableRecords, OwnerBoundsTheBuyInMultiple) {
    // The bounds are multiples of the base limits: 2 and 3 give 2 * 100 = 200 and 3 * 2000 = 6000.
    // A lower bound of 0 leaves the smallest buy-in at 100. The case that is not a number matters
    // because such a value makes every ordered comparison false, so a plain range test could let
    // it through.
    struct Case {
        const char* what;
        uint32_t sender;
        bool control;
        double lo, hi;
        bool accepted;
        uint32_t minBuyIn, maxBuyIn;  // the room's limits afterwards (base 100 and 2000)
    } cases[] = {
        {"both bounds", 1, true, 2, 3, true, 200, 6000},
        {"upper bound only", 1, true, 0, 4, true, 100, 8000},
        {"half", 1, true, 0.5, 0.5, true, 50, 1000},
        {"below the range", 1, true, 0.25, 2, false, 100, 2000},
        {"crossed", 1, true, 3, 2, false, 100, 2000},
        {"not a number", 1, true, std::nan(""), 2, false, 100, 2000},
        {"not the owner", 2, true, 2, 3, false, 100, 2000},
        {"control off", 1, false, 2, 3, false, 100, 2000},
    };
    for (const Case& c : cases) {
        srv::TableSettings s = EngineHarness::quietTable();
        s.bringInControl = c.control;
        s.autoStart = false;
        // An accepted request changes the room's limits, so each case needs a fresh engine to
        // start from 100 and 2000.
        EngineHarness t(s);
        t.enter(1);
        t.enter(2);
        t.clearLog();
        bool ok = t.request(c.sender, PCMD_UPDATE_BRING_IN_TIMES, [&](CPMessage& m) {
            m.bringInReq.roomId = 5;
            m.bringInReq.userId = c.sender;
            m.bringInReq.bringInTimesMin = c.lo;
            m.bringInReq.bringInTimesMax = c.hi;
        });
        EXPECT_EQ(ok, c.accepted) << c.what;
        // The limits are read after refused requests too: a refusal must leave both as they were,
        // not change one of them.
        CPMessage snap = t.engine.snapshotFor(2);
        EXPECT_EQ(snap.room.minBuyIn, c.minBuyIn) << c.what;
        EXPECT_EQ(snap.room.maxBuyIn, c.maxBuyIn) << c.what;
        auto sent = t.received(2, PCMD_UPDATE_BRING_IN_TIMES);
        ASSERT_EQ(sent.size(), c.accepted ? 1u : 0u) << c.what;
        if (c.accepted) {
            EXPECT_EQ(sent[0].bringIn.minBuyIn, c.minBuyIn);
            EXPECT_EQ(sent[0].bringIn.maxBuyIn, c.maxBuyIn);
        }
    }
}

// Wealth is what a user holds outside the table. Buying in moves 1000 of the 10000 to chips, and
// the chips stay chips until the user quits.
TEST(TableRecords, StandingUpKeepsTheChipsAndQuittingCashesThemOut) {
    EngineHarness t;
    t.seat(1, 0, 1000);
    t.seat(2, 1, 1000);
    ASSERT_TRUE(t.advanceUntil([&] { return t.engine.handInProgress(); }));
    t.clearLog();
    // Standing up in the middle of the hand folds it.
    ASSERT_TRUE(t.request(1, PCMD_STAND_UP, [&](CPMessage& m) { m.sitReq = {1, 5, 0, 0, {}}; }));
    // The others hear of two events, the fold and the empty seat.
    EXPECT_EQ(t.received(2, PCMD_FOLD).size(), 1u);
    EXPECT_EQ(t.received(2, PCMD_STAND_UP).size(), 1u);
    EXPECT_EQ(t.engine.seatOf(1), TableEngine::kNoSeat);
    EXPECT_EQ(t.engine.chipsOf(1), 995u) << "lost the small blind, kept the rest";
    ASSERT_TRUE(t.advanceUntil([&] { return !t.engine.handInProgress(); }, 5));

    // Back at another seat with the chips kept, then out of the room.
    ASSERT_TRUE(t.request(1, PCMD_SIT_DOWN, [&](CPMessage& m) { m.sitReq = {1, 5, 0, 6, {}}; }));
    // The buy-in amount was 0: the 995 kept chips are enough to sit down again.
    EXPECT_EQ(t.engine.seatOf(1), 6);
    EXPECT_EQ(t.engine.chipsOf(1), 995u);
    // The request names seat 0 while the user sits at 6. It must change nothing, as the right one
    // follows.
    EXPECT_FALSE(t.request(1, PCMD_QUIT, [&](CPMessage& m) { m.sitReq = {1, 5, 0, 0, {}}; })) << "wrong seat";
    t.clearLog();
    ASSERT_TRUE(t.request(1, PCMD_QUIT, [&](CPMessage& m) { m.sitReq = {1, 5, 0, 6, {}}; }));
    EXPECT_EQ(t.received(1, PCMD_QUIT).size(), 1u) << "the quitter hears it too";
    // 9000 outside the table plus 995 brought back makes 9995; the missing 5 is the small blind.
    EXPECT_EQ(t.engine.wealthOf(1), 10000u - 1000 + 995);
    EXPECT_FALSE(t.request(1, PCMD_EMOTION, [&](CPMessage& m) {
        m.emotionReq = {5, 1, 100, {}, 1};
    })) << "gone from the room";
}

TEST(TableRecords, EmotionsGoToEveryoneFromPlayersAtTheDesk) {
    EngineHarness t;
    t.seat(1, 0, 1000);
    t.enter(2);
    t.clearLog();
    // The fields are room, user, seat and emotion, so user 1 names its own seat 0.
    EXPECT_TRUE(t.request(1, PCMD_EMOTION, [&](CPMessage& m) { m.emotionReq = {5, 1, 0, {}, 7}; }));
    auto e = t.received(2, PCMD_EMOTION);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].emotion.userId, 1u);
    EXPECT_EQ(e[0].emotion.emotionId, 7u);
    EXPECT_FALSE(t.request(2, PCMD_EMOTION, [&](CPMessage& m) {
        m.emotionReq = {5, 2, 100, {}, 7};
    })) << "a spectator has no seat to send from";
}

// The statistics a player card shows: every hand dealt counts, whether or not the player put
// chips in by choice (user 2 only checked its big blind).
TEST(TableRecords, PlayersCountTheirHandsAndGames) {
    EngineHarness t;
    playShowdown(t);
    const CPMessage snap = t.engine.snapshotFor(3);
    // Counts the players checked, as a loop that met neither of them would pass without testing
    // anything.
    int found = 0;
    for (int i = 0; i < snap.room.playerCount; ++i) {
        const PDATA_PLAYER& p = snap.room.players[i];
        if (p.userId != 1 && p.userId != 2) continue;
        ++found;
        EXPECT_EQ(p.totalHands, 1u) << p.userId;
        EXPECT_EQ(p.totalGames, 1u) << p.userId;
        // User 1 put chips in by calling, 1 hand of 1, and won it; user 2 did neither, 0 of 1.
        EXPECT_FLOAT_EQ(p.inPotRate, p.userId == 1 ? 1.f : 0.f) << p.userId;
        EXPECT_FLOAT_EQ(p.winRate, p.userId == 1 ? 1.f : 0.f) << p.userId;
    }
    EXPECT_EQ(found, 2);
    EXPECT_EQ(t.engine.snapshotFor(3).player.totalHands, 0u) << "the spectator played none";
}
