// One hand through the controller: deal, streets, the four betting events, the armed automatic
// actions and the result, with the engine clock stepped for the delayed sounds.
#include <algorithm>

#include "ControllerTest.h"
#include "engine/Scheduler.h"

namespace {

using SM = ServerMessages;

constexpr uint32_t ANN = 2001;  // seat 1
constexpr uint32_t BOB = 3001;  // seat 7

// Every test starts at a table with three seated players and no hand dealt. Ann, the local player
// and Bob have 800, 1000 and 600 chips.
class HandFlowTest : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        buildTable();
        enterSeated();
    }
    // Deals two fixed hole cards and then wipes the records, so a test sees only what follows the
    // deal. By default Ann acts first.
    void dealToLocal(uint32_t next = ANN) {
        deliver(SM::deal(0x11, 0x2D, next));
        forget();
    }
    // The desk's record of a user. Tests look at it separately from the controller's own player
    // object, since both have to be kept up to date.
    Player* deskPlayer(uint32_t userId) const { return controller->getDesk()->getPlayerByID(userId); }
    // The clock that the recorded sounds are measured against, so a sound's time minus an earlier
    // now() is its delay.
    double now() const { return director()->getScheduler()->getTime(); }
};

TEST_F(HandFlowTest, ScriptedHand) {
    PopMessageLayer::showPopLayer("Waiting for start", 4, true, 100000, false);
    deliver(SM::deal(0x11, 0x2D, ANN));
    EXPECT_EQ(pop(), nullptr);
    EXPECT_EQ(controller->getHand().holeCards()[0], 0x11);
    EXPECT_EQ(controller->getHand().holeCards()[1], 0x2D);
    for (uint32_t id : {ANN, LOCAL, BOB}) EXPECT_EQ(deskPlayer(id)->status, PLAYER_PLAYING) << id;
    EXPECT_EQ(controller->getPlayer()->status, PLAYER_PLAYING);
    EXPECT_EQ(controller->getRoom()->gameState, GAME_IN_PROGRESS);
    EXPECT_EQ(controller->getRoom()->gameState, GAME_IN_PROGRESS);

    // Ann calls and it is the local player's turn; the local player checks.
    deliver(SM::bet(PCMD_CALL, ANN, 2, 780, 20, LOCAL));
    // A time-bank delay the local player cannot pay for is refused with a notice.
    CPMessage refused = SM::ofType(PCMD_DELAY);
    refused.delay.userId = LOCAL;
    refused.delay.result = 1;
    deliver(refused);
    EXPECT_EQ(popText(), "Chip is not enough");
    controller->checkCallback();
    deliver(SM::bet(PCMD_CHECK, LOCAL, 1, 980, 20, BOB));
    deliver(SM::bet(PCMD_CHECK, BOB, 1, 580, 20, 0));
    deliver(SM::board(PCMD_FLOP, {0x1B, 0x2C, 0x33}, ANN));
    // Ann raises to the local player, who calls.
    deliver(SM::bet(PCMD_RAISE, ANN, 3, 700, 80, LOCAL, 80));
    controller->callCallback(80);
    deliver(SM::bet(PCMD_CALL, LOCAL, 2, 900, 80, BOB));
    deliver(SM::bet(PCMD_FOLD, BOB, 5, 580, 0, 0));
    deliver(SM::board(PCMD_TURN, {0x3D}, ANN));
    deliver(SM::board(PCMD_RIVER, {0x4A}, ANN));
    CPMessage end = SM::gameEnd({{ANN, 0, 180}, {LOCAL, 360, 180}}, {});
    end.gameResult.items[0].chipsAfter = 700;
    end.gameResult.items[1].chipsAfter = 1260;
    deliver(end);

    EXPECT_EQ(viewCalls(), (std::vector<std::string>{"table.onGameStart",
                                                     "bar.onGameStart",  // deal
                                                     "bar.onCall",
                                                     "table.onCall",          // Ann calls to me
                                                     "table.preOperate 1 0",  // my check, shown at once
                                                     "bar.onCheck",
                                                     "table.onCheck",  // my check confirmed
                                                     "bar.onCheck",
                                                     "table.onCheck",  // Bob checks
                                                     "table.onFlop",
                                                     "bar.onFlop",  // flop
                                                     "bar.onRaise",
                                                     "table.onRaise",          // Ann raises to me
                                                     "table.preOperate 2 80",  // my call
                                                     "bar.onCall",
                                                     "table.onCall",  // my call confirmed
                                                     "bar.onFold",
                                                     "table.onFold",  // Bob folds
                                                     "table.onTurn",
                                                     "bar.onTurn",
                                                     "table.onRiver",
                                                     "bar.onRiver",
                                                     "table.onGameEnd",
                                                     "bar.onGameEnd"}));
    EXPECT_EQ(sentTypes(), (std::vector<uint32_t>{PCMD_CHECK, PCMD_CALL}));
    EXPECT_EQ(sent()[1].at(8, 4), 80u);
    EXPECT_EQ(playedFiles(),
              (std::vector<std::string>{
                  "audio/audio_chipsToTable.wav", "audio/audio_yourTurn.wav", "audio/audio_check.wav",
                  "audio/audio_check.wav", "audio/audio_distributeCard.wav", "audio/audio_yourTurn.wav",
                  "audio/audio_chipsToTable.wav", "audio/audio_fold.wav", "audio/audio_distributeCard.wav",
                  "audio/audio_distributeCard.wav", "audio/audio_normalWin.wav"}));
    const uint8_t board[5] = {0x1B, 0x2C, 0x33, 0x3D, 0x4A};
    EXPECT_TRUE(std::equal(board, board + 5, controller->getHand().board()));
    // The model follows every betting event and the result's stacks at once, before any seat
    // shows them; a new street clears the round's bets.
    EXPECT_EQ(controller->getPlayer()->chips, 1260u);
    EXPECT_EQ(controller->getPlayer()->roundBet, 0u);
    EXPECT_EQ(deskPlayer(ANN)->chips, 700u);
    EXPECT_EQ(deskPlayer(BOB)->chips, 580u);
}

