// The table's sentences for a screen reader on the real views: one sentence for each event a
// player would notice, with the amounts as the server moved them, and nothing while nothing
// happens.
#include <algorithm>
#include <string>
#include <vector>

#include "lang/LanguageManager.h"
#include "net/OPERATE_TYPE.h"
#include "support/ViewTest.h"

namespace {

using SM = ServerMessages;

class TableAnnouncerTest : public ViewTest {
protected:
    static constexpr uint32_t ANN = 2001;
    static constexpr uint32_t BOB = 3001;

    void SetUp() override {
        ViewTest::SetUp();
        buildViews(true, true);
    }

    // The local player at seat 4 between ann (seat 1) and bob (seat 7), no hand dealt yet.
    void seat() {
        const PDATA_PLAYER local = SM::player(LOCAL, 4, 1000, PLAYER_SEATED, "me");
        deliver(SM::snapshot(ROOM, TABLE_STARTED, 0,
                             {SM::player(ANN, 1, 800, PLAYER_SEATED, "ann"), local,
                              SM::player(BOB, 7, 600, PLAYER_SEATED, "bob")},
                             9, local));
        run(1);
        host.sentences.clear();
    }

    // The sentences that `deliver(message)` made.
    std::vector<std::string> heard(const CPMessage& message) {
        host.sentences.clear();
        deliver(message);
        return host.sentences;
    }

    // A deal of the ace of clubs and the king of hearts, ann small blind 10, bob big blind 20,
    // the local player first to act with 20 to call.
    CPMessage dealt() {
        PDATA_ACTION turn = SM::turn(LOCAL, 20);
        turn.canCall = 1;
        return SM::withBlinds(SM::deal(0x11, 0x2D, turn), {1, 10, 790}, {7, 20, 580});
    }

