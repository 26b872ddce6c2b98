// The drop rules of the packet frame and the sequence rule, as one table of packets delivered
// after a room snapshot (sequence 10 unless a case says otherwise).
#include <functional>

#include "NetTest.h"
#include "bridge/HostBridge.h"

namespace {

/// A packet head with the given fields, followed by extra bytes.
std::vector<uint8_t> rawPacket(uint8_t padCount, uint32_t sequence, uint32_t length, size_t extra) {
    // The body is filler that does not inflate. The length field and the number of extra bytes are
    // set independently, so a case can claim more than it delivers.
    std::vector<uint8_t> packet(32 + extra, 0x5A);
    PCMD_PACKET_HEAD head;
    head.padCount = padCount;
    head.sequence = sequence;
    head.length = length;
    std::memcpy(packet.data(), &head, sizeof(head));
    return packet;
}

// The packet is a function so that it is built inside the running test. The two numbers are easy
// to swap: lastSequence is expected afterwards, snapshotSequence is set beforehand.
struct FrameCase {
    const char* name;
    std::function<std::vector<uint8_t>()> packet;
    std::vector<std::string> calls;
    uint32_t lastSequence;
    uint32_t snapshotSequence = 10;
    const char* dropReason = nullptr;  // the logged reason of a dropped packet
};

using Calls = std::vector<std::string>;

// A well-formed packet in which just the sequence number varies, so the result depends on the
// sequence rule alone.
std::vector<uint8_t> check(uint32_t sequence) {
    return NetTest::serverPacket(NetTest::plainOfType(PCMD_CHECK, 100), sequence);
}

// The head cases are built to reach one particular rule: a length of 12 comes with 16 bytes, so it
// fails for not being a multiple of 8 and not for being too long. The huge length plus the 32-byte
// head would wrap to 24 in 32 bits and seem to fit into the 40 bytes received. After 10, a packet
// numbered 12 asks for a new scene and is not counted, so the sequence stays 10. Types without a
// handler still advance it.
const FrameCase kCases[] = {
    // drop rules: nothing happens, the sequence stays
    {"ShorterThanHead",
     [] { return std::vector<uint8_t>(31, 0); },
     {},
     10,
     10,
     "shorter than the packet head"},
    {"HeadOnlyWithPadding",
     [] { return rawPacket(3, 11, 0, 0); },
     {},
     10,
     10,
     "padCount is larger than the length word"},
    {"LengthNotMultipleOf8",
     [] { return rawPacket(0, 11, 12, 16); },
     {},
     10,
     10,
     "length word is not a multiple of 8"},
    {"PadCountAboveLength",
     [] { return rawPacket(9, 11, 8, 8); },
     {},
     10,
     10,
     "padCount is larger than the length word"},
    {"LengthBeyondReceivedBytes",
     [] { return rawPacket(0, 11, 16, 8); },
     {},
     10,
     10,
     "length word is beyond the received bytes"},
    {"LengthWordHuge",
     [] { return rawPacket(0, 11, 0xFFFFFFF8u, 8); },
     {},
     10,
     10,
     "length word is beyond the received bytes"},
    // no whole zlib stream: nothing counts, not even the sequence number
    {"HeadOnly", [] { return rawPacket(0, 11, 0, 0); }, {}, 10, 10, "not inflated: the stream is cut short"},
    {"UndecodableCiphertext",
     [] { return rawPacket(0, 11, 16, 16); },
     {},
     10,
     10,
     "not inflated: incorrect header check"},
    // sequence rule
    {"SameSequenceAccepted", [] { return check(10); }, {"onCheck"}, 10},
    {"NextSequenceAccepted", [] { return check(11); }, {"onCheck"}, 11},
    {"StaleDropped", [] { return check(9); }, {}, 10},
    {"GapResynchronises", [] { return check(12); }, {"updateGameScene"}, 10},
    {"FarGapResynchronises", [] { return check(0xFFFFFFFFu); }, {"updateGameScene"}, 10},
    // at the top of the range the next number must not wrap into a gap
    {"NextAtTopOfRangeAccepted", [] { return check(0xFFFFFFFFu); }, {"onCheck"}, 0xFFFFFFFFu, 0xFFFFFFFEu},
    {"RepeatAtTopOfRangeAccepted", [] { return check(0xFFFFFFFFu); }, {"onCheck"}, 0xFFFFFFFFu, 0xFFFFFFFFu},
    {"WrapToZeroIsStale", [] { return check(0); }, {}, 0xFFFFFFFFu, 0xFFFFFFFFu},
    {"SnapshotRestartsCount",
     [] { return NetTest::serverPacket(NetTest::plainOfType(PCMD_ENTER_ROOM, 1700), 3); },
     {"onEnterRoom"},
     3},
    {"Type23NoHandler", [] { return NetTest::serverPacket(NetTest::plainOfType(23, 0), 11); }, {}, 11},
    {"Type24NoHandler", [] { return NetTest::serverPacket(NetTest::plainOfType(24, 12), 11); }, {}, 11},
    {"UnknownTypeNoHandler", [] { return NetTest::serverPacket(NetTest::plainOfType(99, 40), 11); }, {}, 11},
    // inflated plaintext beyond the work area: the stream cannot end there, so it is not used
    {"OversizedPlaintextDropped",
     [] { return NetTest::serverPacket(NetTest::plainOfType(PCMD_LIVE_STATUS, 140000), 11); },
     {},
     10,
     10,
     "not inflated: the plaintext does not fit"},
};

// NetTest is already a test fixture, so the parameter is added through the interface alone.
class FrameRule : public NetTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FrameRule, DeliversOrDrops) {
    const FrameCase& c = GetParam();
    // Stands in for the room snapshot, so each case starts from a known number.
    setLastSequence(c.snapshotSequence);
    deliver(c.packet());
    EXPECT_EQ(controller.names(), c.calls);
    EXPECT_EQ(manager()->getLastSequence(), c.lastSequence);
    // Without a reason the log must be empty, so stale packets and gaps pass without a line; only
    // packets that fail the frame or inflation checks are logged.
    if (c.dropReason)
        EXPECT_EQ(log, Calls{std::string("------------native packet dropped: ") + c.dropReason + "--------"});
    else
        EXPECT_TRUE(log.empty());
}