// The win sound tells an all-in win by the stack the hand left, before the result's stack.
TEST_F(HandFlowTest, TheWinSoundReadsTheStackBeforeTheResult) {
    const struct {
        uint32_t stackLeft;
        const char* sound;
    } cases[] = {{0, "audio/audio_allinWin.wav"}, {400, "audio/audio_normalWin.wav"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sound);
        dealToLocal();
        deliver(SM::bet(PCMD_RAISE, LOCAL, 3, c.stackLeft, 1000 - c.stackLeft, ANN));
        CPMessage end = SM::gameEnd({{LOCAL, 2000, 1000 - c.stackLeft}}, {});
        end.gameResult.items[0].chipsAfter = 1600;
        forget();
        deliver(end);
        EXPECT_EQ(playedFiles(), std::vector<std::string>{c.sound});
        EXPECT_EQ(controller->getPlayer()->chips, 1600u);
    }
}

// A fold, a call for the whole stack and an all-in raise mark their player in the model for the
// rest of the hand; the next deal clears the marks.
TEST_F(HandFlowTest, BetsMarkTheirPlayerFoldedOrAllInForOneHand) {
    dealToLocal();
    deliver(SM::bet(PCMD_FOLD, ANN, 5, 780, 20, BOB));
    deliver(SM::bet(PCMD_CALL, BOB, 2, 0, 600, LOCAL));
    EXPECT_EQ(controller->getHand().lastBet().tip, OPERATE_ALL_IN);
    deliver(SM::bet(PCMD_RAISE, LOCAL, 3, 0, 1000, 0));
    EXPECT_TRUE(deskPlayer(ANN)->folded);
    EXPECT_FALSE(deskPlayer(BOB)->folded);
    EXPECT_TRUE(deskPlayer(BOB)->allIn);
    EXPECT_TRUE(controller->getPlayer()->allIn);
    EXPECT_EQ(controller->getPlayer()->chips, 0u);
    EXPECT_EQ(controller->getPlayer()->roundBet, 1000u);
    dealToLocal();
    EXPECT_FALSE(deskPlayer(ANN)->folded);
    EXPECT_FALSE(deskPlayer(BOB)->allIn);
    EXPECT_FALSE(controller->getPlayer()->allIn);
}

