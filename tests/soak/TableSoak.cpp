// pokertable-soak: plays many hands end to end between the table library and the reference
// server, with faults on a seeded schedule, and checks after every hand that the client shows the
// table the server holds.
//
// Both run in this one thread over a real loopback connection, on one stepped clock that moves
// as fast as the machine allows: the library is started as a host starts it and runs headless,
// its socket is the desktop host's TcpPacketStream, and the server ticks once a frame. The bots
// act at once and the local player through the controller's automatic boxes (check and call,
// now and then fold, or let the turn time out). At the start of some hands a fault is scheduled
// for a moment within it: the connection dropped under the host, a sequence number skipped, the
// server killed and started again with a fresh table, or the server stopped answering (its
// socket open, nothing read or sent) for longer than a turn and the client's watch allow.
//
// After each hand's result has shown (before the next deal), the client's seats, users, chips,
// statuses, game state and board are compared with the server's; a hand whose fault the client
// has not yet recovered from (no snapshot since) is counted as skipped. Every 100 hands the
// process's resident memory is sampled. Exit status 0 when every compared hand was equal and
// every fault was recovered from, 1 otherwise, 2 for bad options.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/GameScene.h"
#include "bridge/LogSink.h"
#include "controller/GameController.h"
#include "engine/Director.h"
#include "model/Desk.h"
#include "model/Player.h"
#include "model/Room.h"
#include "server/ServerLog.h"
#include "server/TableServer.h"
#include "tests/support/LoopbackHost.h"
#include "tests/support/LoopbackServer.h"
#include "view/table/PublicCardsContainer.h"

namespace {

constexpr uint32_t kRoom = 7;
constexpr uint32_t kLocal = 5001;
constexpr uint32_t kBuyIn = 1000;
constexpr float kDt = 0.1f;              // seconds of one frame, on both clocks
constexpr double kReconnectSeconds = 1;  // the host's wait before it reconnects
constexpr double kRestartSeconds = 2;    // a killed server is down this long
constexpr double kHangSeconds = 30;      // a hung server answers nothing this long
constexpr double kRecoverSeconds = 120;  // a fault must be over by then
constexpr double kAfterResult = 0.5;     // the comparison waits this long after the result shows
constexpr uint32_t kHandPause = 2;       // server: seconds from a result to the next deal
constexpr uint32_t kMemoryEvery = 100;   // hands between memory samples
constexpr size_t kMismatchesShown = 20;

enum class Fault { Disconnect, Gap, Restart, Hang };
constexpr const char* kFaultNames[] = {"disconnect mid-hand", "sequence gap", "server restart",
                                       "server stops answering"};
constexpr int kFaultKinds = 4;

struct Options {
    uint32_t hands = 300;
    uint32_t seed = 1;
    double faultRate = 0.1;  // share of hands that get a fault
};

const char* kUsage =
    "usage: pokertable-soak [--hands N] [--seed S] [--faults RATE]\n"
    "  --hands N      hands to play and compare (300)\n"
    "  --seed S       seeds the server's deck and bots and the fault schedule (1)\n"
    "  --faults RATE  share of hands that get a fault, 0 to 1 (0.1)\n";

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return false;
        char* end = nullptr;
        const char* value = argv[++i];
        if (arg == "--hands") {
            o.hands = static_cast<uint32_t>(std::strtoul(value, &end, 10));
        } else if (arg == "--seed") {
            o.seed = static_cast<uint32_t>(std::strtoul(value, &end, 10));
        } else if (arg == "--faults") {
            o.faultRate = std::strtod(value, &end);
            if (o.faultRate < 0 || o.faultRate > 1) return false;
        } else {
            return false;
        }
        if (end == value || *end != '\0') return false;
    }
    return o.hands > 0;
}

double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

engine::Director* director() {
    return engine::Director::getInstance();
}

