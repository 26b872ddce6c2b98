// Cutting a byte stream into packets by the length word of each head, however the bytes arrive:
// one table of streams, each fed in chunks of given sizes, with the packets it must hand out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "net/PacketFramer.h"

namespace {

constexpr uint32_t kLimit = 1024;
constexpr uint32_t kLargest = std::numeric_limits<uint32_t>::max();
constexpr size_t kAll = size_t(1) << 20;  // a chunk larger than any stream below
constexpr size_t kMostBody = 4096;        // body bytes written after a head at the most

struct CutCase {
    const char* name;
    std::vector<uint32_t> lengths;  // the length word of each head, then as many bytes (kMostBody at most)
    std::vector<size_t> chunks;     // sizes of the appends in order; the last one repeats
    std::vector<size_t> delivered;  // sizes of the packets handed out, head included
    bool lost = false;
    uint32_t maxLength = kLimit;
    bool wholeBlocks = true;
    size_t missing = 0;  // bytes left off the end of the stream
};

const CutCase kCases[] = {
    {"OnePacket", {16}, {kAll}, {48}},
    {"SeveralPacketsInOneChunk", {8, 24, 16}, {kAll}, {40, 56, 48}},
    {"ByteAtATime", {8, 0, 16}, {1}, {40, 32, 48}},
    {"HeadSplitBeforeTheLengthWord", {8}, {5, kAll}, {40}},
    {"LengthWordSplit", {8, 8}, {14, 37, kAll}, {40, 40}},
    {"HeadAndBodyInSeparateChunks", {64}, {32, kAll}, {96}},
    {"ZeroLengthIsAHeadAlone", {0, 0}, {kAll}, {32, 32}},
    {"LengthAtTheLimit", {kLimit}, {100}, {32 + kLimit}},
    {"LengthOneBlockOverTheLimit", {kLimit + 8}, {kAll}, {}, true},
    {"OversizeAfterAGoodPacketLosesTheRest", {8, 2048, 8}, {kAll}, {40}, true},
    {"LengthNotWholeBlocks", {12}, {kAll}, {}, true},
    {"LengthNotWholeBlocksWithoutTheCheck", {12, 4}, {7}, {44, 36}, false, kLimit, false},
    {"LargestLengthWordOverTheLimit", {kLargest}, {kAll}, {}, true, kLargest - 1, false},
    {"LargestLengthWordWaitsForItsBody", {kLargest}, {kAll}, {}, false, kLargest, false},
    {"UnfinishedBodyWaits", {8, 16}, {3}, {40}, false, kLimit, true, 1},
    {"UnfinishedHeadWaits", {8}, {kAll}, {}, false, kLimit, true, 9},
};

// A head whose length word (offset 12, little-endian) is `length`, then `body` bytes; every byte
// differs from its neighbours, so a packet cut at the wrong place does not compare equal.
void addPacket(std::vector<uint8_t>& stream, uint32_t length, size_t body) {
    const size_t start = stream.size();
    for (size_t i = 0; i < PacketFramer::kHeadSize + body; ++i) stream.push_back(uint8_t(start + i * 7));
    for (size_t i = 0; i < 4; ++i) stream[start + 12 + i] = uint8_t(length >> (8 * i));
}

class FramerTest : public testing::TestWithParam<CutCase> {};

TEST_P(FramerTest, HandsOutTheWholePacketsOfTheStream) {
    const CutCase& c = GetParam();
    std::vector<uint8_t> stream;
    for (uint32_t length : c.lengths) addPacket(stream, length, std::min<size_t>(length, kMostBody));
    stream.resize(stream.size() - c.missing);

    PacketFramer framer(c.maxLength, c.wholeBlocks);
    std::vector<size_t> delivered;
    size_t offset = 0, fed = 0;
    for (size_t chunk = 0; fed < stream.size(); ++chunk) {
        const size_t size = std::min(c.chunks[std::min(chunk, c.chunks.size() - 1)], stream.size() - fed);
        framer.append(stream.data() + fed, size);
        fed += size;
        for (std::span<const uint8_t> packet = framer.next(); !packet.empty(); packet = framer.next()) {
            ASSERT_LE(offset + packet.size(), stream.size());
            EXPECT_TRUE(std::equal(packet.begin(), packet.end(), stream.begin() + long(offset)))
                << "packet " << delivered.size() << " is not the stream's bytes at " << offset;
            delivered.push_back(packet.size());
            offset += packet.size();
        }
    }
    EXPECT_EQ(delivered, c.delivered);
    EXPECT_EQ(framer.lost(), c.lost);
}

INSTANTIATE_TEST_SUITE_P(Cuts, FramerTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<CutCase>& info) { return info.param.name; });

TEST(PacketFramer, ALostStreamTakesNothingUntilClearedThenCutsAgain) {
    std::vector<uint8_t> refused, good;
    addPacket(refused, kLimit + 8, 8);
    addPacket(good, 8, 8);
    PacketFramer framer(kLimit, true);
    framer.append(refused.data(), refused.size());
    EXPECT_TRUE(framer.next().empty());
    ASSERT_TRUE(framer.lost());
    framer.append(good.data(), good.size());
    EXPECT_TRUE(framer.next().empty());

    framer.clear();
    EXPECT_FALSE(framer.lost());
    framer.append(good.data(), good.size());
    EXPECT_EQ(framer.next().size(), good.size());
}

TEST(PacketFramer, ClearForgetsAnUnfinishedPacket) {
    std::vector<uint8_t> stream;
    addPacket(stream, 16, 16);
    PacketFramer framer(kLimit);
    framer.append(stream.data(), 20);
    framer.clear();
    framer.append(stream.data(), stream.size());
    EXPECT_EQ(framer.next().size(), stream.size());
    EXPECT_TRUE(framer.next().empty());
}

}  // namespace