TEST_F(HandFlowTest, ArmedAutomaticActionsAnswerTheTurn) {
    using Views = std::vector<std::string>;
    const struct {
        const char* name;
        bool fold, check, call;
        uint32_t eventType;
        uint8_t operation;
        uint32_t toCall;  // what the local player has to call when the turn comes
        std::vector<uint32_t> sent;
        Views views;
    } cases[] = {
        {"fold before call",
         true,
         false,
         true,
         PCMD_CALL,
         2,
         40,
         {PCMD_FOLD},
         {"table.onCall", "table.preOperate 5 0", "bar.clear"}},
        {"call cleared by a raise",
         false,
         false,
         true,
         PCMD_RAISE,
         3,
         40,
         {},
         {"bar.onRaise", "table.onRaise"}},
        {"check on a check",
         false,
         true,
         false,
         PCMD_CHECK,
         1,
         0,
         {PCMD_CHECK},
         {"table.onCheck", "table.preOperate 1 0", "bar.clear"}},
        {"call on a call",
         false,
         false,
         true,
         PCMD_CALL,
         2,
         40,
         {PCMD_CALL},
         {"table.onCall", "table.preOperate 2 40", "bar.clear"}},
        {"check on a call",
         false,
         true,
         false,
         PCMD_CALL,
         2,
         0,
         {PCMD_CHECK},
         {"table.onCall", "table.preOperate 1 0", "bar.clear"}},
        // An armed check never checks facing a bet: the turn shows instead, or the next box acts.
        {"check facing a call", false, true, false, PCMD_CALL, 2, 40, {}, {"bar.onCall", "table.onCall"}},
        {"check facing a bet after a fold",
         false,
         true,
         false,
         PCMD_FOLD,
         5,
         40,
         {},
         {"bar.onFold", "table.onFold"}},
        {"check facing a bet, then call",
         false,
         true,
         true,
         PCMD_FOLD,
         5,
         40,
         {PCMD_CALL},
         {"table.onFold", "table.preOperate 2 40", "bar.clear"}},
        {"check before call on a fold",
         false,
         true,
         true,
         PCMD_FOLD,
         5,
         0,
         {PCMD_CHECK},
         {"table.onFold", "table.preOperate 1 0", "bar.clear"}},
        {"call on a fold",
         false,
         false,
         true,
         PCMD_FOLD,
         5,
         40,
         {PCMD_CALL},
         {"table.onFold", "table.preOperate 2 40", "bar.clear"}},
        {"raise answered by fold only",
         false,
         true,
         false,
         PCMD_RAISE,
         3,
         40,
         {},
         {"bar.onRaise", "table.onRaise"}},
        {"nothing armed", false, false, false, PCMD_FOLD, 5, 40, {}, {"bar.onFold", "table.onFold"}},
    };
    for (const auto& c : cases) {
        dealToLocal();
        controller->foldAutoCallback(c.fold);
        controller->checkAutoCallback(c.check);
        controller->callAutoCallback(c.call);
        CPMessage message = SM::bet(c.eventType, ANN, c.operation, 700, 40, LOCAL, c.toCall);
        message.action.canCheck = c.toCall == 0;
        message.action.canCall = c.toCall > 0;
        deliver(message);
        EXPECT_EQ(sentTypes(), c.sent) << c.name;
        if (!c.sent.empty() && c.sent[0] == PCMD_CALL) {
            EXPECT_EQ(sent()[0].at(8, 4), 40u) << c.name;
        }
        EXPECT_EQ(viewCalls(), c.views) << c.name;
        EXPECT_EQ(playedFiles(), std::vector<std::string>{"audio/audio_yourTurn.wav"}) << c.name;
        // The flags stay armed until a new round, a new hand or the player's own action.
        EXPECT_EQ(controller->getHand().isArmed(AutoBox::FOLD), c.fold) << c.name;
    }
}