GameController* controller() {
    GameScene* scene = AppDelegate::getInstance()->getScene();
    return scene ? dynamic_cast<GameController*>(scene->getRootController()) : nullptr;
}

class Soak {
public:
    explicit Soak(const Options& options) : options_(options), rng_(options.seed) {}

    int run() {
        const auto wallStart = std::chrono::steady_clock::now();
        if (!start()) return 1;
        while (hands_ < options_.hands) {
            frame();
            if (!failure_.empty()) break;
        }
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        report(wall);
        stopServer();
        return failure_.empty() && mismatches_.empty() ? 0 : 1;
    }

private:
    // --- the two sides ---------------------------------------------------------------------------

    srv::TableSettings tableSettings() const {
        srv::TableSettings t = LoopbackServer::botTable(kRoom, 4, 2, options_.seed + restarts_);
        t.handPause = kHandPause;
        t.duration = 10000000;
        t.wealth = 2000000000;
        return t;
    }

    bool startServer() {
        srv::TableServer::Options o;
        o.port = port_;
        o.tickSeconds = 0.0001;
        std::string error;
        if (!server_.start(tableSettings(), o, error)) {
            failure_ = "the server cannot listen: " + error;
            return false;
        }
        port_ = server_->port();
        return true;
    }

    void stopServer() { server_.stop(); }

    bool start() {
        std::string error;
        if (!server_.loadCipher(error)) {
            std::fprintf(stderr, "pokertable-soak: cipher settings: %s\n", error.c_str());
            return false;
        }
        srv::ServerLog::setWriter([](const std::string&) {});
        LogSink::setWriter([](const char*, const std::string&) {});
        if (!startServer()) return false;

        host_ = std::make_unique<LoopbackHost>(port_, kLocal, kRoom, kReconnectSeconds);
        host_->afterPacket = [this](uint32_t type) { onPacket(type); };
        if (!host_->launch()) {
            failure_ = "the library did not launch";
            return false;
        }
        // Both clocks stay stopped while the sheets load.
        if (!host_->waitForTable([this] { step(0); }, [this] { return snapshots_ > 0; },
                                 std::chrono::seconds(120))) {
            failure_ = "the table was not built and entered";
            return false;
        }
        memoryFirst_ = residentMiB();
        return true;
    }

    // One frame of `dt` on both clocks: the server ticks (unless it is down or hung), the host's
    // connection runs, the engine steps.
    void step(float dt) {
        server_.advance(dt);
        if (server_.now() >= hungUntil_) server_.serve();
        host_->poll(dt);
        director()->stepFrame(dt);
    }

    void frame() {
        step(kDt);
        takeHostRecords();
        if (!controller()) {
            failure_ = "the table closed";
            return;
        }
        runFaults();
        playLocal();
        if (checkAt_ >= 0 && server_.now() >= checkAt_) {
            checkAt_ = -1;
            compareAfterHand();
        }
    }

    srv::TableEngine* table() { return server_.server() ? server_->table(kRoom) : nullptr; }

    // Counts the room entries the library sent and lets the host forget its records, which
    // would otherwise grow with every hand and hide the library's own memory.
    void takeHostRecords() {
        for (uint32_t type : host_->sentTypes) entries_ += type == PCMD_ENTER_ROOM;
        host_->sentTypes.clear();
        host_->histories.clear();
    }

    // --- what arrives ----------------------------------------------------------------------------

    int boardCount() {
        int n = 0;
        for (int i = 0; i < 5; ++i) n += controller()->getHand().board()[i] > 0 ? 1 : 0;
        return n;
    }

