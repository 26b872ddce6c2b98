// Packets computed outside the library (tests/net/make_vectors.py: Python's zlib and the openssl
// command line) checked against our encoder byte for byte and read back by our decoder.
#include <functional>

#include "NetTest.h"

namespace {

// The name serves twice, as the stem of the vector files (name.packet and name.plain) and as the
// suffix of the test's name, so a new case needs both files. The build function must return a new
// message on each call, because the test uses one for sending and another for comparing.
struct RequestCase {
    const char* name;
    std::function<CPMessage*()> build;
};

// Allocates a message, sets its type and lets fill write the request fields. Whatever fill leaves
// alone keeps the value CPMessage was constructed with, and those bytes take part in the
// comparisons too. The caller receives a raw pointer made with new.
CPMessage* request(uint32_t type, const std::function<void(CPMessage&)>& fill) {
    auto* message = new CPMessage();
    message->cmdHeader.type = type;
    fill(*message);
    return message;
}

// The values here must agree with those the vector files were computed from; changing one means
// computing the files again.
const RequestCase kRequests[] = {
    {"enter_request",
     [] {
         return request(PCMD_ENTER_ROOM, [](CPMessage& m) {
             m.enterReq.userId = 1001;
             m.enterReq.roomId = 4242;
         });
     }},
    {"check_request",
     [] {
         return request(PCMD_CHECK, [](CPMessage& m) {
             m.actionReq.userId = 1001;
             m.actionReq.roomId = 4242;
             m.actionReq.seat = 3;
         });
     }},
    {"sit_down_request",
     [] {
         return request(PCMD_SIT_DOWN, [](CPMessage& m) {
             // Designated initializers replace the whole structure, so a field not named here
             // takes its default, and the names must follow the order of declaration.
             m.sitReq = {.userId = 1001, .roomId = 4242, .amount = 1500, .seat = 3};
         });
     }},
    {"bring_in_request",
     [] {
         return request(PCMD_UPDATE_BRING_IN_TIMES, [](CPMessage& m) {
             m.bringInReq.roomId = 4242;
             m.bringInReq.userId = 1001;
             // 1.5 and 4.0 have exact binary forms, so the byte comparison does not depend on
             // rounding.
             m.bringInReq.bringInTimesMin = 1.5;
             m.bringInReq.bringInTimesMax = 4.0;
         });
     }},
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one NetTest already has.
class RequestVector : public NetTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(RequestVector, SentPacketMatchesAndDecodes) {
    const RequestCase& c = GetParam();
    manager()->sendMessage(c.build());
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.sent[0], vector(std::string(c.name) + ".packet"));

    // The server side reads the same packet back into the request's fields.
    PacketCodec codec;
    // Decoding starts from the file and not from host.sent[0], so the decoder is checked against
    // outside bytes even when the encoder's comparison above has failed. The decoded result is a
    // span, which owns nothing.
    const std::vector<uint8_t> packet = vector(std::string(c.name) + ".packet");
    const std::span<const uint8_t> unpacked = codec.decode(packet.data(), packet.size());
    // An empty span means the packet was not decoded. Stopping here also keeps the step over the
    // first 32 bytes below within the data.
    ASSERT_FALSE(unpacked.empty());
    CPMessage read;
    read.readUnpacked(CPMessage::Direction::ToServer, unpacked.data(),
                      static_cast<unsigned>(unpacked.size()));
    // A second message from the same builder, since the first was handed to sendMessage; this one
    // is freed by the unique_ptr.
    const std::unique_ptr<CPMessage> expected(c.build());
    EXPECT_EQ(read.cmdHeader.type, expected->cmdHeader.type);
    // The decoded span begins with the 32-byte packet head. What follows is the plaintext, the
    // 8-byte command record and then the body, which is what the .plain file holds.
    EXPECT_EQ(std::vector<uint8_t>(unpacked.begin() + 32, unpacked.end()),
              vector(std::string(c.name) + ".plain"));
    // Each case fills one of these four structures, yet all four are compared. That shows that
    // reading one kind of request leaves the others as they are in a freshly built message.
    EXPECT_EQ(0, std::memcmp(&read.enterReq, &expected->enterReq, sizeof(PCMD_ENTER_REQ)));
    EXPECT_EQ(0, std::memcmp(&read.actionReq, &expected->actionReq, sizeof(PCMD_ACTION)));
    EXPECT_EQ(0, std::memcmp(&read.sitReq, &expected->sitReq, sizeof(PCMD_SIT_REQ)));
    EXPECT_EQ(0, std::memcmp(&read.bringInReq, &expected->bringInReq, sizeof(PCMD_BRING_IN_REQ)));
}

// GoogleTest accepts only letters, digits and underscores in these names and requires them to be
// unique, which limits how a case may be called.
INSTANTIATE_TEST_SUITE_P(Wire, RequestVector, ::testing::ValuesIn(kRequests),
                         [](const auto& info) { return std::string(info.param.name); });

// The sequence is part of the stored packet, so it must be the number the file was made with. The
// handler is the controller method expected to be called, as RecordingController names it.
struct ReplyCase {
    const char* name;
    uint32_t sequence;
    const char* handler;
    std::function<void(const CPMessage&)> check;
};

const ReplyCase kReplies[] = {
    {"room_snapshot", 7, "onEnterRoom",
     [](const CPMessage& m) {
         EXPECT_EQ(m.room.roomId, 4242u);
         EXPECT_EQ(m.room.inviteCode, 918273u);
         EXPECT_EQ(wireString(m.room.roomName), "Friday Table");
         EXPECT_EQ(m.room.bigBlind, 20u);
         EXPECT_FLOAT_EQ(m.room.bringInTimesMin, 1.5f);
         EXPECT_EQ(m.room.bringInControl, 1);
         EXPECT_EQ(wireCount(m.room.playerCount, m.room.players), 2);
         EXPECT_EQ(wireString(m.room.players[1].nickName), "bob");
         EXPECT_EQ(m.room.players[1].seat, 7);
         EXPECT_FLOAT_EQ(m.room.players[1].winRate, 0.125f);
         EXPECT_EQ(m.room.owner.userId, 1001u);
         EXPECT_EQ(m.player.delayCount, 1u);
         EXPECT_EQ(m.player.maxBuyIn, 4000u);
         EXPECT_EQ(m.hand.board[2], 0x3D);
         EXPECT_EQ(m.hand.holeCards[1], 0x31);
         EXPECT_EQ(m.hand.smallBlindSeat, 7);
         EXPECT_EQ(wireCount(m.hand.operateCount, m.hand.operates), 2);
         EXPECT_EQ(m.hand.operates[1].operation, 3);
         EXPECT_EQ(m.hand.action.maxRaise, 1490u);
         EXPECT_EQ(m.hand.action.lastOperate.userId, 1002u);
     }},
    {"check_reply", 8, "onCheck",
     [](const CPMessage& m) {
         EXPECT_EQ(m.pot.total, 80u);
         EXPECT_EQ(m.pot.carried[8], 9u);
         EXPECT_EQ(m.action.nextUserId, 1002u);
         EXPECT_EQ(m.action.raisePresetMode, 1);
         EXPECT_EQ(m.action.onePotEnabled, 1);
         EXPECT_EQ(m.action.allIn, 2);
         EXPECT_EQ(m.action.callAmount, 20u);
         EXPECT_EQ(m.action.lastOperate.chips, 1480u);
         EXPECT_EQ(m.action.lastOperate.operation, 1);
     }},
    {"game_end", 9, "onGameEnd",
     [](const CPMessage& m) {
         EXPECT_EQ(m.pot.total, 120u);
         EXPECT_EQ(wireCount(m.gameResult.itemCount, m.gameResult.items), 2);
         EXPECT_EQ(m.gameResult.items[0].won, 120u);
         EXPECT_EQ(m.gameResult.items[1].chipsAfter, 940u);
         EXPECT_EQ(m.gameResult.items[1].holeCards[1], 0x4B);
         EXPECT_EQ(m.gameResult.runOutCount, 2);
         EXPECT_EQ(m.gameResult.runOutCards[1], 0x26);
     }},
    {"live_status", 10, "onLiveStatus",
     [](const CPMessage& m) {
         const PDATA_LIVE_STATUS& s = m.liveStatus;
         EXPECT_EQ(wireCount(s.rankCount, s.ranks), 2);
         // A negative result shows that the field is read as signed.
         EXPECT_EQ(s.ranks[1].result, -60);
         EXPECT_EQ(s.ranks[1].seat, 100);
         // A name that fills its field has no terminator and stops at the field's end.
         EXPECT_EQ(wireString(s.ranks[1].nickName), "abcdefghijklmnopqrstuvwxyz0");
         EXPECT_EQ(wireCount(s.watcherCount, s.watchers), 3);
         // Each of these five characters takes three bytes in UTF-8, so the name occupies 15 bytes
         // of its field.
         EXPECT_EQ(wireString(s.watchers[1].nickName), "\u0e2a\u0e21\u0e0a\u0e32\u0e22");
         EXPECT_EQ(wireString(s.watchers[1].headImageUrl), "");
         EXPECT_EQ(s.watchers[2].userId, 2003u);
     }},
};

class ReplyVector : public NetTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(ReplyVector, EncoderMatchesAndManagerDispatchesFields) {
    const ReplyCase& c = GetParam();
    const std::vector<uint8_t> packet = vector(std::string(c.name) + ".packet");
    const std::vector<uint8_t> plain = vector(std::string(c.name) + ".plain");
    // Encoding the plaintext again with the same sequence must give the stored packet exactly, so
    // the encoder's output may depend on nothing but these two inputs and the settings.
    EXPECT_EQ(serverPacket(plain, c.sequence), packet);