TEST_F(HandFlowTest, OwnConfirmedActionDisarmsItsFlag) {
    const struct {
        uint32_t type;
        std::function<bool(GameController*)> armed;
    } cases[] = {
        {PCMD_CHECK, [](GameController* c) { return c->getHand().isArmed(AutoBox::CHECK); }},
        {PCMD_CALL, [](GameController* c) { return c->getHand().isArmed(AutoBox::CALL); }},
        {PCMD_FOLD, [](GameController* c) { return c->getHand().isArmed(AutoBox::FOLD); }},
    };
    for (const auto& c : cases) {
        dealToLocal();
        controller->foldAutoCallback(true);
        controller->checkAutoCallback(true);
        controller->callAutoCallback(true);
        deliver(SM::bet(c.type, LOCAL, 1, 900, 20, BOB));
        EXPECT_FALSE(c.armed(controller)) << c.type;
        EXPECT_TRUE(host.sent.empty());
    }
}

TEST_F(HandFlowTest, FlopOnTheLocalTurnPlaysTheTurnSoundLater) {
    const struct {
        uint32_t type;
        std::vector<uint8_t> cards;
        double delay;
    } cases[] = {{PCMD_FLOP, {1, 2, 3}, 1.5}, {PCMD_TURN, {4}, 1.0}, {PCMD_RIVER, {5}, 1.0}};
    // One deal serves all three streets, which arrive in their normal order.
    dealToLocal();
    for (const auto& c : cases) {
        audio()->clearRecords();
        const double start = now();
        deliver(SM::board(c.type, c.cards, LOCAL));
        // Nothing is heard at once, not even the card sound, when the new street opens on the
        // local player's turn.
        EXPECT_TRUE(played().empty()) << c.type;
        // Two seconds cover the longest delay, 1.5, and would also reveal a second sound.
        run(2.0f);
        ASSERT_EQ(played().size(), 1u) << c.type;
        EXPECT_EQ(played()[0].second, "audio/audio_yourTurn.wav");
        // Timers fire on a clock step of 0.05, so the sound may be up to one step off. The margin
        // is slightly wider to allow for rounding.
        EXPECT_NEAR(played()[0].first - start, c.delay, 0.051) << c.type;
    }
    // Clean-up of the table layer cancels a pending turn sound.
    audio()->clearRecords();
    deliver(SM::board(PCMD_FLOP, {1, 2, 3}, LOCAL));
    // Arrives before the 1.5 seconds are over, so the sound is still pending when the table is
    // cleaned up.
    deliver(SM::ofType(PCMD_TABLE_START));
    run(2.0f);
    EXPECT_TRUE(played().empty());
}

