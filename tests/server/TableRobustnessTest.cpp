#include <gtest/gtest.h>

#include "server/Rng.h"
#include "server/ServerLog.h"
#include "tests/server/EngineHarness.h"

// Thousands of requests with random types and fields from players, spectators and strangers,
// mixed with time passing: the table must keep a sound state and never lose or make chips.
TEST(TableRobustness, RandomRequestsLeaveASoundTable) {
    srv::ServerLog::setWriter([](const std::string&) {});
    srv::TableSettings s = EngineHarness::quietTable();
    s.bringInControl = true;
    s.itemPrice = 0;  // chips only move between players, so their sum is fixed
    s.delayPrice = 0;
    s.duration = 1000000;
    EngineHarness t(s);
    srv::Rng rng(2024);
    const uint32_t users[] = {1, 2, 3, 4, 9};
    for (uint8_t u = 1; u <= 4; ++u) t.seat(u, static_cast<uint8_t>(2 * u), 1000);
    t.enter(9);
    auto total = [&] {
        uint32_t sum = 0;
        for (uint32_t u : users) sum += t.engine.wealthOf(u) + t.engine.chipsOf(u);
        return sum;
    };
    const uint32_t chips = total();
    auto pick = [&](uint32_t n) { return rng.below(n); };
    for (int i = 0; i < 20000; ++i) {
        const uint32_t sender = users[pick(5)];
        // Half are betting requests; leaving is rare so that hands keep being played.
        uint32_t type = pick(2) ? PCMD_CHECK + pick(4) : pick(30);
        if ((type == PCMD_QUIT || type == PCMD_STAND_UP) && pick(20) != 0) type = PCMD_EMOTION;
        // Mostly well-formed fields, so requests get deep into the rules; sometimes anything.
        const uint32_t user = pick(8) == 0 ? pick(10) : sender;
        const uint32_t room = pick(8) == 0 ? pick(10) : 5;
        const uint8_t seat = pick(4) == 0 ? static_cast<uint8_t>(pick(256)) : t.engine.seatOf(sender);
        const uint8_t target = static_cast<uint8_t>(pick(4) == 0 ? 100 : pick(10));
        const uint32_t amount = pick(3) == 0 ? rng.below(0xFFFFFFFFu) : pick(3000);
        t.request(sender, type, [&](CPMessage& m) {
            m.enterReq = {user, {}, room};
            m.seatReq = {user, room, target, {}};
            m.sitReq = {user, room, amount, pick(2) ? seat : target, {}};
            m.tableReq = {user, room};
            m.actionReq = {user, room, amount, seat, {}};
            m.emotionReq = {room, user, seat, {}, pick(300)};
            m.propertyReq = {room, user, users[pick(5)], seat, target, {}, static_cast<int32_t>(pick(12)) - 1,
                             {}};
            m.recordReq = {room, user, pick(5), 0};
            m.liveReq = {room, user, seat, {}};
            m.delayReq.roomId = room;
            m.delayReq.userId = user;
            m.delayReq.seat = seat;
            m.showReq = {room, user, seat, static_cast<uint8_t>(pick(3)), static_cast<uint8_t>(pick(2)), 0};
            m.statusReq = {room, user, static_cast<uint8_t>(pick(4)), {}};
            m.bringInReq = {room, user, pick(8) * 0.5, pick(14) * 0.5, {}};
        });
        if (pick(10) == 0) t.advance(pick(40) * 0.5);
        if (i % 1000 == 0) t.clearLog();

        const uint32_t next = t.engine.toAct();
        if (next != 0) {
            ASSERT_LT(t.engine.seatOf(next), 9) << "the player to act holds a seat";
        }
        if (!t.engine.handInProgress()) {
            ASSERT_EQ(total(), chips) << "request " << i;
        }
        for (uint32_t u : users) {
            const uint8_t at = t.engine.seatOf(u);
            ASSERT_TRUE(at < 9 || at == 100);
        }
    }
    srv::ServerLog::setWriter(nullptr);
    EXPECT_GT(t.engine.handsPlayed(), 20u);
    EXPECT_EQ(total(), chips);
}