    // Makes the packet the direct successor of the last one seen: for check_reply, sequence 8
    // follows 7. The helper delivers a room snapshot to do so and then clears the recorded calls,
    // so its own onEnterRoom is not counted below, which matters most for the room_snapshot case.
    setLastSequence(c.sequence - 1);
    deliver(packet);
    ASSERT_EQ(controller.names(), std::vector<std::string>{c.handler});
    const CPMessage& m = controller.calls[0].message;
    EXPECT_EQ(m.packetHead.sequence, c.sequence);
    // The length a handler sees is that of the plaintext, command record included, and not that of
    // the compressed data.
    EXPECT_EQ(m.packetHead.length, plain.size());
    c.check(m);
}

INSTANTIATE_TEST_SUITE_P(Wire, ReplyVector, ::testing::ValuesIn(kReplies),
                         [](const auto& info) { return std::string(info.param.name); });

// A check reply with sequence 11 whose compressed data was damaged before it was padded and
// enciphered: the packet must not count at all, and the log says why.
struct DamageCase {
    // The fault completes the file name damaged_reply_<fault>.packet, and the reason is the end of
    // the expected log line.
    const char* fault;
    const char* reason;
};

// "incorrect data check" and "incorrect header check" are zlib's own messages, passed on word for
// word. The first arises because a zlib stream ends with a checksum of its data, which no longer
// matches once zeroed.
const DamageCase kDamages[] = {
    {"zeroed_checksum", "incorrect data check"},
    {"cut_stream", "the stream is cut short"},
    {"bytes_after_stream", "bytes follow the end of the stream"},
    {"not_zlib", "incorrect header check"},
};

class DamagedReply : public NetTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedReply, IsDroppedWithItsReason) {
    setLastSequence(10);
    deliver(vector(std::string("damaged_reply_") + GetParam().fault + ".packet"));
    EXPECT_TRUE(controller.calls.empty());
    // The dropped packet carried 11, but the last sequence stays 10, so a damaged packet does not
    // use up its number.
    EXPECT_EQ(manager()->getLastSequence(), 10u);
    // The whole log is compared, so the drop must write one line only. The fixture's writer has
    // already left out the lines about received types.
    EXPECT_EQ(log, std::vector<std::string>{std::string("------------native packet dropped: not inflated: ") +
                                            GetParam().reason + "--------"});
}

INSTANTIATE_TEST_SUITE_P(Wire, DamagedReply, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.fault); });

TEST_F(NetTest, ShortPlaintextOfAWholeStreamReadsAsZerosInItsTail) {
    setLastSequence(10);
    deliver(vector("short_check_reply.packet"));
    ASSERT_EQ(controller.names(), std::vector<std::string>{"onCheck"});
    const CPMessage& m = controller.calls[0].message;
    EXPECT_EQ(m.pot.total, 80u);
    // The plaintext stops after the pot: 8 bytes of command record and one PDATA_POT, with nothing
    // for the action that a full check reply also carries.
    EXPECT_EQ(m.packetHead.length, 8u + sizeof(PDATA_POT));
    // A default PDATA_ACTION stands for the part that did not arrive. The comparison covers its
    // bytes, padding included.
    const PDATA_ACTION zero;
    EXPECT_EQ(0, std::memcmp(&m.action, &zero, sizeof zero));
    EXPECT_TRUE(log.empty());
}

}  // namespace