INSTANTIATE_TEST_SUITE_P(Wire, FrameRule, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Starting from 0, packet 1 is the next one and is handled. Packet 3 then leaves a gap, so it
// triggers a scene update and the sequence stays 1.
TEST_F(NetTest, FirstPacketsBeforeAnySnapshotFollowTheSameRule) {
    setLastSequence(0);
    deliver(check(1));
    deliver(check(3));
    EXPECT_EQ(controller.names(), (Calls{"onCheck", "updateGameScene"}));
    EXPECT_EQ(manager()->getLastSequence(), 1u);
}

TEST_F(NetTest, SocketHandsWholePacketsOnAndDropsWhatNoLengthCanCount) {
    // With a 32-bit size_t the cast below would cut the length back to the packet's real size, and
    // the packet would rightly be accepted.
    if (sizeof(size_t) < sizeof(uint64_t))
        GTEST_SKIP() << "needs a 64-bit size_t: a 32-bit one holds every length";
    setLastSequence(10);
    std::vector<uint8_t> packet = check(11);
    // An empty delivery must leave no trace; the check for exactly one log line below covers this
    // call too.
    HostBridge::processMessagePacket(nullptr, 0);
    // Cut to 32 bits this length would be the packet's own: it must not be read at all.
    const size_t tooLong = static_cast<size_t>(packet.size() + (uint64_t{1} << 32));
    // The buffer holds far fewer bytes than this length claims, so the length must be refused
    // before anything is read.
    HostBridge::processMessagePacket(packet.data(), tooLong);
    EXPECT_TRUE(controller.calls.empty());
    EXPECT_EQ(log, std::vector<std::string>{"------------native packet of " + std::to_string(tooLong) +
                                            " bytes is too long, dropped--------"});
    // The refused delivery did not move the sequence, so the same packet with its true length is
    // still the next after 10.
    HostBridge::processMessagePacket(packet.data(), packet.size());
    EXPECT_EQ(controller.names(), Calls{"onCheck"});
    EXPECT_EQ(manager()->getLastSequence(), 11u);
}

TEST_F(NetTest, SocketEventsAreLoggedUnderTheTagAndReachTheController) {
    std::vector<std::string> tagged;
    // The inner parentheses are needed: they build a std::string first, since two character
    // pointers cannot be added.
    LogSink::setWriter(
        [&](const char* tag, const std::string& line) { tagged.push_back(tag + (": " + line)); });
    HostBridge::onSocketConnect();
    HostBridge::onSocketDisconnect();
    EXPECT_EQ(controller.names(), (Calls{"onConnect", "onDisconnect"}));
    EXPECT_EQ(tagged, (Calls{"ANDROID_JNI_TAG: ------------native onConnect--------",
                             "ANDROID_JNI_TAG: ------------native onSocketDisconnect--------"}));
}

// Packet 11 is counted although nobody handles it. Packet 13 is a gap, but without a controller no
// update can be asked for, and the sequence stays 11. The connection events must do nothing
// either.
TEST_F(NetTest, WithoutControllerPacketsAdvanceTheSequenceOnly) {
    setLastSequence(10);
    manager()->setController(nullptr);
    deliver(check(11));
    deliver(check(13));
    manager()->onConnect();
    manager()->onDisconnect();
    EXPECT_EQ(manager()->getLastSequence(), 11u);
    // The controller is put back before the check, which shows that nothing was held back for it
    // meanwhile.
    manager()->setController(&controller);
    EXPECT_TRUE(controller.calls.empty());
}

TEST_F(NetTest, NullAndEmptyInputIsIgnored) {
    manager()->onMessage(nullptr, 100);
    // The cast selects the overload that takes a CPMessage.
    manager()->onMessage(static_cast<CPMessage*>(nullptr));
    manager()->sendMessage(nullptr);
    EXPECT_TRUE(controller.calls.empty());
    EXPECT_TRUE(host.sent.empty());
}

// These types give no request body, so sendMessage must stop before it reaches the host.
TEST_F(NetTest, TypesWithoutRequestBodyAreNotSent) {
    for (uint32_t type : {0u, 8u, 16u, 23u, 25u, 28u}) {
        auto* message = new CPMessage();
        message->cmdHeader.type = type;
        manager()->sendMessage(message);
    }
    EXPECT_TRUE(host.sent.empty());
}

// The logged length is that of the bytes the host received, not of the message before packing.
TEST_F(NetTest, SendingLogsTheLength) {
    auto* message = new CPMessage();
    message->cmdHeader.type = PCMD_FOLD;
    manager()->sendMessage(message);
    // Fatal on purpose, because the next check reads the first entry.
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(log, std::vector<std::string>{"------------sendMSG length " +
                                            std::to_string(host.sent[0].size()) + "--------"});
}

TEST_F(NetTest, ConnectionEventsReachTheController) {
    manager()->onConnect();
    manager()->onDisconnect();
    EXPECT_EQ(controller.names(), (Calls{"onConnect", "onDisconnect"}));
}

// These are requests going out to the host, the opposite direction to onConnect and onDisconnect,
// which report to the controller.
TEST_F(NetTest, ConnectAndDisconnectReachTheHost) {
    manager()->connect();
    manager()->disconnect();
    EXPECT_EQ(host.calls, (Calls{"socketConnect", "socketDisconnect"}));
}

}  // namespace
