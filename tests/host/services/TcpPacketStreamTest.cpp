/*
 * Runs the packet stream against a real loopback socket and checks what its polls report:
 * connects, whole packets and disconnects. A test starts an accept, calls connect() and then pumps
 * both ends in turn until the events it waits for have arrived. The peer then writes good, cut or
 * oversized bytes, or closes, and the test counts the resulting events. These pile up in the
 * fixture for the whole test, so the counts are totals and not the result of the last poll.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>

#include "host/services/TcpPacketStream.h"

namespace {

using Kind = TcpPacketStream::Event::Kind;

// A packet as the server frames it: a 32-byte head whose length word (offset 12, little endian)
// counts the body bytes, then the body.
std::vector<uint8_t> packet(uint32_t body, uint8_t fill) {
    // The fill also covers the head, and the length word is then written over it. A body of 300
    // (0x12C) puts 2C 01 00 00 at offsets 12 to 15.
    std::vector<uint8_t> p(32 + body, fill);
    for (int i = 0; i < 4; ++i) p[12 + i] = static_cast<uint8_t>(body >> (8 * i));
    return p;
}

// A head whose length word announces more than the stream accepts.
std::vector<uint8_t> oversizedHead() {
    // The head travels without a body, so a refusal can rest only on the length word and not on
    // bytes that were received.
    std::vector<uint8_t> head = packet(0, 0);
    const uint32_t tooLong = TcpPacketStream::kMaxBody + 8;
    std::memcpy(head.data() + 12, &tooLong, 4);
    return head;
}

// A loopback peer on its own io_context, polled on the test's thread between the stream's polls.
class TcpPacketStreamTest : public testing::Test {
protected:
    // Port 0 lets the system choose a free port, so tests running side by side do not collide;
    // makeStream() asks the acceptor which one it got.
    TcpPacketStreamTest() : acceptor(io, {asio::ip::make_address("127.0.0.1"), 0}) {}

    std::unique_ptr<TcpPacketStream> makeStream() {
        return std::make_unique<TcpPacketStream>("127.0.0.1", acceptor.local_endpoint().port());
    }

    void acceptOne() {
        // The socket is a member because the pending accept writes into it after this method
        // returns. Clearing the flag keeps a wait for a second connection from passing on the
        // first one's accept.
        peer = std::make_unique<asio::ip::tcp::socket>(io);
        accepted = false;
        acceptor.async_accept(*peer, [this](const asio::error_code& error) { accepted = !error; });
    }

    // Polls both ends until done() holds (or a generous bound passes); collects the stream's events.
    bool pump(TcpPacketStream& stream, const std::function<bool()>& done) {
        for (int i = 0; i < 2000; ++i) {
            // poll() leaves the context stopped once it runs out of work, and a stopped context
            // runs no handlers, so it is restarted each round. With 2000 rounds of 2 ms the wait
            // lasts at least four seconds before it gives up.
            io.restart();
            io.poll();
            for (auto& e : stream.poll()) events.push_back(std::move(e));
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    size_t count(Kind kind) const {
        size_t n = 0;
        for (const auto& e : events) n += e.kind == kind;
        return n;
    }

    // A failed ASSERT here leaves only this helper; the calling test goes on.
    void writeFromPeer(const std::vector<uint8_t>& bytes) {
        asio::error_code error;
        asio::write(*peer, asio::buffer(bytes), error);
        ASSERT_FALSE(error) << error.message();
    }

    asio::io_context io;
    asio::ip::tcp::acceptor acceptor;
    std::unique_ptr<asio::ip::tcp::socket> peer;
    bool accepted = false;
    std::vector<TcpPacketStream::Event> events;
};

struct CutCase {
    const char* name;
    std::vector<uint32_t> bodies;
    size_t chunk;  // bytes the peer writes at a time; 0 writes everything at once
};

class CutTest : public TcpPacketStreamTest, public testing::WithParamInterface<CutCase> {};

// Several packets are joined into one run of bytes and written in pieces that ignore the packet
// borders. Bodies of 8, 0 and 16 make 40 + 32 + 48 = 120 bytes, so ByteByByte takes 120 writes. In
// SplitInsideTheHead the first 13 bytes end after one byte of the length word.
TEST_P(CutTest, DeliversWholePacketsHoweverTheBytesArrive) {
    acceptOne();
    auto stream = makeStream();
    stream->connect();
    ASSERT_TRUE(pump(*stream, [&] { return count(Kind::Connected) == 1 && accepted; }));

    std::vector<std::vector<uint8_t>> sent;
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < GetParam().bodies.size(); ++i) {
        // Fills of 1, 2, 3 tell the packets apart, so a swapped or mixed-up order fails the
        // comparison.
        sent.push_back(packet(GetParam().bodies[i], static_cast<uint8_t>(i + 1)));
        bytes.insert(bytes.end(), sent.back().begin(), sent.back().end());
    }
    const size_t chunk = GetParam().chunk ? GetParam().chunk : bytes.size();
    for (size_t at = 0; at < bytes.size(); at += chunk) {
        writeFromPeer({bytes.begin() + long(at), bytes.begin() + long(std::min(bytes.size(), at + chunk))});
        // The condition holds at once, so this is exactly one poll of each end.
        pump(*stream, [] { return true; });  // the stream sees each piece on its own
    }
    // Waits for at least the expected number, so that a surplus packet already received shows up
    // in the comparison below.
    ASSERT_TRUE(pump(*stream, [&] { return count(Kind::Packet) >= sent.size(); }));

    std::vector<std::vector<uint8_t>> received;
    for (const auto& e : events) {
        if (e.kind == Kind::Packet) received.push_back(e.packet);
    }
    EXPECT_EQ(received, sent);
    EXPECT_EQ(count(Kind::Disconnected), 0u);
}

INSTANTIATE_TEST_SUITE_P(Stream, CutTest,
                         testing::Values(CutCase{"OneAtOnce", {40}, 0}, CutCase{"HeadOnly", {0, 0}, 0},
                                         CutCase{"ByteByByte", {8, 0, 16}, 1},
                                         CutCase{"SplitInsideTheHead", {24, 8}, 13},
                                         CutCase{"LargerThanOneRead", {200000, 8}, 0},
                                         CutCase{"AtTheCap", {TcpPacketStream::kMaxBody}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TcpPacketStreamTest, OversizedLengthWordClosesTheConnection) {
    acceptOne();
    auto stream = makeStream();
    stream->connect();
    ASSERT_TRUE(pump(*stream, [&] { return count(Kind::Connected) == 1 && accepted; }));
    writeFromPeer(oversizedHead());
    ASSERT_TRUE(pump(*stream, [&] { return count(Kind::Disconnected) == 1; }));
    EXPECT_FALSE(stream->isConnected());
    EXPECT_EQ(count(Kind::Packet), 0u);
}

TEST_F(TcpPacketStreamTest, ABadPeerMetOnEveryReconnectLogsOnlyTheFirstRefusals) {
    auto stream = makeStream();
    // Three connections beyond the logging limit. One stream object serves them all, and the
    // number of log lines must stop at the limit.
    const size_t connections = TcpPacketStream::kLoggedRefusals + 3;
    testing::internal::CaptureStderr();
    for (size_t i = 1; i <= connections; ++i) {
        acceptOne();
        stream->connect();
        // Events add up over the rounds, so round i waits for the i-th connect and, below, the
        // i-th disconnect.
        ASSERT_TRUE(pump(*stream, [&] { return count(Kind::Connected) == i && accepted; }));
        writeFromPeer(oversizedHead());
        ASSERT_TRUE(pump(*stream, [&] { return count(Kind::Disconnected) == i; }));
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(static_cast<size_t>(std::count(log.begin(), log.end(), '\n')), TcpPacketStream::kLoggedRefusals)
        << log;
    EXPECT_NE(log.find("later ones are not logged"), std::string::npos) << log;
}

TEST_F(TcpPacketStreamTest, PeerClosingIsReportedOnceAndConnectReconnects) {
    acceptOne();
    auto stream = makeStream();
    stream->connect();
    ASSERT_TRUE(pump(*stream, [&] { return count(Kind::Connected) == 1 && accepted; }));
    peer->close();
    ASSERT_TRUE(pump(*stream, [&] { return count(Kind::Disconnected) == 1; }));
    // One more poll gives a repeated disconnect event the chance to appear before the count is
    // checked.
    pump(*stream, [] { return true; });
    stream->disconnect();  // already down: nothing more to report
    EXPECT_EQ(count(Kind::Disconnected), 1u);
    EXPECT_FALSE(stream->send(packet(0, 1).data(), 32));

    // The accept has to be started again for each connection, since acceptOne() takes a single
    // one.
    acceptOne();
    stream->connect();
    ASSERT_TRUE(pump(*stream, [&] { return count(Kind::Connected) == 2 && accepted; }));
    const std::vector<uint8_t> out = packet(16, 7);
    EXPECT_TRUE(stream->send(out.data(), out.size()));
    std::vector<uint8_t> got(out.size());
    size_t have = 0;
    ASSERT_TRUE(pump(*stream, [&] {
        asio::error_code error;
        // read_some would block the test's only thread on an empty socket, and the stream would
        // then get no further polls. TCP may also deliver the 48 bytes in parts, so they are
        // gathered at the offset reached so far.
        if (peer->available(error) > 0)
            have += peer->read_some(asio::buffer(got.data() + have, got.size() - have));
        return have == got.size();
    }));
    EXPECT_EQ(got, out);
}

TEST_F(TcpPacketStreamTest, OwnDisconnectIsReportedOnceAndPendingBytesAreDropped) {
    acceptOne();
    auto stream = makeStream();
    stream->connect();
    ASSERT_TRUE(pump(*stream, [&] { return count(Kind::Connected) == 1 && accepted; }));
    const std::vector<uint8_t> whole = packet(64, 1);
    // The packet has 96 bytes; 40 of them are the whole head and 8 bytes of the body.
    writeFromPeer({whole.begin(), whole.begin() + 40});  // part of a packet
    pump(*stream, [] { return true; });
    stream->disconnect();
    stream->disconnect();
    pump(*stream, [] { return true; });
    EXPECT_EQ(count(Kind::Disconnected), 1u);
    EXPECT_EQ(count(Kind::Packet), 0u);
}

TEST_F(TcpPacketStreamTest, RefusedConnectionAnswersWithADisconnect) {
    // The port must be read first: a closed acceptor has no local endpoint to ask for.
    const uint16_t port = acceptor.local_endpoint().port();
    acceptor.close();  // nothing listens there any more
    TcpPacketStream stream("127.0.0.1", port);
    stream.connect();
    ASSERT_TRUE(pump(stream, [&] { return count(Kind::Disconnected) == 1; }));
    EXPECT_EQ(count(Kind::Connected), 0u);
    EXPECT_FALSE(stream.isConnected());
}

}  // namespace

TEST_F(TcpPacketStreamTest, AFastPeerIsHandedOutABoundedPartAPollInOrder) {
    acceptOne();
    auto stream = makeStream();
    stream->connect();
    ASSERT_TRUE(pump(*stream, [&] { return count(Kind::Connected) == 1 && accepted; }));
    // Many more packets than one poll hands out, all in the socket before the next poll.
    const size_t sent = TcpPacketStream::kMaxEventsPerPoll * 20;
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < sent; ++i) {
        // The fill is the packet's number modulo 256, so packet 256 carries 0 again; the check at
        // the end wraps in the same way.
        const std::vector<uint8_t> p = packet(4, static_cast<uint8_t>(i));
        bytes.insert(bytes.end(), p.begin(), p.end());
    }
    writeFromPeer(bytes);
    std::vector<uint8_t> got;
    // Polls the stream directly instead of through pump(), which would merge the events and hide
    // how many a single poll returned. It sleeps only after an empty poll.
    for (int i = 0; i < 2000 && got.size() < sent; ++i) {
        const std::vector<TcpPacketStream::Event> polled = stream->poll();
        ASSERT_LE(polled.size(), TcpPacketStream::kMaxEventsPerPoll);
        // The last body byte is enough to identify the packet.
        for (const auto& e : polled) got.push_back(e.packet.back());
        if (polled.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(got.size(), sent);
    for (size_t i = 0; i < sent; ++i) ASSERT_EQ(got[i], static_cast<uint8_t>(i)) << i;
}
