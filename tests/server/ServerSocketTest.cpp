/*
 * Runs a real table server on a loopback port and checks over sockets what clients get back, which
 * connections it closes and what it logs. Each test calls start() first, which loads the cipher,
 * listens and hands the io context to a second thread; the test body then plays the clients. The
 * captured log lines are the state both threads touch, so they are guarded by a mutex. The later
 * tests set small limits on connections, users and audience and check who has to give way.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <future>
#include <iterator>
#include <mutex>
#include <thread>

#include "server/ServerLog.h"
#include "server/TableServer.h"
#include "tests/server/WireClient.h"

namespace {

constexpr uint32_t kRoom = 5;

// A server on a free loopback port, run on its own thread; the test talks to it over sockets.
class ServerSocket : public ::testing::Test {
protected:
    // The order matters: the log writer is in place before the server exists, so its first lines
    // are caught, and listen() comes before the thread, because io.run() returns as soon as it has
    // no work. `o.cipher` points at the fixture's own member, which has to stay alive as long as
    // the server.
    void start(srv::TableServer::Options o = {}, uint32_t maxUsers = 4096) {
        std::string error;
        ASSERT_TRUE(cipher.loadFile(PT_SOURCE_DIR "/res/cipher.plist", error)) << error;
        srv::TableSettings t;
        t.roomId = kRoom;
        t.ownerId = 1;
        t.maxUsers = maxUsers;
        o.cipher = &cipher;
        srv::ServerLog::setWriter([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(logMutex);
            log.push_back(line);
        });
        server = std::make_unique<srv::TableServer>(io, std::vector<srv::TableSettings>{t}, o);
        ASSERT_TRUE(server->listen(error)) << error;
        thread = std::thread([this] { io.run(); });
    }

    void TearDown() override {
        // Posted rather than called, so that stop() runs on the thread that runs the server. The
        // join then waits for io.run() to return. Both members are checked because a failed
        // assertion in start() can leave either of them unset.
        if (server) asio::post(io, [this] { server->stop(); });
        if (thread.joinable()) thread.join();
        // The writer captures this fixture, so it must be gone before the fixture is destroyed;
        // after the join the server thread can no longer be inside it.
        srv::ServerLog::setWriter(nullptr);
    }

    std::unique_ptr<WireClient> client() { return std::make_unique<WireClient>(cipher, server->port()); }

    static PCMD_ENTER_REQ enter(uint32_t user, uint32_t room = kRoom) {
        PCMD_ENTER_REQ r;
        r.userId = user;
        r.roomId = room;
        return r;
    }

    // The tests pass the real seat number for a user who holds one and leave the default of 100
    // for a user without a seat.
    static PCMD_LIVE_REQ live(uint32_t user, uint8_t seat = 100) { return {kRoom, user, seat, {}}; }

    // The client is still served: a live-status request gets its answer.
    static bool served(WireClient& c, uint32_t user, uint8_t seat = 100) {
        c.send(PCMD_LIVE_STATUS, live(user, seat));
        auto r = c.receiveType(PCMD_LIVE_STATUS);
        return r.has_value();
    }

    // Searches everything logged since the test began, as the log is not cleared between the cases
    // of a table. A case therefore needs a text of its own, or a line from an earlier case would
    // satisfy it.
    bool logged(const std::string& text) {
        std::lock_guard<std::mutex> lock(logMutex);
        for (const auto& l : log) {
            if (l.find(text) != std::string::npos) return true;
        }
        return false;
    }

    // Members are destroyed in reverse order, so `cipher` and `io`, declared before `server`,
    // outlive it.
    CipherSettings cipher;
    asio::io_context io;
    std::unique_ptr<srv::TableServer> server;
    std::thread thread;
    std::mutex logMutex;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(ServerSocket, EnteringGetsTheSnapshotAndSequencesCountUp) {
    start();
    auto a = client();
    ASSERT_TRUE(a->connected());
    a->send(PCMD_ENTER_ROOM, enter(1));
    auto snap = a->receive();
    ASSERT_TRUE(snap);
    EXPECT_EQ(snap->type, uint32_t(PCMD_ENTER_ROOM));
    EXPECT_EQ(snap->plain.size(), 8u + 1284 + 120 + 296);
    EXPECT_EQ(snap->sequence, 1u);
    EXPECT_EQ(snap->message.room.roomId, kRoom);
    EXPECT_EQ(snap->message.player.userId, 1u);
    EXPECT_EQ(snap->message.room.owner.userId, 1u);
    // The snapshot was number 1, so the three answers here must carry 2, 3 and 4.
    for (uint32_t expected = 2; expected < 5; ++expected) {
        a->send(PCMD_LIVE_STATUS, live(1));
        auto r = a->receive();
        ASSERT_TRUE(r);
        EXPECT_EQ(r->sequence, expected);
    }
}

TEST_F(ServerSocket, BadInputIsDroppedAndOtherClientsAreStillServed) {
    struct Case {
        const char* what;
        std::function<void(WireClient&, ServerSocket&)> bad;
        bool closes;  // the server closes the bad connection
        // Null when the case has no log line to look for.
        const char* logged;
    } cases[] = {
        {"garbage", [](WireClient& c, ServerSocket&) { c.sendRaw(std::vector<uint8_t>(64, 0xA5)); }, true,
         "length word out of range"},
        {"request before entering", [](WireClient& c, ServerSocket&) { c.send(PCMD_LIVE_STATUS, live(7)); },
         false, "a request before entering a room"},
        {"wrong user id",
         [](WireClient& c, ServerSocket&) {
             c.send(PCMD_ENTER_ROOM, enter(7));
             // Waits for the snapshot, so that the connection is already bound to user 7 when the
             // two requests naming user 2 arrive. User 2 is the good client, whose seat and room
             // the test checks afterwards.
             c.receive();
             c.send(PCMD_OCCUPY, PCMD_SEAT_REQ{2, kRoom, 3, {}});
             c.send(PCMD_ENTER_ROOM, enter(2));
         },
         false, "names another user"},
        {"unknown type",
         [](WireClient& c, ServerSocket&) {
             uint8_t body[16] = {};
             c.sendRaw(c.packet(99, body, sizeof body));
         },
         false, "not a request type"},
        {"cut short plaintext",
         [](WireClient& c, ServerSocket&) {
             // The packet is built whole around a body of 20 bytes, so it is the plaintext's
             // length that gets refused, not the framing.
             uint8_t body[20] = {7};
             c.sendRaw(c.packet(PCMD_ENTER_ROOM, body, sizeof body));
         },
         false, "wrong length for its type"},
        {"cut short packet",
         [](WireClient& c, ServerSocket&) {
             PCMD_ENTER_REQ body40 = enter(3);
             std::vector<uint8_t> p = c.packet(PCMD_ENTER_ROOM, &body40, sizeof body40);
             // The last 5 bytes never arrive. The server cannot tell this from a slow sender, so
             // the connection stays open and no log line is expected.
             p.resize(p.size() - 5);
             c.sendRaw(p);
         },
         false, nullptr},
        {"many bad packets",
         [](WireClient& c, ServerSocket&) {
             for (int i = 0; i < 6; ++i) {
                 std::vector<uint8_t> p(40, 0);  // a head with length 8 and junk ciphertext
                 p[12] = 8;
                 c.sendRaw(p);
             }
         },
         true, "closed after too many bad packets"},
    };
    start();
    auto good = client();
    good->send(PCMD_ENTER_ROOM, enter(2));
    ASSERT_TRUE(good->receive());
    for (const Case& c : cases) {
        auto bad = client();
        c.bad(*bad, *this);
        // Where a close is due it gets a long time limit. Where none is due, the short limit keeps
        // the case from holding up the test, since that wait runs to its end.
        EXPECT_EQ(bad->closedByServer(c.closes ? 3000 : 300), c.closes) << c.what;
        EXPECT_TRUE(served(*good, 2)) << c.what;
        if (c.logged) {
            EXPECT_TRUE(logged(c.logged)) << c.what;
        }
    }
    // Nobody got a seat through another user's name.
    good->send(PCMD_ENTER_ROOM, enter(2));
    auto snap = good->receiveType(PCMD_ENTER_ROOM);
    ASSERT_TRUE(snap);
    EXPECT_EQ(snap->message.room.playerCount, 0);
}

TEST_F(ServerSocket, AnEntryWhoseStreamIsDamagedIsDroppedWithItsReason) {
    // Entries of user 7 made outside the library (tests/net/make_vectors.py), their compressed
    // data damaged before padding and enciphering.
    const std::pair<const char*, const char*> damages[] = {
        {"zeroed_checksum", "incorrect data check"},
        {"cut_stream", "the stream is cut short"},
        {"bytes_after_stream", "bytes follow the end of the stream"},
        {"not_zlib", "incorrect header check"},
    };
    start();
    for (const auto& [fault, reason] : damages) {
        std::ifstream file(
            std::string(PT_SOURCE_DIR "/tests/net/vectors/damaged_request_") + fault + ".packet",
            std::ios::binary);
        const std::vector<uint8_t> packet{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
        // A file that cannot be opened also reads as empty. Sending nothing would get no answer
        // either, so the check for silence below would pass without testing anything.
        ASSERT_FALSE(packet.empty()) << fault;
        auto c = client();
        c->sendRaw(packet);
        EXPECT_FALSE(c->receive(300)) << fault << ": a damaged entry must not be answered";
        EXPECT_TRUE(logged(std::string("dropped a packet: not inflated: ") + reason)) << fault;
        // The connection is still unbound: a sound entry as another user is served.
        c->send(PCMD_ENTER_ROOM, enter(8));
        auto snap = c->receive();
        ASSERT_TRUE(snap) << fault;
        EXPECT_EQ(snap->message.player.userId, 8u) << fault;
    }
}

TEST_F(ServerSocket, AReconnectingUserGetsAFreshSnapshotAndReplacesItsOldConnection) {
    start();
    auto first = client();
    first->send(PCMD_ENTER_ROOM, enter(1));
    ASSERT_TRUE(first->receive());
    // Only a reservation, with no buy-in after it; that is enough for the seat to outlast the
    // connection.
    first->send(PCMD_OCCUPY, PCMD_SEAT_REQ{1, kRoom, 4, {}});
    ASSERT_TRUE(first->receiveType(PCMD_OCCUPY));

    auto second = client();
    // The first connection is still open at this point, so the server sees the same user on two
    // connections and has to choose: the newer one stays and takes over seat 4.
    second->send(PCMD_ENTER_ROOM, enter(1));
    auto snap = second->receive();
    ASSERT_TRUE(snap);
    EXPECT_EQ(snap->sequence, 1u) << "a new connection counts from the start";
    EXPECT_EQ(snap->message.player.seat, 4) << "the reservation is still there";
    EXPECT_EQ(snap->message.player.status, 2u);
    EXPECT_TRUE(first->closedByServer());
    EXPECT_TRUE(served(*second, 1, 4));
}

TEST_F(ServerSocket, ASequenceGapCanBeForced) {
    srv::TableServer::Options o;
    o.sequenceGapAfter = 2;
    start(o);
    auto a = client();
    a->send(PCMD_ENTER_ROOM, enter(1));
    std::vector<uint32_t> sequences;
    auto r = a->receive();
    ASSERT_TRUE(r);
    sequences.push_back(r->sequence);
    for (int i = 0; i < 3; ++i) {
        a->send(PCMD_LIVE_STATUS, live(1));
        r = a->receive();
        ASSERT_TRUE(r);
        sequences.push_back(r->sequence);
    }
    // With a gap set after 2, number 3 is left out: the snapshot has 1, and the three live-status
    // answers have 2, 4 and 5.
    EXPECT_EQ(sequences, (std::vector<uint32_t>{1, 2, 4, 5}));
}

TEST_F(ServerSocket, ConnectionsBeyondTheLimitThatAllHoldSeatsAreClosedAtOnce) {
    srv::TableServer::Options o;
    o.maxConnections = 2;
    start(o);
    auto a = client();
    auto b = client();
    // Both connections take a seat, because one without a seat could be closed in favour of a
    // newcomer and the third client would then get in.
    for (uint32_t user : {1u, 2u}) {
        WireClient& c = user == 1 ? *a : *b;
        c.send(PCMD_ENTER_ROOM, enter(user));
        ASSERT_TRUE(c.receive()) << user;
        c.send(PCMD_OCCUPY, PCMD_SEAT_REQ{user, kRoom, static_cast<uint8_t>(user), {}});
        ASSERT_TRUE(c.receiveType(PCMD_OCCUPY)) << user;
    }
    auto third = client();
    EXPECT_TRUE(third->closedByServer());
    EXPECT_TRUE(logged("refused a connection: the server holds as many as it may, every one holding a seat"));
    EXPECT_TRUE(served(*a, 1, 1));

    // A closed connection frees its place.
    b.reset();
    // The server learns of the close on its own thread, some time after the reset, and may turn
    // clients away until then. Hence up to 50 attempts, each with a new connection.
    bool servedLater = false;
    for (int attempt = 0; attempt < 50 && !servedLater; ++attempt) {
        auto later = client();
        later->send(PCMD_ENTER_ROOM, enter(3));
        servedLater = later->receive(200).has_value();
    }
    EXPECT_TRUE(servedLater);
}

TEST_F(ServerSocket, AClientThatLeavesTooMuchUnreadIsClosed) {
    start();
    auto good = client();
    good->send(PCMD_ENTER_ROOM, enter(2));
    ASSERT_TRUE(good->receive());
    auto flooder = client();
    // Every entry is answered with a whole snapshot; this client never reads them.
    const PCMD_ENTER_REQ request = enter(1);
    const std::vector<uint8_t> entry = flooder->packet(PCMD_ENTER_ROOM, &request, sizeof request);
    std::vector<uint8_t> burst;
    // Each burst holds 1000 entries and at most 120 are sent, so up to 120000 requests are on
    // offer, over three times the number of answers needed. The loop ends early once the close is
    // logged.
    for (int i = 0; i < 1000; ++i) burst.insert(burst.end(), entry.begin(), entry.end());
    // About 36000 answers fill the 4 MiB and the kernel's buffers; the server reads more slowly
    // than this client writes, so the close is awaited after the last burst.
    for (int i = 0; i < 120 && !logged("too many bytes unread"); ++i) flooder->sendRaw(burst);
    // Waits up to 200 times 50 ms, which is 10 s, for the server to work through what is already
    // queued.
    for (int i = 0; i < 200 && !logged("too many bytes unread"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(logged("too many bytes unread"));
    EXPECT_TRUE(flooder->closedByServer());
    EXPECT_TRUE(served(*good, 2));
}

TEST_F(ServerSocket, ConnectionsThatEnterNoRoomAreClosedSoThatClientsGetIn) {
    srv::TableServer::Options o;
    o.maxConnections = 4;
    o.entrySeconds = 0.5;
    start(o);
    std::vector<std::unique_ptr<WireClient>> idle;
    // These four take every place and send nothing, so a place comes free only when the entry time
    // of 0.5 s runs out.
    for (int i = 0; i < 4; ++i) idle.push_back(client());
    const auto begin = std::chrono::steady_clock::now();
    std::unique_ptr<WireClient> later;
    while (!later && std::chrono::steady_clock::now() - begin < std::chrono::seconds(3)) {
        later = client();
        later->send(PCMD_ENTER_ROOM, enter(3));
        if (!later->receive(200)) {
            // An attempt without an answer is dropped, because the loop takes a non-null `later`
            // as success.
            later.reset();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ASSERT_TRUE(later) << "a client gets in within 3 s";
    EXPECT_TRUE(served(*later, 3)) << "an entered connection stays";
    for (auto& c : idle) EXPECT_TRUE(c->closedByServer());
    EXPECT_TRUE(logged("no room entered within 0.5 s"));
}

TEST_F(ServerSocket, ARefusedEntryIsAnsweredWithTheLeaveOfItsOwnUser) {
    start({}, 2);
    auto a = client();
    auto b = client();
    a->send(PCMD_ENTER_ROOM, enter(1));
    b->send(PCMD_ENTER_ROOM, enter(2));
    // Both snapshots are awaited first, so that the room really holds its limit of two users
    // before the refusals are tried.
    ASSERT_TRUE(a->receive());
    ASSERT_TRUE(b->receive());
    struct Case {
        const char* what;
        uint32_t user, room;
    } cases[] = {{"no such room", 7, 99}, {"the room is full", 7, kRoom}};
    for (const Case& c : cases) {
        auto refused = client();
        refused->send(PCMD_ENTER_ROOM, enter(c.user, c.room));
        auto answer = refused->receive();
        ASSERT_TRUE(answer) << c.what;
        EXPECT_EQ(answer->type, uint32_t(PCMD_QUIT)) << c.what;
        EXPECT_EQ(answer->message.leave.userId, c.user) << c.what;
        // The answer repeats the room that was asked for, even 99, which does not exist.
        EXPECT_EQ(answer->message.leave.roomId, c.room) << c.what;
        EXPECT_TRUE(logged(c.what)) << c.what;
    }
    // A user who leaves without a seat makes room as soon as the server sees the close, which
    // on a loaded machine may take a while: retry until a deadline rather than a count.
    b.reset();
    bool entered = false;
    const auto begin = std::chrono::steady_clock::now();
    while (!entered && std::chrono::steady_clock::now() - begin < std::chrono::seconds(5)) {
        auto later = client();
        later->send(PCMD_ENTER_ROOM, enter(7));
        auto r = later->receive();
        // A refusal is an answer too, a PCMD_QUIT, so the type has to be checked and not just that
        // something arrived.
        entered = r && r->type == PCMD_ENTER_ROOM;
        if (!entered) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(entered);
}

TEST_F(ServerSocket, AClientCyclingFreshUserIdsNeverFillsTheRoom) {
    start({}, 20);
    // Each client is destroyed at the end of its round, which closes its connection. If users
    // without a seat kept their places, the 21st entry, user 120, would find the room full. There
    // is no retry here: every first attempt must succeed, with the limit of 20 leaving slack for
    // closes the server has not seen yet.
    for (uint32_t user = 100; user < 300; ++user) {
        auto cycling = client();
        cycling->send(PCMD_ENTER_ROOM, enter(user));
        auto r = cycling->receive();
        ASSERT_TRUE(r && r->type == PCMD_ENTER_ROOM) << "user " << user;
    }
    auto newcomer = client();
    newcomer->send(PCMD_ENTER_ROOM, enter(5000));
    auto r = newcomer->receive();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->type, uint32_t(PCMD_ENTER_ROOM));
}

// Connections that enter the room and stay hold places as long as they like; a newcomer still
// gets in, in place of the one open longest that holds no seat.
struct BoundCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    srv::TableServer::Options options;
    // The end of the log line, which tells which of the three bounds made the server close a
    // connection.
    const char* logged;
};

class ServerBounds : public ServerSocket, public testing::WithParamInterface<BoundCase> {};

TEST_P(ServerBounds, ConnectionsInTheRoomGiveWayToANewcomerButSeatsAreKept) {
    start(GetParam().options);
    std::vector<std::unique_ptr<WireClient>> held;
    for (uint32_t user = 11; user <= 13; ++user) {
        held.push_back(client());
        held.back()->send(PCMD_ENTER_ROOM, enter(user));
        ASSERT_TRUE(held.back()->receiveType(PCMD_ENTER_ROOM)) << user;
        // Only user 11 goes on to take a seat, and does so before user 12 connects. With an
        // audience bound of 2, three users without seats would already be too many, and 11 would
        // give way during the setup. Seated, it leaves 12 and 13 as the audience, and user 20 is
        // the one too many.
        if (user > 11) continue;
        held[0]->send(PCMD_OCCUPY, PCMD_SEAT_REQ{11, kRoom, 4, {}});
        ASSERT_TRUE(held[0]->receiveType(PCMD_OCCUPY));
    }

    auto newcomer = client();
    newcomer->send(PCMD_ENTER_ROOM, enter(20));
    EXPECT_TRUE(newcomer->receiveType(PCMD_ENTER_ROOM)) << "the newcomer gets in";
    // Index 1 is user 12: user 11 has been connected longer but holds a seat, and user 13 came
    // later.
    EXPECT_TRUE(held[1]->closedByServer()) << "the spectator open longest gave way";
    EXPECT_TRUE(served(*held[0], 11, 4)) << "a seat is never taken away";
    EXPECT_TRUE(served(*held[2], 13));
    EXPECT_TRUE(served(*newcomer, 20));
    EXPECT_TRUE(logged(std::string("closed to make room for a newcomer, ") + GetParam().logged));
}

// Each case sets one bound to the number the setup just reaches and the other two far above the
// four connections used, so that only the bound under test can act. All clients connect over
// loopback and so count against the same address.
srv::TableServer::Options bounded(size_t connections, size_t perAddress, size_t audience) {
    srv::TableServer::Options o;
    o.maxConnections = connections;
    o.maxPerAddress = perAddress;
    o.maxAudience = audience;
    return o;
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, ServerBounds,
    testing::Values(BoundCase{"Server", bounded(3, 64, 64), "the server holds too many"},
                    BoundCase{"Address", bounded(256, 3, 64), "its address holds too many"},
                    BoundCase{"Room", bounded(256, 64, 2), "its room holds too many"}),
    [](const testing::TestParamInfo<BoundCase>& info) { return std::string(info.param.name); });