TEST_F(HandFlowTest, RunOutFillsTheBoardAndTheWinSoundWaitsForIt) {
    const struct {
        const char* name;
        std::vector<uint8_t> runOut;
        size_t dealt;
        uint32_t won;
        uint32_t putIn;
        uint32_t localChips;
        const char* sound;
        double delay;
    } cases[] = {
        {"two run-out cards", {0x41, 0x42}, 3, 300, 100, 500, "audio/audio_normalWin.wav", 3},
        {"five run-out cards, all-in", {1, 2, 3, 4, 5}, 0, 300, 300, 0, "audio/audio_allinWin.wav", 5},
        {"one run-out card", {0x43}, 4, 300, 100, 500, "audio/audio_normalWin.wav", 1},
        {"won nothing", {}, 5, 0, 0, 500, nullptr, 0},
        {"won less than put in", {}, 5, 50, 100, 500, nullptr, 0},
        {"too many run-out cards", {7, 8, 9}, 4, 300, 100, 500, "audio/audio_normalWin.wav", 0},
    };
    for (const auto& c : cases) {
        dealToLocal();
        const uint8_t dealtCards[5] = {0x11, 0x12, 0x13, 0x14, 0x15};
        if (c.dealt >= 3) deliver(SM::board(PCMD_FLOP, {0x11, 0x12, 0x13}, ANN));
        if (c.dealt >= 4) deliver(SM::board(PCMD_TURN, {0x14}, ANN));
        if (c.dealt >= 5) deliver(SM::board(PCMD_RIVER, {0x15}, ANN));
        controller->getPlayer()->chips = c.localChips;
        audio()->clearRecords();
        const double start = now();
        deliver(SM::gameEnd({{ANN, 0, 100}, {LOCAL, c.won, c.putIn}}, c.runOut));
        for (size_t i = 0; i < 5; ++i) {
            const uint8_t expected = i < c.dealt ? dealtCards[i] : c.runOut[i - c.dealt];
            EXPECT_EQ(controller->getHand().board()[i], expected) << c.name << " place " << i;
        }
        if (c.delay > 0) {
            run(static_cast<float>(c.delay) - 0.1f);
            EXPECT_TRUE(played().empty()) << c.name;
        }
        run(0.3f);
        if (!c.sound) {
            EXPECT_TRUE(played().empty()) << c.name;
            continue;
        }
        ASSERT_EQ(played().size(), 1u) << c.name;
        EXPECT_EQ(played()[0].second, c.sound) << c.name;
        EXPECT_NEAR(played()[0].first - start, c.delay, 0.051) << c.name;
    }
}

TEST_F(HandFlowTest, WatcherHearsOthersButTheActionBarIsNotTold) {
    controller->getDesk()->deletePlayer(LOCAL);
    deliver(SM::deal(0x11, 0x2D, ANN));
    EXPECT_EQ(controller->getHand().holeCards()[0], 0);
    forget();
    deliver(SM::bet(PCMD_CHECK, ANN, 1, 800, 0, BOB));
    deliver(SM::bet(PCMD_CALL, BOB, 2, 560, 40, ANN));
    deliver(SM::bet(PCMD_RAISE, ANN, 3, 700, 100, BOB));
    deliver(SM::bet(PCMD_FOLD, BOB, 5, 560, 40, ANN));
    EXPECT_EQ(viewCalls(),
              (std::vector<std::string>{"table.onCheck", "table.onCall", "table.onRaise", "table.onFold"}));
    EXPECT_EQ(playedFiles(),
              (std::vector<std::string>{"audio/audio_check.wav", "audio/audio_chipsToTable.wav",
                                        "audio/audio_chipsToTable.wav", "audio/audio_fold.wav"}));
    EXPECT_EQ(deskPlayer(BOB)->chips, 560u);
    EXPECT_EQ(deskPlayer(BOB)->roundBet, 40u);
    EXPECT_EQ(deskPlayer(ANN)->chips, 700u);
    EXPECT_EQ(deskPlayer(ANN)->roundBet, 100u);
    EXPECT_TRUE(host.sent.empty());
}

TEST_F(HandFlowTest, NewHandAndNewRoundDisarmTheFlags) {
    for (uint32_t type : {PCMD_GAME_START, PCMD_FLOP, PCMD_TURN, PCMD_RIVER, PCMD_GAME_END}) {
        controller->foldAutoCallback(true);
        controller->checkAutoCallback(true);
        controller->callAutoCallback(true);
        deliver(type == PCMD_GAME_START
                    ? SM::deal(1, 2, ANN)
                    : (type == PCMD_GAME_END ? SM::gameEnd({}, {}) : SM::board(type, {1}, ANN)));
        EXPECT_FALSE(controller->getHand().isArmed(AutoBox::FOLD) ||
                     controller->getHand().isArmed(AutoBox::CHECK) ||
                     controller->getHand().isArmed(AutoBox::CALL))
            << type;
    }
}

