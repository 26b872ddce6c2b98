// A server that stops speaking while the connection stands: packets go through the whole receive
// path on the engine's stepped clock, and the table resynchronises, then asks for a reconnection.
#include <fstream>
#include <functional>
#include <iterator>

#include "ControllerTest.h"
#include "engine/Scheduler.h"

namespace {

using SM = ServerMessages;

constexpr uint32_t ANN = 2001;  // seat 1
constexpr uint32_t BOB = 3001;  // seat 7
constexpr uint32_t THINK = 15;  // seconds of every turn below

class ServerWatchTest : public ControllerTest {
public:
    void SetUp() override {
        ControllerTest::SetUp();
        buildTable();
        NetworkManager::shareInstance()->onConnect();
        arrive(startedTable());
        forget();
    }

    /// A snapshot of a started table, the local user at seat 4; `turn` has the turn of a hand.
    static CPMessage startedTable(uint32_t turn = 0) {
        const PDATA_PLAYER local = SM::player(LOCAL, 4, 1000, PLAYER_SEATED, "me");
        CPMessage m = SM::snapshot(
            ROOM, TABLE_STARTED, turn ? GAME_IN_PROGRESS : 0,
            {SM::player(ANN, 1, 800, PLAYER_SEATED), local, SM::player(BOB, 7, 600, PLAYER_SEATED)}, 9,
            local);
        m.hand.action = SM::turn(turn);
        return m;
    }

    /// Sends `message` through the host's packet path as the server would, with the next sequence
    /// number (a snapshot restarts the count).
    void arrive(CPMessage message) {
        sequence_ = message.cmdHeader.type == PCMD_ENTER_ROOM ? 1 : sequence_ + 1;
        std::vector<uint8_t> plain(sizeof(PCMD_HEADER) + sizeof(PDATA_LIVE_STATUS));
        plain.resize(message.writePlain(CPMessage::Direction::FromServer, plain.data(),
                                        static_cast<unsigned>(plain.size())));
        PacketCodec codec;
        const std::span<const uint8_t> packet =
            codec.encode(plain.data(), static_cast<unsigned>(plain.size()), sequence_);
        std::vector<uint8_t> bytes(packet.begin(), packet.end());
        NetworkManager::shareInstance()->onMessage(reinterpret_cast<char*>(bytes.data()),
                                                   static_cast<unsigned>(bytes.size()));
    }

    static CPMessage deal() {
        CPMessage m = SM::deal(0x11, 0x2D, ANN);
        m.deal.action.thinkTime = THINK;
        return m;
    }

    /// Steps the clock by 0.1 s until the library sends something or asks the host for
    /// something, at most `limit` seconds; the seconds it took, or -1.
    double untilTheLibraryActs(double limit) {
        const double start = now();
        while (now() - start < limit) {
            director()->stepFrame(0.1f);
            if (!host.sent.empty() || !host.calls.empty()) return now() - start;
        }
        return -1;
    }

    bool overlayShown() const { return scene->getChildByTag(18) != nullptr; }
    double now() const { return director()->getScheduler()->getTime(); }

    uint32_t sequence_ = 0;
};

// The watch falls due between the moment it names and one check interval later.
#define EXPECT_DUE_AFTER(seconds, expected)  \
    do {                                     \
        const double after_ = (seconds);     \
        EXPECT_GE(after_, (expected)-0.05);  \
        EXPECT_LE(after_, (expected) + 1.1); \
    } while (0)

TEST_F(ServerWatchTest, SilenceInAHandResynchronisesThenAsksTheHostToReconnect) {
    arrive(deal());
    forget();
    // Ann's countdown ends after 15 s and its grace 5 s later; the table waits 10 s more.
    EXPECT_DUE_AFTER(untilTheLibraryActs(60), THINK + 5 + 10);
    EXPECT_EQ(sentTypes(), std::vector<uint32_t>{PCMD_ENTER_ROOM});
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(overlayShown());
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(),
              "------------no word from the server in the hand, entering the room again--------");
    forget();

    // Still nothing: after 10 s more the host is asked to reconnect, and again every 10 s.
    for (int round = 0; round < 2; ++round) {
        EXPECT_DUE_AFTER(untilTheLibraryActs(60), 10);
        EXPECT_EQ(host.calls, (std::vector<std::string>{"socketDisconnect", "socketConnect"}));
        EXPECT_TRUE(host.sent.empty());
        EXPECT_EQ(log, std::vector<std::string>{
                           "------------the room did not answer, asking the host to reconnect--------"});
        forget();
    }