    using Lines = std::vector<std::string>;
};

TEST_F(TableAnnouncerTest, EachEventIsOneSentenceWithTheAmountItMoved) {
    seat();
    EXPECT_EQ(heard(dealt()),
              Lines{"New hand, your cards: Ace of clubs, King of hearts; your turn, 20 to call, 15 seconds"});
    EXPECT_EQ(heard(SM::bet(PCMD_CALL, LOCAL, OPERATE_CALL, 980, 20, ANN)), Lines{"You: Call 20"});
    // ann had the small blind in: the raise to 100 put in 90.
    EXPECT_EQ(heard(SM::bet(PCMD_RAISE, ANN, OPERATE_RAISE, 700, 100, LOCAL, 80)),
              Lines{"ann: Raise 90; your turn, 80 to call, 15 seconds"});
    EXPECT_EQ(heard(SM::bet(PCMD_FOLD, LOCAL, OPERATE_FOLD, 980, 20, BOB)), Lines{"You: Fold"});
    EXPECT_EQ(heard(SM::bet(PCMD_CALL, BOB, OPERATE_CALL, 520, 100, ANN)), Lines{"bob: Call 80"});
    EXPECT_EQ(heard(SM::board(PCMD_FLOP, {0x01, 0x21, 0x05}, ANN)),
              Lines{"Flop: Ace of diamonds, Ace of hearts, 5 of diamonds"});
    // A new round: the bets start again from nothing.
    EXPECT_EQ(heard(SM::bet(PCMD_RAISE, ANN, OPERATE_BET, 660, 40, BOB)), Lines{"ann: Bet 40"});
    EXPECT_EQ(heard(SM::bet(PCMD_CHECK, BOB, OPERATE_CHECK, 520, 0, ANN)), Lines{"bob: Check"});
}

TEST_F(TableAnnouncerTest, AfterASnapshotTheAmountsCountFromTheRoundsBetsSoFar) {
    seat();
    CPMessage snapshot = ServerMessages::snapshot(
        ROOM, TABLE_STARTED, GAME_IN_PROGRESS,
        {SM::player(ANN, 1, 780, PLAYER_PLAYING, "ann"), SM::player(LOCAL, 4, 1000, PLAYER_PLAYING, "me")}, 9,
        SM::player(LOCAL, 4, 1000, PLAYER_PLAYING, "me"));
    snapshot.hand.operateCount = 1;
    snapshot.hand.operates[0].userId = ANN;
    snapshot.hand.operates[0].roundBet = 20;
    EXPECT_EQ(heard(snapshot), Lines{});
    EXPECT_EQ(heard(SM::bet(PCMD_RAISE, ANN, OPERATE_RAISE, 740, 60, BOB)), Lines{"ann: Raise 40"});
}

TEST_F(TableAnnouncerTest, TheHandsEndSaysTheWinnersAndWhatTheyWon) {
    seat();
    deliver(dealt());
    deliver(SM::board(PCMD_FLOP, {0x01, 0x21, 0x05}, ANN));
    deliver(SM::board(PCMD_TURN, {0x09}, ANN));
    deliver(SM::board(PCMD_RIVER, {0x3C}, ANN));
    CPMessage end = SM::gameEnd({{ANN, 300, 100}, {LOCAL, 0, 100}, {BOB, 0, 100}}, {});
    end.gameResult.items[0].holeCards[0] = 0x31;
    end.gameResult.items[0].holeCards[1] = 0x02;
    end.gameResult.items[2].holeCards[0] = 0x1C;
    end.gameResult.items[2].holeCards[1] = 0x2B;
    EXPECT_EQ(heard(end), Lines{"ann wins 200 with Three, bob shows TwoPair"});
}

TEST_F(TableAnnouncerTest, TheLocalPlayersWinIsSaidToIt) {
    seat();
    deliver(dealt());
    EXPECT_EQ(heard(SM::gameEnd({{ANN, 0, 10}, {LOCAL, 50, 20}, {BOB, 0, 20}}, {})), Lines{"You win 30"});
}

TEST_F(TableAnnouncerTest, TheLastSecondsOfTheOwnTurnAreSaidOnce) {
    seat();
    deliver(dealt());
    host.sentences.clear();
    run(9);
    EXPECT_EQ(host.sentences, Lines{});
    run(2);
    EXPECT_EQ(host.sentences, Lines{"5 seconds left"});
    run(8);
    EXPECT_EQ(host.sentences, Lines{"5 seconds left"});
}

TEST_F(TableAnnouncerTest, ANoticeIsSaidWhenItOpens) {
    deliver(SM::snapshot(ROOM, TABLE_NOT_STARTED, 0, {SM::player(ANN, 1, 800, PLAYER_SEATED, "ann")}, 9,
                         SM::player(LOCAL, 100, 0, PLAYER_WATCHING, "me")));
    run(1);
    EXPECT_EQ(host.sentences, Lines{"Please choose a location to sit down"});
}

TEST_F(TableAnnouncerTest, AStillTableSaysNothingForAMinute) {
    seat();
    deliver(dealt());
    deliver(SM::bet(PCMD_CALL, LOCAL, OPERATE_CALL, 980, 20, ANN));
    run(2);
    host.sentences.clear();
    run(60, 0.25f);
    EXPECT_EQ(host.sentences, Lines{});
}

TEST_F(TableAnnouncerTest, TheSentencesAreInTheTablesLanguage) {
    host.language = 1;
    engine::FileUtils::getInstance()->setSearchPaths({PT_RES_DIR});
    LanguageManager::shareInstance()->loadLanguagePackage();
    dropTable();
    buildViews(true, true);
    seat();
    deliver(dealt());
    EXPECT_EQ(heard(SM::bet(PCMD_CALL, LOCAL, OPERATE_CALL, 980, 20, ANN)), Lines{"คุณ: คอล 20"});
    host.language = 0;
    LanguageManager::shareInstance()->loadLanguagePackage();
}

}  // namespace
