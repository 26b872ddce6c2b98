// The action bar's turn countdown and how the server's events show and hide it.
#include <algorithm>

#include "ActionBarTest.h"

#include "panels/PanelTag.h"

namespace {

const char* const WARNING = "audio/audio_timeout.wav";

// Adds control over time to the action bar fixture. Tests advance the countdown by stepping
// frames, not by waiting, so a tenth of a second more or less can be checked exactly.
class ActionBarTimerTest : public ActionBarTest {
protected:
    void step(float seconds) { director()->stepFrame(seconds); }

    size_t warnings() const {
        const std::vector<std::string> files = playedFiles();
        return std::count(files.begin(), files.end(), WARNING);
    }

    // Counts the stop events among the audio records; each comparison adds 1 when true and 0 when
    // false.
    size_t stops() const {
        size_t count = 0;
        for (const auto& record : audio()->getRecords())
            count += record.event == engine::AudioEngine::Event::STOP;
        return count;
    }

    void delay(uint32_t userId, uint32_t seconds) {
        CPMessage message = ServerMessages::ofType(PCMD_DELAY);
        message.delay.roomId = ROOM;
        message.delay.userId = userId;
        message.delay.seconds = seconds;
        deliver(message);
    }

    /// Where the ring stands over `item` (220 x 88): round its symbol at its left end, 4 inside
    /// the button's edges.
    engine::Vec2 over(OperaterCMDLayer::Item item) const {
        // The ring's centre is 4 + 40 = 44 from the button's left edge, which is 66 left of its
        // middle. On fold, centred at x = 165, that is x = 99.
        return bar->getItem(item)->getPosition() + engine::Vec2(4 + 40 - 220 / 2, 0);
    }
};

// The count runs in tenths of a second, so 15 s are 150. After 7.9 s there are 71 left and no
// warning; one tenth later it is 70, the label reads 7s and the warning plays once. At 0 the label
// hides and phase 1 begins, a grace time of 5 s with the ring full.
TEST_F(ActionBarTimerTest, FifteenSecondTurnCountsDownWarnsThenGivesGrace) {
    deal(turn(LOCAL));
    forget();
    ASSERT_NE(bar->getTimerRing(), nullptr);
    EXPECT_EQ(bar->getTimerRing()->getPosition(), over(OperaterCMDLayer::ITEM_FOLD));
    EXPECT_EQ(bar->getTimerRing()->getPercentage(), 0);
    EXPECT_EQ(timerLabel()->getString(), "15s");

    step(7.9f);
    EXPECT_EQ(warnings(), 0u);
    step(0.1f);
    EXPECT_EQ(timerLabel()->getString(), "7s");
    EXPECT_EQ(warnings(), 1u);
    EXPECT_NEAR(bar->getTimerRing()->getPercentage(), 100 - 70.0f / 150 * 100, 1e-3);

    step(7.0f);
    EXPECT_FALSE(timerLabel()->isVisible());
    EXPECT_EQ(bar->getTimerPhase(), 1);
    step(4.8f);
    ASSERT_NE(bar->getTimerRing(), nullptr);
    EXPECT_EQ(bar->getTimerRing()->getPercentage(), 100);
    step(0.2f);
    EXPECT_EQ(bar->getTimerRing(), nullptr);
    // When the grace time runs out the sound is stopped and the ring removed, but the bar does not
    // act for the player: the controls stay and no request is sent.
    EXPECT_EQ(stops(), 1u);
    EXPECT_EQ(shownControls(), "fold raise");
    EXPECT_TRUE(sent().empty());
}

// The warning belongs to the moment the count falls to 7 s, and a turn that starts there never
// passes it. The 13 s cover the 7 s and the 5 s of grace.
TEST_F(ActionBarTimerTest, SevenSecondTurnPlaysNoWarning) {
    PDATA_ACTION action = turn(LOCAL);
    action.thinkTime = 7;
    deal(action);
    step(13.0f);
    EXPECT_EQ(warnings(), 0u);
    EXPECT_EQ(bar->getTimerRing(), nullptr);
}

TEST_F(ActionBarTimerTest, TurnWithoutThinkTimeGoesStraightToGrace) {
    PDATA_ACTION action = turn(LOCAL);
    action.thinkTime = 0;
    deal(action);
    // The first tick only changes to the grace phase, so its full 50 tenths are still ahead.
    step(0.1f);
    EXPECT_EQ(bar->getTimerPhase(), 1);
    EXPECT_EQ(bar->getTimerRemaining(), 50u);
    step(5.0f);
    EXPECT_EQ(bar->getTimerRing(), nullptr);
}

// Think times no table gives count from an hour, so that the count neither wraps nor fills the
// button with digits.
TEST_F(ActionBarTimerTest, AnEndlessThinkTimeCountsFromAnHour) {
    PDATA_ACTION action = turn(LOCAL);
    action.thinkTime = 0xFFFFFFFF;
    deal(action);
    EXPECT_EQ(timerLabel()->getString(), "3600s");
    EXPECT_EQ(bar->getTimerRemaining(), 36000u);
    step(1.0f);
    EXPECT_EQ(timerLabel()->getString(), "3599s");
    EXPECT_EQ(bar->getTimerRing()->getPercentage(), 100 - 35990.0f / 36000 * 100);

    // An extension has the same upper limit as a turn's think time.
    delay(LOCAL, 0xFFFFFFFF);
    EXPECT_EQ(bar->getTimerRemaining(), 36000u);
}

TEST_F(ActionBarTimerTest, TimeExtensionRestartsTheCount) {
    deal(turn(LOCAL));
    // Of these 16 s the turn takes 15, so the extension arrives one second into the grace time.
    step(16.0f);
    ASSERT_EQ(bar->getTimerPhase(), 1);
    ASSERT_EQ(warnings(), 1u);

    // An extension for another player must not touch the local count.
    delay(ANN, 20);
    EXPECT_EQ(bar->getTimerPhase(), 1);

    delay(LOCAL, 20);
    EXPECT_EQ(bar->getTimerPhase(), 0);
    EXPECT_EQ(bar->getTimerRemaining(), 200u);
    EXPECT_EQ(bar->getTimerRing()->getPercentage(), 0);
    EXPECT_TRUE(timerLabel()->isVisible());
    EXPECT_EQ(stops(), 1u);
    step(0.1f);
    EXPECT_EQ(timerLabel()->getString(), "19s");
    // Together with the tenth before it this makes 13 s, which leaves 7 of the 20: a restarted
    // count warns again.
    step(12.9f);
    EXPECT_EQ(warnings(), 2u);
}

TEST_F(ActionBarTimerTest, ExtensionWhenAnotherPlayerActsChangesNothing) {
    deal(turn(ANN));
    delay(LOCAL, 20);
    EXPECT_EQ(bar->getTimerRemaining(), 0u);
    EXPECT_EQ(bar->getTimerRing(), nullptr);
}

// After a check, call or fold the amount decides: 20 to call puts the ring on fold, 0 puts it on
// check. After a raise it stands on fold even when the amount is 0.
TEST_F(ActionBarTimerTest, RingStandsOverFoldWhenThereIsAnAmountToCall) {
    struct Case {
        uint32_t type;
        uint32_t callAmount;
        OperaterCMDLayer::Item place;
    };
    for (const Case& c :
         {Case{PCMD_CHECK, 0, OperaterCMDLayer::ITEM_CHECK}, Case{PCMD_CALL, 20, OperaterCMDLayer::ITEM_FOLD},
          Case{PCMD_CALL, 0, OperaterCMDLayer::ITEM_CHECK}, Case{PCMD_FOLD, 0, OperaterCMDLayer::ITEM_CHECK},
          Case{PCMD_RAISE, 40, OperaterCMDLayer::ITEM_FOLD},
          Case{PCMD_RAISE, 0, OperaterCMDLayer::ITEM_FOLD}}) {
        // Handing the turn to Ann first makes each case start without a turn of the local player.
        deal(turn(ANN));
        PDATA_ACTION action = turn(LOCAL);
        action.callAmount = c.callAmount;
        bet(c.type, ANN, action);
        ASSERT_NE(bar->getTimerRing(), nullptr) << c.type;
        EXPECT_EQ(bar->getTimerRing()->getPosition(), over(c.place)) << c.type << " " << c.callAmount;
    }
}

// The flop's controls are due after 1.5 s and those of a later street after 1 s. The turn card
// arrives 1 s after the flop, so 0.9 s later the flop's time has passed; nothing may show, or its
// outdated turn would appear. At 1 s the turn card's own 12 s start, not the flop's 20.
TEST_F(ActionBarTimerTest, NewCardsShowTheTurnAfterTheyLandAndALaterStreetCancelsIt) {
    deal(turn(ANN));
    PDATA_ACTION flop = turn(LOCAL);
    flop.thinkTime = 20;
    street(PCMD_FLOP, flop);
    step(1.0f);
    EXPECT_EQ(shownControls(), "");
    PDATA_ACTION turnCard = turn(LOCAL);
    turnCard.thinkTime = 12;
    street(PCMD_TURN, turnCard);
    step(0.9f);
    EXPECT_EQ(shownControls(), "");
    EXPECT_EQ(bar->getTimerRing(), nullptr);
    step(0.1f);
    EXPECT_EQ(shownControls(), "fold raise");
    EXPECT_EQ(timerLabel()->getString(), "12s");
    EXPECT_EQ(bar->getTimerRing()->getPosition(), over(OperaterCMDLayer::ITEM_CHECK));

    // Another player to act after the river: the toggles follow a second later.
    PDATA_ACTION river = turn(ANN);
    river.canCheck = 1;
    street(PCMD_RIVER, river);
    EXPECT_EQ(shownControls(), "");
    step(1.0f);
    EXPECT_EQ(shownControls(), "autoFold autoCheck");
}

// Panels opened while the flop lands, after the turn closed the open ones, close when the turn's
// controls show.
TEST_F(ActionBarTimerTest, PanelsOpenedWhileTheCardsLandCloseWhenTheTurnShows) {
    deal(turn(ANN));
    street(PCMD_FLOP, turn(LOCAL));
    // This leaves half a second before the flop's controls are due, so the panels open in between.
    step(1.0f);
    controller->liveStateCallback();
    controller->historyRecordCallback();
    controller->cardTypeActionCallback();
    const int tags[] = {PANEL_TAG_LIVE_INFO, PANEL_TAG_HISTORY_RECORD, PANEL_TAG_CARD_TYPE};
    // Proves that the panels did open; without it, finding none at the end would prove nothing.
    for (int tag : tags) ASSERT_NE(scene->getChildByTag(tag), nullptr) << tag;
    step(0.5f);
    EXPECT_EQ(shownControls(), "fold raise");
    for (int tag : tags) EXPECT_EQ(scene->getChildByTag(tag), nullptr) << tag;
}

TEST_F(ActionBarTimerTest, SnapshotDuringOwnTurnUsesItsAmountsAndCancelsAPendingDisplay) {
    deal(turn(ANN));
    street(PCMD_FLOP, turn(LOCAL));

    // The same record is passed twice, in the list of players and as the local player's own.
    const PDATA_PLAYER local = ServerMessages::player(LOCAL, 4, 1000, PLAYER_PLAYING, "me");
    CPMessage snapshot = ServerMessages::snapshot(ROOM, TABLE_STARTED, GAME_IN_PROGRESS,
                                                  {ServerMessages::player(ANN, 1, 800, PLAYER_PLAYING), local,
                                                   ServerMessages::player(BOB, 7, 600, PLAYER_PLAYING)},
                                                  9, local);
    snapshot.hand.holeCards[0] = 0x11;
    snapshot.hand.holeCards[1] = 0x2D;
    snapshot.hand.pot.total = 300;
    snapshot.hand.action = turn(LOCAL);
    snapshot.hand.action.thinkTime = 9;
    snapshot.hand.action.canCall = 1;
    snapshot.hand.action.callAmount = 30;
    snapshot.hand.action.raisePresetMode = 1;
    snapshot.hand.action.halfPotEnabled = 1;
    snapshot.hand.action.minRaise = 60;
    snapshot.hand.action.maxRaise = 900;
    deliver(snapshot);
    EXPECT_EQ(timerLabel()->getString(), "9s");
    EXPECT_EQ(bar->getCallAmountLabel()->getString(), "30");
    EXPECT_EQ(bar->getTimerRing()->getPosition(), over(OperaterCMDLayer::ITEM_FOLD));

    // Had the flop's turn still come, it would have started a new count of 15 s; 7s is the
    // snapshot's 9 less these two.
    step(2.0f);  // the flop's display would have come at 1.5 s
    EXPECT_EQ(timerLabel()->getString(), "7s");
    forget();
    bar->potRaiseOnceCallback();
    // Half of the snapshot's pot of 300, which shows that the presets use the pot it brought.
    EXPECT_EQ(sentActions(), (std::vector<std::pair<uint32_t, uint32_t>>{{PCMD_RAISE, 150}}));
}

// Entering again delivers a table without a hand, which must also clear the stored turn, not just
// hide its controls.
TEST_F(ActionBarTimerTest, SnapshotWithoutAHandShowsNothing) {
    deal(turn(LOCAL));
    enterSeated();
    EXPECT_EQ(shownControls(), "");
    EXPECT_EQ(bar->getTimerRing(), nullptr);
    EXPECT_EQ(bar->getTurn().nextUserId, 0u);
}

// Covers both states in which a hand can end: with toggles shown and one armed, and with the
// player's own controls and countdown running.
TEST_F(ActionBarTimerTest, GameEndHidesEverythingAndDisarms) {
    PDATA_ACTION action = turn(ANN);
    action.canCheck = 1;
    deal(action);
    bar->checkAutoCallback();
    deliver(ServerMessages::gameEnd({}, {}));
    EXPECT_EQ(shownControls(), "");
    EXPECT_FALSE(controller->getHand().isArmed(AutoBox::CHECK));

    deal(turn(LOCAL));
    deliver(ServerMessages::gameEnd({}, {}));
    EXPECT_EQ(shownControls(), "");
    EXPECT_EQ(bar->getTimerRing(), nullptr);
}

// Another player's leaving must not touch the controls. When the local player stands up they go,
// but the ring stays, so hiding the controls must not be taken as stopping the countdown.
TEST_F(ActionBarTimerTest, StandingUpHidesTheControlsButLeavesTheCountdown) {
    deal(turn(LOCAL));
    deliver(ServerMessages::leave(PCMD_STAND_UP, ANN, ROOM));
    EXPECT_EQ(shownControls(), "fold raise");
    deliver(ServerMessages::leave(PCMD_STAND_UP, LOCAL, ROOM));
    EXPECT_EQ(shownControls(), "");
    EXPECT_NE(bar->getTimerRing(), nullptr);
}

}  // namespace