    // The host reports the connection lost and then open again; the snapshot ends the watch.
    NetworkManager::shareInstance()->onDisconnect();
    EXPECT_EQ(untilTheLibraryActs(30), -1) << "reconnecting is the host's business meanwhile";
    NetworkManager::shareInstance()->onConnect();
    EXPECT_EQ(sentTypes(), std::vector<uint32_t>{PCMD_ENTER_ROOM});
    EXPECT_TRUE(overlayShown()) << "the stale table stays covered until the snapshot";
    forget();
    arrive(startedTable());
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(untilTheLibraryActs(120), -1);
}

TEST_F(ServerWatchTest, AnEndlessThinkTimeCountsAsAnHour) {
    CPMessage endless = deal();
    endless.deal.action.thinkTime = 0xFFFFFFFF;
    arrive(endless);
    forget();
    EXPECT_DUE_AFTER(untilTheLibraryActs(4000), 3600 + 5 + 10);
    EXPECT_EQ(sentTypes(), std::vector<uint32_t>{PCMD_ENTER_ROOM});
}

TEST_F(ServerWatchTest, EveryWordOfTheServerMovesTheDeadline) {
    // The deal gives Ann the turn at 0 s (due at 30 s); at 25 s one more packet arrives.
    struct Case {
        const char* what;
        std::function<void(ServerWatchTest&)> at25;
        double due;  // seconds after the deal; negative: nothing falls due
    } cases[] = {
        {"a check gives Bob the turn",
         [](ServerWatchTest& t) { t.arrive(SM::bet(PCMD_CHECK, ANN, 1, 800, 0, BOB)); }, 25 + THINK + 5 + 10},
        {"the round's last check gives nobody the turn",
         [](ServerWatchTest& t) { t.arrive(SM::bet(PCMD_CHECK, ANN, 1, 800, 0, 0)); }, 25 + 10},
        {"an emotion shows the server alive", [](ServerWatchTest& t) { t.arrive(SM::ofType(PCMD_EMOTION)); },
         25 + 10},
        {"bought think time moves the countdown's end",
         [](ServerWatchTest& t) {
             CPMessage m = SM::ofType(PCMD_DELAY);
             m.delay.seconds = 20;
             t.arrive(m);
         },
         30 + 20},
        {"the result ends the hand", [](ServerWatchTest& t) { t.arrive(SM::gameEnd({}, {})); }, -1},
        {"a damaged packet is no word",
         [](ServerWatchTest&) {
             std::ifstream file(PT_SOURCE_DIR "/tests/net/vectors/damaged_reply_zeroed_checksum.packet",
                                std::ios::binary);
             std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
             ASSERT_FALSE(bytes.empty());
             NetworkManager::shareInstance()->onMessage(bytes.data(), static_cast<unsigned>(bytes.size()));
         },
         30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        arrive(startedTable());
        arrive(deal());
        run(25);
        forget();
        c.at25(*this);
        const double took = untilTheLibraryActs(120);
        if (c.due < 0) {
            EXPECT_EQ(took, -1);
        } else {
            EXPECT_DUE_AFTER(25 + took, c.due);
            EXPECT_EQ(sentTypes(), std::vector<uint32_t>{PCMD_ENTER_ROOM});
        }
    }
}

TEST_F(ServerWatchTest, ASnapshotOfARunningHandIsWatchedAndAnUnansweredOneReconnects) {
    arrive(startedTable(BOB));
    EXPECT_DUE_AFTER(untilTheLibraryActs(60), THINK + 5 + 10);
    EXPECT_EQ(sentTypes(), std::vector<uint32_t>{PCMD_ENTER_ROOM});
    forget();

    // A connection whose entry is never answered is made again; the answer stops that.
    NetworkManager::shareInstance()->onConnect();
    forget();
    EXPECT_DUE_AFTER(untilTheLibraryActs(60), 10);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"socketDisconnect", "socketConnect"}));
    arrive(startedTable());
    forget();
    EXPECT_EQ(untilTheLibraryActs(120), -1);
}

}  // namespace