    void onPacket(uint32_t type) {
        GameController* c = controller();
        if (!c) return;
        lastPacketAt_ = server_.now();
        if (type == PCMD_ENTER_ROOM) {
            ++snapshots_;
            lastSnapshotAt_ = server_.now();
        }
        if (type == PCMD_GAME_START) scheduleFault();
        if (type == PCMD_GAME_START || type == PCMD_FLOP || type == PCMD_TURN || type == PCMD_RIVER)
            armBoxes();
        if (type == PCMD_GAME_END) {
            // The client shows the run-out cards before it pays out; the server waits as long.
            const int runOut = boardCount() - boardBefore_;
            checkAt_ = server_.now() + PublicCardsContainer::revealSeconds(runOut) + kAfterResult;
            resultAt_ = server_.now();
        }
        boardBefore_ = boardCount();
    }

    // --- the local player ------------------------------------------------------------------------

    // Each betting round clears the boxes; a player ticks them again, or sometimes lets the turn
    // run out.
    void armBoxes() {
        GameController* c = controller();
        const int pick = static_cast<int>(rng_() % 100);
        c->checkAutoCallback(pick < 88);
        c->callAutoCallback(pick < 88);
        c->foldAutoCallback(pick >= 88 && pick < 97);
    }

    uint8_t emptySeat() {
        for (uint8_t seat = 0; seat < 9; ++seat) {
            if (controller()->getDesk()->getPlayer(seat) == nullptr) return seat;
        }
        return 100;
    }

    // Takes a seat when the local player has none, and tops up a short stack between hands; at
    // most one request every two seconds.
    void playLocal() {
        srv::TableEngine* t = table();
        if (!t || fault_ || server_.now() < nextSeatRequest_) return;
        GameController* c = controller();
        Player* me = c->getPlayer();
        const uint8_t seat = t->seatOf(kLocal);
        if (seat >= 9) {
            const uint8_t free = emptySeat();
            if (free < 9) c->seatCallback(static_cast<char>(free));
            nextSeatRequest_ = server_.now() + 2;
        } else if (me->status == PLAYER_OCCUPYING && me->seat == seat) {
            c->sitDownCallback(static_cast<char>(seat), kBuyIn);
            nextSeatRequest_ = server_.now() + 2;
        } else if (!t->handInProgress() && me->seat == seat && t->chipsOf(kLocal) < c->getRoom()->minBuyIn &&
                   (me->status == PLAYER_SEATED || me->status == PLAYER_PLAYING)) {
            c->sitDownCallback(static_cast<char>(seat), kBuyIn);
            ++topUps_;
            nextSeatRequest_ = server_.now() + 2;
        }
    }

    // --- faults ----------------------------------------------------------------------------------

    void scheduleFault() {
        if (fault_ || faultAt_ >= 0) return;
        if (std::uniform_real_distribution<double>(0, 1)(rng_) >= options_.faultRate) return;
        nextFault_ = static_cast<Fault>(rng_() % kFaultKinds);
        faultAt_ = server_.now() + std::uniform_real_distribution<double>(0.3, 3)(rng_);
    }

    void runFaults() {
        if (faultAt_ >= 0 && server_.now() >= faultAt_) {
            faultAt_ = -1;
            beginFault(nextFault_);
        }
        if (!fault_) return;
        if (restartAt_ >= 0 && server_.now() >= restartAt_) {
            restartAt_ = -1;
            ++restarts_;
            if (!startServer()) return;
            faultEnded_ = server_.now();
        }
        if (hungUntil_ > 0 && server_.now() >= hungUntil_) {
            hungUntil_ = 0;
            faultEnded_ = server_.now();
        }
        // Over once the client holds a snapshot that arrived after the fault ended. A server that
        // stopped between hands leaves the client nothing to notice (no hand, no turn to time
        // out): when the client asked for no snapshot, the server's next word on the same
        // connection ends it.
        const bool snapshotSince = snapshots_ > snapshotsAtBegin_ && lastSnapshotAt_ >= faultEnded_;
        const bool heardWithoutEntry =
            *fault_ == Fault::Hang && entries_ == entriesAtBegin_ && lastPacketAt_ > faultEnded_;
        if (faultEnded_ >= 0 && (snapshotSince || heardWithoutEntry)) {
            if (!snapshotSince) ++quietHangs_;
            recovered_[static_cast<int>(*fault_)]++;
            recoverySeconds_ = std::max(recoverySeconds_, server_.now() - faultBegan_);
            fault_.reset();
            faultEnded_ = -1;
        } else if (server_.now() - faultBegan_ > kRecoverSeconds) {
            failure_ = "no recovery within " + std::to_string(static_cast<int>(kRecoverSeconds)) +
                       " s from a " + kFaultNames[static_cast<int>(*fault_)];
        }
    }

