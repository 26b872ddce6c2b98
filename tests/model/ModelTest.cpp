/*
 * Tests the room, desk and player models together with the fee levels. Membership cases replay
 * short lists of steps on a room and then compare the users and the desk as text. Other tests
 * cover the lazily created owner, clearing, reference counts, seat lookup and filling a player
 * from a network record. The objects are reference counted: whoever creates one releases it, and
 * the containers hold references of their own.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/Desk.h"
#include "model/Room.h"
#include "model/TableConfig.h"
#include "net/DataRecords.h"

namespace {

// One step on a room: add a user (to the room, the desk or both), delete one, or clear.
struct Step {
    // Delete steps use only userId, and kClear uses neither userId nor nick, so those fields keep
    // their defaults.
    enum Kind { kAddUser, kAddToDesk, kAddToBoth, kDeleteUser, kDeleteFromDesk, kClear } kind;
    uint32_t userId = 0;
    const char* nick = "";
};

struct MembershipCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> users;  // "id:nick" in list order
    std::vector<std::string> desk;
};

// Writes players in list order, so a comparison also catches a replaced player that moved to the
// end instead of keeping its place.
std::vector<std::string> describe(const PlayerList& players) {
    std::vector<std::string> out;
    for (const Player* player : players)
        out.push_back(std::to_string(player->userId) + ":" + player->nickName);
    return out;
}

void apply(Room& room, const Step& step) {
    if (step.kind == Step::kDeleteUser) return room.deleteUser(step.userId);
    if (step.kind == Step::kDeleteFromDesk) return room.getDesk()->deletePlayer(step.userId);
    if (step.kind == Step::kClear) return room.clear();
    auto* player = new Player();
    player->userId = step.userId;
    player->nickName = step.nick;
    // The two tests exclude one kind each, so kAddToBoth passes both and puts the same Player
    // object in the room and at the desk.
    if (step.kind != Step::kAddToDesk) room.addUser(player);
    if (step.kind != Step::kAddUser) room.getDesk()->addPlayer(player);
    // Gives up the reference from new. From here the player lives only as long as a list holds it.
    player->release();
}

class MembershipTest : public testing::TestWithParam<MembershipCase> {};

TEST_P(MembershipTest, KeepsEachIdOnce) {
    auto* room = new Room();
    for (const Step& step : GetParam().steps) apply(*room, step);
    EXPECT_EQ(describe(room->users()), GetParam().users);
    EXPECT_EQ(describe(room->getDesk()->players()), GetParam().desk);
    room->release();
}

using S = Step;
// Adding an id that is already present replaces the entry in place: after 1:a, 2:b and 1:c the
// list is 1:c, 2:b. Deleting a user also removes it from the desk, but deleting from the desk
// leaves the user in the room.
INSTANTIATE_TEST_SUITE_P(
    Room, MembershipTest,
    testing::Values(
        MembershipCase{"ReplaceKeepsLengthAndPlace",
                       {{S::kAddUser, 1, "a"}, {S::kAddUser, 2, "b"}, {S::kAddUser, 1, "c"}},
                       {"1:c", "2:b"},
                       {}},
        MembershipCase{"DeskReplaceKeepsLength",
                       {{S::kAddToDesk, 3, "a"}, {S::kAddToDesk, 4, "b"}, {S::kAddToDesk, 3, "c"}},
                       {},
                       {"3:c", "4:b"}},
        MembershipCase{"DeleteUserNotAtDeskLeavesDesk",
                       {{S::kAddUser, 7, "a"}, {S::kAddToBoth, 8, "b"}, {S::kDeleteUser, 7}},
                       {"8:b"},
                       {"8:b"}},
        MembershipCase{"DeleteUserRemovesFromRoomAndDesk",
                       {{S::kAddToBoth, 7, "a"}, {S::kAddToBoth, 8, "b"}, {S::kDeleteUser, 7}},
                       {"8:b"},
                       {"8:b"}},
        MembershipCase{
            "DeleteFromDeskKeepsUser", {{S::kAddToBoth, 5, "a"}, {S::kDeleteFromDesk, 5}}, {"5:a"}, {}},
        MembershipCase{
            "DeleteAbsentChangesNothing", {{S::kAddToBoth, 5, "a"}, {S::kDeleteUser, 6}}, {"5:a"}, {"5:a"}},
        MembershipCase{"ClearEmptiesUsersAndDesk",
                       {{S::kAddToBoth, 1, "a"}, {S::kAddUser, 2, "b"}, {S::kClear}, {S::kAddToDesk, 3, "c"}},
                       {},
                       {"3:c"}}),
    [](const testing::TestParamInfo<MembershipCase>& info) { return info.param.name; });

TEST(RoomTest, OwnerIsCreatedOnceAndAgainAfterClear) {
    auto* room = new Room();
    Player* owner = room->getOwner();
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->userId, 0u);
    EXPECT_EQ(room->getOwner(), owner);
    room->clear();
    // The pointer from before the clear is not used again, as the room may have dropped its
    // reference. Only the new owner is checked for a zero id and for being returned again.
    Player* fresh = room->getOwner();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->userId, 0u);
    EXPECT_EQ(room->getOwner(), fresh);
    room->release();
}

TEST(RoomTest, ClearZeroesEveryFieldAndKeepsTheDesk) {
    auto* room = new Room();
    room->roomId = 9;
    room->roomName = "t";
    room->bigBlind = room->maxBuyIn = 200;
    room->bringInTimesMax = 4;
    room->remainingTime = 30;
    room->tableState = TABLE_STARTED;
    room->gameState = GAME_PAUSED;
    Desk* desk = room->getDesk();
    room->clear();
    EXPECT_EQ(room->roomId, 0u);
    EXPECT_TRUE(room->roomName.empty());
    // Both fields were set to 200, so a sum of 0 shows that both were reset; one left over would
    // give 200.
    EXPECT_EQ(room->bigBlind + room->maxBuyIn, 0u);
    EXPECT_EQ(room->bringInTimesMax + room->remainingTime, 0.0);
    EXPECT_EQ(room->tableState, TABLE_NOT_STARTED);
    EXPECT_EQ(room->gameState, GAME_NO_HAND);
    EXPECT_EQ(room->getDesk(), desk);
    room->release();
}

TEST(RoomTest, StoredPlayersAreRetainedAndReleased) {
    auto* player = new Player();
    player->userId = 4;
    auto* room = new Room();
    room->addUser(player);
    room->getDesk()->addPlayer(player);
    room->setOwner(player);
    // One reference from new, and one each for the user list, the desk and the owner.
    EXPECT_EQ(player->referenceCount(), 4u);
    room->deleteUser(player);
    // Deleting the user drops the list and desk references. The owner reference stays, so the
    // player is still alive.
    EXPECT_EQ(player->referenceCount(), 2u);
    room->release();
    // Releasing the room drops the owner reference, leaving only the one held by this test.
    EXPECT_EQ(player->referenceCount(), 1u);
    player->release();
}

TEST(DeskTest, GetPlayerBySeatIndex) {
    auto* desk = new Desk();
    const std::vector<std::pair<uint32_t, int8_t>> seated = {
        {1, 3}, {2, Player::kNoSeat}, {3, 0}, {4, Player::kNoSeat}};
    for (auto [id, seat] : seated) {
        auto* player = new Player();
        player->userId = id;
        player->seat = seat;
        desk->addPlayer(player);
        player->release();
    }
    // Index 100 finds player 2, the first added of the two without a seat, and not player 4.
    // Nobody sits at 8, so the lookup gives null, which the check turns into 0, an id no player
    // here has.
    const std::vector<std::pair<int, uint32_t>> lookups = {{3, 1}, {0, 3}, {100, 2}, {8, 0}};
    for (auto [seat, id] : lookups) {
        Player* found = desk->getPlayer(seat);
        EXPECT_EQ(found ? found->userId : 0u, id) << "seat " << seat;
    }
    desk->release();
}

TEST(PlayerTest, ReadRecordTakesTheSharedFields) {
    PDATA_PLAYER record;
    record.userId = 77;
    std::memset(record.nickName, 'n', sizeof record.nickName);  // no terminator: the field ends it
    setWireString(record.headImageUrl, "http://h/1.png");
    record.wealth = 5000;
    record.chips = 300;
    record.seat = 4;
    record.status = PLAYER_SEATED;
    record.delayCount = 3;
    record.minBuyIn = 100;
    record.winRate = 0.25f;
    // Pairs of wire value and expected value: 1 stays 1, while both 0 and 2 become 2.
    const std::vector<std::pair<uint8_t, int32_t>> sexes = {{0, 2}, {1, 1}, {2, 2}};
    for (auto [wire, sex] : sexes) {
        record.sex = wire;
        auto* player = new Player();
        player->readRecord(record);
        EXPECT_EQ(player->sex, sex) << "wire sex " << int(wire);
        EXPECT_EQ(player->userId, 77u);
        EXPECT_EQ(player->nickName, std::string(32, 'n'));
        EXPECT_EQ(player->headImageUrl, "http://h/1.png");
        EXPECT_EQ(player->wealth + player->chips, 5300u);
        EXPECT_EQ(player->seat, 4);
        EXPECT_EQ(player->status, PLAYER_SEATED);
        EXPECT_FLOAT_EQ(player->winRate, 0.25f);
        // The record carries 3 and 100 in these fields, but readRecord leaves them at zero in the
        // player.
        EXPECT_EQ(player->delayCount + player->minBuyIn, 0u);
        player->release();
    }
}

struct FeeCase {
    const char* name;
    uint32_t amount;
    float rate;
};

class FeeRateTest : public testing::TestWithParam<FeeCase> {};

TEST_P(FeeRateTest, WalksLevelsInOrder) {
    // A maximum of -1 means no upper limit. Both ends of a range are inclusive, so 999 still takes
    // 0.05 and 1000 moves on to 0.04.
    const struct {
        uint32_t min;
        int64_t max;
        float rate;
    } table[] = {{0, 999, 0.05f}, {1000, 4999, 0.04f}, {5000, -1, 0.03f}};
    RefVector<TableConfig> levels;
    for (const auto& row : table) {
        auto* level = new TableConfig();
        level->rangeMin = row.min;
        level->rangeMax = row.max;
        level->rate = row.rate;
        levels.pushBack(level);
        level->release();
    }
    // The last argument is the room percentage. It would give 0.07, which is in no row, so a wrong
    // use of it would be noticed.
    EXPECT_FLOAT_EQ(TableConfig::rateFor(levels, GetParam().amount, 7), GetParam().rate);
}

INSTANTIATE_TEST_SUITE_P(TableConfig, FeeRateTest,
                         testing::Values(FeeCase{"FirstLevel", 500, 0.05f}, FeeCase{"UpperEdge", 999, 0.05f},
                                         FeeCase{"SecondLevel", 1000, 0.04f},
                                         FeeCase{"UnboundedAtMinimum", 5000, 0.03f},
                                         FeeCase{"UnboundedFarAbove", 4000000000u, 0.03f}),
                         [](const testing::TestParamInfo<FeeCase>& info) { return info.param.name; });

// Without levels the percentage is divided by 100, so 5 becomes 0.05 whatever the amount.
TEST(FeeRateTest, NoLevelsTakesTheRoomPercentage) {
    EXPECT_FLOAT_EQ(TableConfig::rateFor({}, 1000, 5), 0.05f);
}

}  // namespace
