// Body records by type at their wire offsets, short bodies, and the record helpers.
#include <functional>
#include <span>

#include "NetTest.h"

namespace {

using Bytes = std::span<uint8_t>;
using Direction = CPMessage::Direction;

// Gives a view and not a copy: writing through it changes the record, and it is valid only as long
// as the message lives. The offset test uses it both to read records and to fill them.
template <typename Record>
Bytes bytesOf(Record& record) {
    return {reinterpret_cast<uint8_t*>(&record), sizeof(Record)};
}

/// One body record of a type: the message member it lands in and its offset in the body.
struct Part {
    // The records have different types, so a function that returns their bytes stands in for a
    // member pointer. It takes the message as an argument, which lets one part be applied to the
    // message read and to the message written.
    std::function<Bytes(CPMessage&)> member;
    unsigned offset;
};

// A type and direction with the records of its body. Together the parts must cover the body
// without a gap, or the comparison of the written plaintext fails.
struct BodyCase {
    uint32_t type;
    Direction direction;
    std::vector<Part> parts;
};

// A macro, because a member's name cannot be passed to a function. The lambda captures nothing,
// and the offset stays outside it as the part's second field.
#define PT_PART(member, offset)                                \
    Part {                                                     \
        [](CPMessage& m) { return bytesOf(m.member); }, offset \
    }

// Replies 8 to 16 begin with the pot, so their second record starts at 44. Types 8 to 11, 16 and
// 25 have a reply only, which agrees with their request length of 0 in the table further down.
const BodyCase kBodies[] = {
    {1, Direction::ToServer, {PT_PART(enterReq, 0)}},
    {1, Direction::FromServer, {PT_PART(room, 0), PT_PART(player, 1284), PT_PART(hand, 1404)}},
    {2, Direction::ToServer, {PT_PART(seatReq, 0)}},
    {2, Direction::FromServer, {PT_PART(occupy, 0)}},
    {3, Direction::ToServer, {PT_PART(seatReq, 0)}},
    {3, Direction::FromServer, {PT_PART(occupy, 0)}},
    {4, Direction::ToServer, {PT_PART(sitReq, 0)}},
    {4, Direction::FromServer, {PT_PART(player, 0)}},
    {5, Direction::ToServer, {PT_PART(sitReq, 0)}},
    {5, Direction::FromServer, {PT_PART(leave, 0)}},
    {6, Direction::ToServer, {PT_PART(sitReq, 0)}},
    {6, Direction::FromServer, {PT_PART(leave, 0)}},
    {7, Direction::ToServer, {PT_PART(tableReq, 0)}},
    {7, Direction::FromServer, {PT_PART(tableStart, 0)}},
    {8, Direction::FromServer, {PT_PART(pot, 0), PT_PART(deal, 44)}},
    {9, Direction::FromServer, {PT_PART(pot, 0), PT_PART(board, 44)}},
    {10, Direction::FromServer, {PT_PART(pot, 0), PT_PART(board, 44)}},
    {11, Direction::FromServer, {PT_PART(pot, 0), PT_PART(board, 44)}},
    {12, Direction::ToServer, {PT_PART(actionReq, 0)}},
    {12, Direction::FromServer, {PT_PART(pot, 0), PT_PART(action, 44)}},
    {13, Direction::ToServer, {PT_PART(actionReq, 0)}},
    {13, Direction::FromServer, {PT_PART(pot, 0), PT_PART(action, 44)}},
    {14, Direction::ToServer, {PT_PART(actionReq, 0)}},
    {14, Direction::FromServer, {PT_PART(pot, 0), PT_PART(action, 44)}},
    {15, Direction::ToServer, {PT_PART(actionReq, 0)}},
    {15, Direction::FromServer, {PT_PART(pot, 0), PT_PART(action, 44)}},
    {16, Direction::FromServer, {PT_PART(pot, 0), PT_PART(gameResult, 44)}},
    {17, Direction::ToServer, {PT_PART(emotionReq, 0)}},
    {17, Direction::FromServer, {PT_PART(emotion, 0)}},
    {18, Direction::ToServer, {PT_PART(propertyReq, 0)}},
    {18, Direction::FromServer, {PT_PART(property, 0)}},
    {19, Direction::ToServer, {PT_PART(delayReq, 0)}},
    {19, Direction::FromServer, {PT_PART(delay, 0)}},
    {20, Direction::ToServer, {PT_PART(recordReq, 0)}},
    {20, Direction::FromServer, {PT_PART(preRecord, 0)}},
    {21, Direction::ToServer, {PT_PART(recordReq, 0)}},
    {21, Direction::FromServer, {PT_PART(collect, 0)}},
    {22, Direction::ToServer, {PT_PART(liveReq, 0)}},
    {22, Direction::FromServer, {PT_PART(liveStatus, 0)}},
    {24, Direction::ToServer, {PT_PART(showReq, 0)}},
    {24, Direction::FromServer, {PT_PART(showCards, 0)}},
    {25, Direction::FromServer, {PT_PART(tableEnd, 0)}},
    {26, Direction::ToServer, {PT_PART(statusReq, 0)}},
    {26, Direction::FromServer, {PT_PART(gameStatus, 0)}},
    {27, Direction::ToServer, {PT_PART(bringInReq, 0)}},
    {27, Direction::FromServer, {PT_PART(bringIn, 0)}},
};

/// Distinct nonzero bytes, so that a record read from the wrong offset shows.
uint8_t pattern(size_t i) {
    // The values run from 1 to 251 and then repeat: index 0 gives 1, index 44 gives 45, index 250
    // gives 251 and index 251 gives 1 again. Zero never occurs, so a field that was not filled
    // stands out too.
    return static_cast<uint8_t>(i % 251 + 1);
}

class BodyOffsets : public ::testing::TestWithParam<BodyCase> {};

TEST_P(BodyOffsets, RecordsSitAtTheirOffsetsBothWays) {
    const BodyCase& c = GetParam();
    // Serves only to ask the records for their sizes.
    CPMessage sizes;
    // The body ends where its furthest record ends; for a check reply that is 44 plus the size of
    // the action record.
    unsigned bodyLength = 0;
    for (const Part& p : c.parts)
        bodyLength = std::max<unsigned>(bodyLength, p.offset + p.member(sizes).size());
    // The body starts at 40, after 32 bytes for the packet head and 8 for the command record. The
    // vector starts as zeros, so the command bytes after the type stay zero.
    std::vector<uint8_t> unpacked(40 + bodyLength);
    for (size_t i = 0; i < bodyLength; ++i) unpacked[40 + i] = pattern(i);
    std::memcpy(unpacked.data() + 32, &c.type, 4);

    CPMessage read;
    read.readUnpacked(c.direction, unpacked.data(), static_cast<unsigned>(unpacked.size()));
    EXPECT_EQ(read.cmdHeader.type, c.type);
    EXPECT_EQ(read.bodyLength(c.direction), bodyLength);
    // Starts empty and receives just the records listed for the case, so its plaintext can equal
    // the original only if those records make up the whole body.
    CPMessage written;
    written.cmdHeader.type = c.type;
    for (const Part& p : c.parts) {
        const Bytes member = p.member(read);
        EXPECT_TRUE(std::equal(member.begin(), member.end(), unpacked.begin() + 40 + p.offset))
            << "record at body offset " << p.offset;
        const Bytes target = p.member(written);
        std::copy(member.begin(), member.end(), target.begin());
    }
    // Sixteen spare bytes with a known filler follow the expected end, to catch a write that runs
    // past it.
    std::vector<uint8_t> plain(8 + bodyLength + 16, 0xEE);
    EXPECT_EQ(written.writePlain(c.direction, plain.data(), static_cast<unsigned>(plain.size())),
              8 + bodyLength);
    // The plaintext has no packet head, so the comparison starts at the command record, at byte
    // 32.
    EXPECT_TRUE(std::equal(unpacked.begin() + 32, unpacked.end(), plain.begin()));
    EXPECT_TRUE(
        std::all_of(plain.begin() + 8 + bodyLength, plain.end(), [](uint8_t b) { return b == 0xEE; }));
}

INSTANTIATE_TEST_SUITE_P(Wire, BodyOffsets, ::testing::ValuesIn(kBodies), [](const auto& info) {
    // Names look like Type12Request and Type12Reply. They must be unique, which holds because each
    // pair of type and direction has one row.
    return "Type" + std::to_string(info.param.type) +
           (info.param.direction == Direction::ToServer ? "Request" : "Reply");
});

TEST(RecordLengths, RequestPlaintextLengthByType) {
    // Indexed by type, and the numbers include the 8 bytes of the command record: type 1 gives 48
    // for a body of 40. A type without a request body gives 0 here and not 8, unlike writePlain()
    // in a later test.
    const unsigned expected[] = {0,  48, 20, 20, 24, 24, 24, 16, 0, 0,  0, 0,  24, 24, 24,
                                 24, 0,  24, 40, 28, 24, 24, 20, 0, 20, 0, 20, 40, 0};
    for (uint32_t type = 0; type < std::size(expected); ++type) {
        CPMessage message;
        message.cmdHeader.type = type;
        EXPECT_EQ(NetworkManager::shareInstance()->getBodyLength(&message), expected[type])
            << "type " << type;
    }
}

TEST(RecordLengths, ReplyCutShortReadsZerosInItsTail) {
    // A check reply whose plaintext stops right after the pot: the action reads as all zeros,
    // even over a message that held an action before.
    std::vector<uint8_t> unpacked(40 + 44, 0x11);
    const uint32_t type = PCMD_CHECK;
    std::memcpy(unpacked.data() + 32, &type, 4);
    // The filler also covered the second half of the command record, so it is set back to zero.
    std::memset(unpacked.data() + 36, 0, 4);
    CPMessage message;
    // Old values that readUnpacked() must overwrite; if it copied only the bytes received, they
    // would survive.
    message.action.nextUserId = 77;
    message.action.lastOperate.operation = 3;
    message.readUnpacked(Direction::FromServer, unpacked.data(), static_cast<unsigned>(unpacked.size()));
    EXPECT_EQ(message.pot.total, 0x11111111u);
    const Bytes action = bytesOf(message.action);
    EXPECT_TRUE(std::all_of(action.begin(), action.end(), [](uint8_t b) { return b == 0; }));
}

TEST_F(NetTest, ShortReplyAfterLongOneLeavesNoStaleBytes) {
    // The work area is reused: what a long packet left behind must read as zero after a short one.
    const std::vector<uint8_t> longPacket = serverPacket(plainOfType(PCMD_LIVE_STATUS, 9288, 0xFF), 1);
    // The two fillers differ: 0xFF bytes would come from the long packet, while 0x11 belongs to
    // the short one.
    const std::vector<uint8_t> shortPacket = serverPacket(plainOfType(PCMD_CHECK, 44, 0x11), 2);
    PacketCodec codec;
    // The result is not kept, because both decodes use the codec's one work area and the second
    // replaces the first.
    ASSERT_FALSE(codec.decode(longPacket.data(), longPacket.size()).empty());
    const std::span<const uint8_t> unpacked = codec.decode(shortPacket.data(), shortPacket.size());
    ASSERT_EQ(unpacked.size(), 32u + 8 + 44);
    // Checks the buffer from the end of the short packet to its full size, not just the part the
    // long packet had filled.
    EXPECT_TRUE(std::all_of(codec.workArea() + unpacked.size(), codec.workArea() + PacketCodec::kBufferSize,
                            [](uint8_t b) { return b == 0; }));

    // The same two packets now go through the manager. SetUp() left the sequence at 0, so 1 and 2
    // are accepted in turn.
    deliver(longPacket);
    deliver(shortPacket);
    ASSERT_EQ(controller.names(), (std::vector<std::string>{"onLiveStatus", "onCheck"}));
    CPMessage& check = controller.calls[1].message;
    EXPECT_EQ(check.pot.total, 0x11111111u);
    const Bytes action = bytesOf(check.action);
    EXPECT_TRUE(std::all_of(action.begin(), action.end(), [](uint8_t b) { return b == 0; }));
}

TEST(RecordLengths, PlaintextIsWrittenOnlyWhenItFits) {
    CPMessage message;
    message.cmdHeader.type = PCMD_ENTER_ROOM;
    // One byte less than the 48 an enter request takes, so nothing may be reported as written.
    uint8_t plain[47];
    EXPECT_EQ(message.writePlain(Direction::ToServer, plain, sizeof(plain)), 0u);
    // A type without a body that way is its command record alone.
    message.cmdHeader.type = PCMD_GAME_START;
    EXPECT_EQ(message.writePlain(Direction::ToServer, plain, sizeof(plain)), 8u);
    // The type is stored with its low byte first, so the first byte alone shows it.
    EXPECT_EQ(plain[0], PCMD_GAME_START);
}

TEST(RecordHelpers, StringsStopAtZeroOrFieldEnd) {
    PDATA_LIVE_ITEM item;
    EXPECT_EQ(wireString(item.nickName), "");
    setWireString(item.nickName, "ann");
    EXPECT_EQ(wireString(item.nickName), "ann");
    // A name that is too long is cut to 27 characters and not refused.
    setWireString(item.nickName, std::string(40, 'x'));
    EXPECT_EQ(wireString(item.nickName), std::string(27, 'x'));
    EXPECT_EQ(item.buyIn, 0u);  // the field next to it is untouched
}

TEST(RecordHelpers, CountsAreClampedToTheirArrays) {
    PDATA_LIVE_STATUS live;
    PDATA_ROOM room;
    const struct {
        int count;
        int ranks;
        int players;
    } cases[] = {{-1, 0, 0}, {0, 0, 0}, {3, 3, 3}, {9, 9, 9}, {10, 10, 9}, {80, 80, 9}, {127, 80, 9}};
    for (const auto& c : cases) {
        live.rankCount = static_cast<int8_t>(c.count);
        room.playerCount = c.count;
        EXPECT_EQ(wireCount(live.rankCount, live.ranks), c.ranks) << c.count;
        EXPECT_EQ(wireCount(room.playerCount, room.players), c.players) << c.count;
    }
    // Far beyond what one byte holds, so it is tried only on the wider player count.
    room.playerCount = 1 << 30;
    EXPECT_EQ(wireCount(room.playerCount, room.players), 9);
}

TEST(RecordHelpers, ClearZeroesEveryMember) {
    CPMessage message;
    message.cmdHeader.type = 5;
    // These values sit inside nested records, so clearing only the top-level fields would leave
    // them behind.
    message.liveStatus.watchers[79].userId = 1;
    message.room.owner.chips = 2;
    message.clear();
    // A new message is the reference, so the comparison relies on construction leaving the records
    // zeroed.
    CPMessage zero;
    EXPECT_EQ(message.cmdHeader.type, 0u);
    EXPECT_EQ(0, std::memcmp(&message.liveStatus, &zero.liveStatus, sizeof(PDATA_LIVE_STATUS)));
    EXPECT_EQ(0, std::memcmp(&message.room, &zero.room, sizeof(PDATA_ROOM)));
}

}  // namespace