    void beginFault(Fault f) {
        fault_ = f;
        lastFault_ = f;
        injectedAny_ = true;
        faultBegan_ = server_.now();
        snapshotsAtBegin_ = snapshots_;
        entriesAtBegin_ = entries_;
        ++injected_[static_cast<int>(f)];
        switch (f) {
            case Fault::Disconnect:
                host_->stream().disconnect();
                faultEnded_ = server_.now();
                break;
            case Fault::Gap:
                server_->skipSequence(kLocal);
                faultEnded_ = server_.now();
                break;
            case Fault::Restart:
                stopServer();
                restartAt_ = server_.now() + kRestartSeconds;
                faultEnded_ = -1;
                break;
            case Fault::Hang:
                hungUntil_ = server_.now() + kHangSeconds;
                faultEnded_ = -1;
                break;
        }
    }

    // --- the comparison --------------------------------------------------------------------------

    void mismatch(const std::string& what) {
        char when[128];
        std::snprintf(when, sizeof when, " (table time %.1f s; last fault: %s at %.1f s)", server_.now(),
                      injectedAny_ ? kFaultNames[static_cast<int>(lastFault_)] : "none", faultBegan_);
        mismatches_.push_back("hand " + std::to_string(hands_) + ": " + what + when);
    }

    void expectEqual(const char* what, int seat, long long client, long long server) {
        if (client == server) return;
        mismatch(std::string(what) + (seat >= 0 ? " " + std::to_string(seat) : std::string()) + ": client " +
                 std::to_string(client) + ", server " + std::to_string(server));
    }

    void compareAfterHand() {
        ++hands_;
        srv::TableEngine* t = table();
        if (fault_ || !t || t->handInProgress()) {
            ++skipped_;
        } else {
            ++compared_;
            const size_t before = mismatches_.size();
            compareTables(*t);
            if (mismatches_.size() != before) ++unequalHands_;
        }
        if (hands_ % kMemoryEvery == 0) memory_.push_back(residentMiB());
    }

    void compareTables(const srv::TableEngine& t) {
        GameController* c = controller();
        const CPMessage snapshot = t.snapshotFor(kLocal);
        Room* room = c->getRoom();
        expectEqual("table state", -1, room->tableState, snapshot.room.tableState);
        expectEqual("game state", -1, room->gameState, snapshot.room.gameState);
        std::map<int, PDATA_PLAYER> bySeat;
        for (int i = 0; i < wireCount(snapshot.room.playerCount, snapshot.room.players); ++i) {
            if (snapshot.room.players[i].seat < 9)
                bySeat[snapshot.room.players[i].seat] = snapshot.room.players[i];
        }
        Desk* desk = c->getDesk();
        for (int seat = 0; seat < 9; ++seat) {
            Player* player = desk->getPlayer(seat);
            const auto it = bySeat.find(seat);
            if (it == bySeat.end() || !player) {
                expectEqual("user of seat", seat, player ? player->userId : 0,
                            it == bySeat.end() ? 0 : it->second.userId);
                continue;
            }
            expectEqual("user of seat", seat, player->userId, it->second.userId);
            expectEqual("status of seat", seat, player->status, static_cast<int32_t>(it->second.status));
            expectEqual("chips of seat", seat, player->chips, it->second.chips);
        }
        expectEqual("local seat", -1, c->getPlayer()->seat, snapshot.player.seat);
        // A snapshot after the result carries no hand, so the client rightly shows no board then.
        if (lastSnapshotAt_ < resultAt_)
            for (int i = 0; i < 5; ++i) expectEqual("board card", i, c->getHand().board()[i], t.board()[i]);
    }