// The server sends a player's figures only with a snapshot or a sit-down; the table counts each
// hand it sees on top of them, as the server does: a hand at the deal, a hand in the pot when the
// player put in more than its blind, a win when it won back at least what it put in.
TEST_F(HandFlowTest, PlayersFiguresCountTheHandsTheTableSees) {
    PDATA_PLAYER ann = SM::player(ANN, 1, 800, PLAYER_SEATED);
    ann.totalGames = 1;
    ann.totalHands = 2;
    ann.inPotRate = ann.winRate = 0.5f;
    const PDATA_PLAYER local = SM::player(LOCAL, 4, 1000, PLAYER_SEATED, "me");
    deliver(
        SM::snapshot(ROOM, TABLE_STARTED, 0, {ann, local, SM::player(BOB, 7, 600, PLAYER_SEATED)}, 9, local));
    struct Figures {
        uint32_t games, hands;
        float inPot, win;
    };
    auto expectFigures = [&](uint32_t user, const Figures& figures) {
        SCOPED_TRACE(user);
        const Player* player = deskPlayer(user);
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->totalGames, figures.games);
        EXPECT_EQ(player->totalHands, figures.hands);
        EXPECT_FLOAT_EQ(player->inPotRate, figures.inPot);
        EXPECT_FLOAT_EQ(player->winRate, figures.win);
    };

    // Hand 1: Ann completes her small blind and wins; Bob checks his big blind and loses.
    deliver(SM::withBlinds(SM::deal(0x11, 0x2D, ANN), {1, 10, 790}, {7, 20, 580}));
    expectFigures(ANN, {1, 3, 1 / 3.f, 1 / 3.f});
    expectFigures(BOB, {1, 1, 0, 0});
    deliver(SM::gameEnd({{ANN, 60, 20}, {LOCAL, 0, 20}, {BOB, 0, 20}}, {}));
    expectFigures(ANN, {1, 3, 2 / 3.f, 2 / 3.f});
    expectFigures(BOB, {1, 1, 0, 0});
    expectFigures(LOCAL, {1, 1, 1, 0});

    // Hand 2: Ann folds without a blind; Bob calls a raise and wins back less than he put in.
    deliver(SM::withBlinds(SM::deal(0x11, 0x2D, ANN), {4, 10, 970}, {7, 20, 560}));
    deliver(SM::gameEnd({{ANN, 0, 0}, {LOCAL, 30, 60}, {BOB, 50, 60}}, {}));
    expectFigures(ANN, {1, 4, 2 / 4.f, 2 / 4.f});
    expectFigures(BOB, {1, 2, 1 / 2.f, 0});
    expectFigures(LOCAL, {1, 2, 2 / 2.f, 0});
}

// A snapshot taken during a hand already counts that hand: its result adds only its own part,
// the big blind's check through to the end being no hand in the pot.
TEST_F(HandFlowTest, ASnapshotDuringAHandCountsOnlyThatHandsResult) {
    PDATA_PLAYER ann = SM::player(ANN, 1, 800, PLAYER_PLAYING);
    ann.totalGames = 1;
    ann.totalHands = 4;
    ann.inPotRate = 0.25f;
    ann.winRate = 0;
    const PDATA_PLAYER local = SM::player(LOCAL, 100, 0, PLAYER_WATCHING, "me");
    PDATA_PLAYER bob = SM::player(BOB, 7, 600, PLAYER_PLAYING);
    bob.totalGames = bob.totalHands = 1;
    CPMessage snapshot = SM::snapshot(ROOM, TABLE_STARTED, GAME_IN_PROGRESS, {ann, bob}, 9, local);
    snapshot.hand.smallBlindSeat = 7;
    snapshot.hand.bigBlindSeat = 1;
    deliver(snapshot);
    deliver(SM::gameEnd({{ANN, 40, 20}, {BOB, 0, 20}}, {}));
    const Player* player = deskPlayer(ANN);
    EXPECT_EQ(player->totalHands, 4u);
    EXPECT_FLOAT_EQ(player->inPotRate, 0.25f);
    EXPECT_FLOAT_EQ(player->winRate, 0.25f);
    // Bob completed his small blind: his one hand went into the pot.
    EXPECT_EQ(deskPlayer(BOB)->totalHands, 1u);
    EXPECT_FLOAT_EQ(deskPlayer(BOB)->inPotRate, 1);
}

}  // namespace