    // --- the report ------------------------------------------------------------------------------

    void report(double wall) {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("soak seed %u: %u hands in %.0f s of table time, %.1f s wall (%.0f hands/min)\n",
                    options_.seed, hands_, server_.now(), wall, wall > 0 ? hands_ * 60 / wall : 0.0);
        std::printf("  compared %u hands, %u unequal; %u skipped while a fault was being recovered from\n",
                    compared_, unequalHands_, skipped_);
        for (int f = 0; f < kFaultKinds; ++f)
            std::printf("  %-24s %u injected, %u recovered\n", kFaultNames[f], injected_[f], recovered_[f]);
        std::printf(
            "  %u room entries sent, %u snapshots received; longest recovery %.1f s of table time; "
            "%u top-ups; %u stops between hands went unnoticed, as they should\n",
            entries_, snapshots_, recoverySeconds_, topUps_, quietHangs_);
        std::printf("  resident memory: %.1f MiB after entering", memoryFirst_);
        if (!memory_.empty()) {
            const auto [low, high] = std::minmax_element(memory_.begin(), memory_.end());
            std::printf("; every %u hands from hand %u: first %.1f, last %.1f, lowest %.1f, highest %.1f MiB",
                        kMemoryEvery, kMemoryEvery, memory_.front(), memory_.back(), *low, *high);
        }
        std::printf("; peak %.1f MiB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
        for (size_t i = 0; i < mismatches_.size() && i < kMismatchesShown; ++i)
            std::printf("  UNEQUAL %s\n", mismatches_[i].c_str());
        if (!failure_.empty()) std::printf("  FAILED: %s\n", failure_.c_str());
        std::fflush(stdout);
    }

    Options options_;
    std::mt19937 rng_;
    LoopbackServer server_;
    uint16_t port_ = 0;
    std::unique_ptr<LoopbackHost> host_;

    uint32_t snapshots_ = 0;
    int boardBefore_ = 0;
    double checkAt_ = -1;
    double resultAt_ = 0;  // when the last result arrived
    double nextSeatRequest_ = 0;

    std::optional<Fault> fault_;  // the fault in force or being recovered from
    Fault nextFault_ = Fault::Disconnect;
    Fault lastFault_ = Fault::Disconnect;
    bool injectedAny_ = false;
    double faultAt_ = -1;
    double faultBegan_ = 0;
    double faultEnded_ = -1;  // when the server was reachable again; -1 not yet
    double restartAt_ = -1;
    double hungUntil_ = 0;
    uint32_t snapshotsAtBegin_ = 0;
    uint32_t entries_ = 0;  // room entries the library sent
    uint32_t entriesAtBegin_ = 0;
    double lastPacketAt_ = -1;
    uint32_t quietHangs_ = 0;  // stops recovered from without an entry
    double lastSnapshotAt_ = -1;
    uint32_t restarts_ = 0;

    uint32_t hands_ = 0, compared_ = 0, skipped_ = 0, unequalHands_ = 0, topUps_ = 0;
    uint32_t injected_[kFaultKinds] = {};
    uint32_t recovered_[kFaultKinds] = {};
    double recoverySeconds_ = 0;
    double memoryFirst_ = 0;
    std::vector<double> memory_;  // every kMemoryEvery hands
    std::vector<std::string> mismatches_;
    std::string failure_;
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    Soak soak(options);
    const int status = soak.run();
    // The engine's singletons outlive main; end the director so nothing runs during exit.
    director()->reset();
    HostInterface::setCurrent(nullptr);
    return status;
}
