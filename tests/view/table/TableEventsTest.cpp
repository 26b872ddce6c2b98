// The table layer's events: the local player's tips and hand type, the delay cost, emotions,
// spectators' voice messages, and the pending steps a new hand or a snapshot cancels.
#include "TableLayerTest.h"
#include "app/AudioFiles.h"
#include "engine/ActionManager.h"
#include "engine/Label.h"
#include "engine/MenuItemImage.h"
#include "lang/LanguageManager.h"
#include "view/table/NumberLabel.h"
#include "view/table/PotSprite.h"

namespace {

// Each test starts from a seated local player, pushes server messages in with deliver and moves
// time only through director()->stepFrame, so what shows right after a message and what shows
// later can be checked apart.
class TableEventsTest : public TableLayerTest {
protected:
    // The base SetUp must run first, because it builds the table that enterSeated then fills.
    void SetUp() override {
        TableLayerTest::SetUp();
        enterSeated();
    }
    /// A hand dealt to the local player with `card0`, `card1`; `next` acts first.
    void deal(uint8_t card0 = 0x11, uint8_t card1 = 0x2D, uint32_t next = ANN) {
        deliver(SM::deal(card0, card1, next));
    }
    /// The table's children showing `frame`.
    int countShown(const char* frame) const {
        // Looks at direct children only. A child that is no sprite becomes null in the cast, so
        // showsFrame has to answer false for null; each match adds 1.
        int count = 0;
        for (const engine::Node* child : table()->getChildren())
            count += showsFrame(dynamic_cast<const engine::Sprite*>(child), frame);
        return count;
    }
    int countPlayed(const char* file) const {
        int count = 0;
        for (const std::string& played : playedFiles()) count += played == file;
        return count;
    }
};

TEST_F(TableEventsTest, OwnActionsLeaveOneTipThatANewRoundClearsUnlessFoldedOrAllIn) {
    // The tip depends on more than the message type: PCMD_CALL with operation 2 gives the call tip
    // at 900 chips but the all-in tip at 0, and PCMD_RAISE gives raise for operation 3 and bet for
    // 6. The last column is true where the player has no more decisions in the hand.
    struct Case {
        uint32_t type;
        uint8_t operation;
        uint32_t chips;
        const char* tip;
        bool survivesTheFlop;
    };
    const Case cases[] = {
        {PCMD_CHECK, 1, 900, "game_check_tip.png", false}, {PCMD_CALL, 2, 900, "game_call_tip.png", false},
        {PCMD_CALL, 2, 0, "game_allIn_tip.png", true},     {PCMD_RAISE, 3, 900, "game_raise_tip.png", false},
        {PCMD_RAISE, 6, 900, "game_bet_tip.png", false},   {PCMD_RAISE, 4, 0, "game_allIn_tip.png", true},
        {PCMD_FOLD, 5, 900, "game_fold_tip.png", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        // A fresh deal in every pass is needed because the all-in and fold tips outlive the flop
        // and would otherwise reach the next case.
        deal();
        deliver(SM::bet(c.type, LOCAL, c.operation, c.chips, 20, BOB));
        const engine::Sprite* tip = table()->getActionTip();
        ASSERT_TRUE(showsFrame(tip, c.tip));
        const engine::MenuItemImage* emotion = table()->getEmotionButton();
        // With both nodes anchored at their middle, the tip is centred on the button's left edge
        // and stands on its top edge. A button 60 wide at x 700 would put the tip at x 670.
        EXPECT_FLOAT_EQ(tip->getPositionX(), emotion->getPositionX() - emotion->getContentSize().width / 2);
        EXPECT_FLOAT_EQ(tip->getPositionY(), emotion->getPositionY() + emotion->getContentSize().height / 2 +
                                                 tip->getContentSize().height / 2);
        // Counts the table's children as well as the getter's result, so a second tip left behind
        // in the scene is caught.
        EXPECT_EQ(countShown(c.tip), 1);
        deliver(SM::board(PCMD_FLOP, {0x13, 0x24, 0x35}, ANN));
        EXPECT_EQ(table()->getActionTip() != nullptr, c.survivesTheFlop);
    }
}

TEST_F(TableEventsTest, AnotherPlayersRaiseMakesTheLocalActionStale) {
    deal();
    deliver(SM::bet(PCMD_CALL, LOCAL, 2, 900, 20, BOB));
    // A check asks nothing more of the local player, so the call tip stays; the raise to 80 that
    // follows leaves the earlier 20 short and removes it.
    deliver(SM::bet(PCMD_CHECK, BOB, 1, 500, 0, ANN));
    EXPECT_NE(table()->getActionTip(), nullptr);
    deliver(SM::bet(PCMD_RAISE, ANN, 3, 500, 80, LOCAL));
    EXPECT_EQ(table()->getActionTip(), nullptr);
}

TEST_F(TableEventsTest, PreOperateShowsTheTipAndHidesTheDelayControls) {
    deal(0x11, 0x2D, LOCAL);
    EXPECT_TRUE(table()->getDelayButton()->isVisible());
    // Operation 5 is the fold of the table of cases above. The tip appears without any server
    // message being delivered in between.
    table()->preOperate(5, 0);
    EXPECT_TRUE(showsFrame(table()->getActionTip(), "game_fold_tip.png"));
    EXPECT_FALSE(table()->getDelayButton()->isVisible());
    // Hidden but still enabled: preOperate only takes the button out of sight, whereas
    // delayCallback also disables it.
    EXPECT_TRUE(table()->getDelayButton()->isEnabled());
    EXPECT_FALSE(table()->getDelayCostLabel()->isVisible());
}

TEST_F(TableEventsTest, HandTypeNamesThePocketPairWithoutFallback) {
    // Without a language package there is no text at all.
    deal(0x11, 0x21);
    EXPECT_TRUE(table()->getCardTypeLabel()->isVisible());
    EXPECT_EQ(table()->getCardTypeLabel()->getString(), "");

    // Has to come after the first deal, since the manager is a shared instance and the empty text
    // can be seen only before the package is loaded.
    LanguageManager::shareInstance()->loadLanguagePackage();
    const std::string pair = LanguageManager::shareInstance()->getString("OnePair");
    const std::string high = LanguageManager::shareInstance()->getString("HighCard");
    // Without this, a missing entry would make the next comparison one of empty with empty, which
    // passes while showing nothing.
    ASSERT_FALSE(pair.empty());
    deal(0x11, 0x21);
    EXPECT_EQ(table()->getCardTypeLabel()->getString(), pair);
    // The second card changes from 0x21 to 0x22, so its last digit no longer equals that of 0x11
    // and the pair becomes a high card, which computerCardType reports as 1.
    deal(0x11, 0x22);
    EXPECT_EQ(table()->getCardTypeLabel()->getString(), high);
    EXPECT_EQ(table()->computerCardType(0), 1);
}

// A deal whose cards have no face (a byte the server should not send) names no hand, and the last
// hand's type does not stay.
TEST_F(TableEventsTest, ADealWithoutRealCardsNamesNoHand) {
    LanguageManager::shareInstance()->loadLanguagePackage();
    // In the last entry 0x11 is a card that other tests deal as real, so a single faceless card is
    // enough to leave the hand unnamed.
    const std::pair<uint8_t, uint8_t> cases[] = {{0x0E, 0x4F}, {0xFF, 0xFF}, {0, 0}, {0x11, 0x7D}};
    for (const auto& [card0, card1] : cases) {
        SCOPED_TRACE(card0 * 256 + card1);
        // Dealing a pair first gives the label a text to lose; otherwise an empty label would
        // prove nothing.
        deal(0x11, 0x21);
        ASSERT_TRUE(table()->getCardTypeLabel()->isVisible());
        deal(card0, card1);
        EXPECT_FALSE(table()->getCardTypeLabel()->isVisible());
        EXPECT_EQ(table()->getCardTypeLabel()->getString(), "");
    }
}

TEST_F(TableEventsTest, AWatcherSeesNoHandType) {
    deliver(SM::leave(PCMD_STAND_UP, LOCAL, ROOM));
    // The message still carries a pair, so it is the lost seat and not the cards that keeps the
    // label hidden and the type at 0.
    deal(0x11, 0x21);
    EXPECT_FALSE(table()->getCardTypeLabel()->isVisible());
    EXPECT_EQ(table()->computerCardType(0), 0);
}

TEST_F(TableEventsTest, TheFirstDelayIsFreeAndLaterOnesCost) {
    // The local player has to be the one to act, as the delay controls belong to that turn.
    deal(0x11, 0x2D, LOCAL);
    EXPECT_TRUE(table()->getDelayCostLabel()->isVisible());
    EXPECT_EQ(table()->getDelayCostLabel()->getString(), "Free");
    table()->delayCallback();
    EXPECT_FALSE(table()->getDelayButton()->isVisible());
    EXPECT_FALSE(table()->getDelayButton()->isEnabled());
    // The grant names the local player as the one who delayed; after it the label gives the price
    // of the next delay.
    CPMessage granted = SM::ofType(PCMD_DELAY);
    granted.delay.userId = LOCAL;
    deliver(granted);
    EXPECT_EQ(table()->getDelayCostLabel()->getString(), "20");
}

TEST_F(TableEventsTest, ALocalEmotionPlaysOverTheLocalSeat) {
    CPMessage emotion = SM::ofType(PCMD_EMOTION);
    emotion.emotion.userId = LOCAL;
    emotion.emotion.emotionId = 7;
    deliver(emotion);
    engine::MenuItemImage* button = table()->getEmotionButton();
    const size_t buttonChildren = button->getChildren().size();
    SeatSprite* seat = table()->getSeat(4);  // the local player's
    // Finds the animation by its place on the seat and its z-order of 5. It searches anew on every
    // call because the sprite leaves the seat when the animation ends, and a kept pointer would
    // outlive it.
    auto face = [&]() -> engine::Sprite* {
        for (engine::Node* child : seat->getChildren())
            if (child->getPosition() == seat->getHeaderPosition() && child->getLocalZOrder() == 5)
                if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) return sprite;
        return nullptr;
    };
    director()->stepFrame(0.1f);
    // Emotion 7 plays the files numbered 8, so the file number is the id plus one. Frame 01 shows
    // at 0.1 s, frame 16 at 3.1 s, and the sprite is gone by 3.25 s.
    EXPECT_TRUE(showsFrame(face(), "face8/game_emotion_08_01.png"));
    EXPECT_EQ(button->getChildren().size(), buttonChildren);  // nothing over the emotion button
    director()->stepFrame(3.0f);
    EXPECT_TRUE(showsFrame(face(), "face8/game_emotion_08_16.png"));
    director()->stepFrame(0.15f);
    EXPECT_EQ(face(), nullptr);
}

TEST_F(TableEventsTest, ASpectatorsVoiceMessageCoversTheWaitNotice) {
    // Seated without cards while a hand runs: the wait notice shows.
    deal(0, 0);
    // Speaker 5555 holds no seat here, so the name appears in the table's own voice tip, which
    // takes the place of the wait notice until the audio ends.
    controller->onAudioStart(5555, "Zed");
    EXPECT_TRUE(table()->getVoiceTip()->isVisible());
    EXPECT_EQ(table()->getSpeakerLabel()->getString(), "Zed");
    EXPECT_FALSE(table()->getWaitLabel()->isVisible());
    controller->onAudioEnd(5555);
    EXPECT_FALSE(table()->getVoiceTip()->isVisible());
    EXPECT_FALSE(table()->getSpeakerLabel()->isVisible());
    EXPECT_TRUE(table()->getWaitLabel()->isVisible());

    // With cards the notice stays away.
    deal();
    controller->onAudioStart(5555, "Zed");
    controller->onAudioEnd(5555);
    // The end of a message must look at the hand again: showing the notice every time would put it
    // before a player who holds cards.
    EXPECT_FALSE(table()->getWaitLabel()->isVisible());
}

TEST_F(TableEventsTest, ANewHandOrASnapshotCancelsThePreviousHandsPendingSteps) {
    // Stored as functions so that each interruption runs in its own pass, in the middle of a
    // result that has just been started.
    const std::pair<const char*, std::function<void()>> interruptions[] = {
        {"new hand", [this] { deal(); }},
        {"snapshot", [this] { enterSeated(); }},
    };
    for (const auto& [name, interrupt] : interruptions) {
        SCOPED_TRACE(name);
        deal();
        // The local player wins after a one-card run-out: the win sound waits for the river.
        deliver(SM::gameEnd({{LOCAL, 300, 100}}, {0x3A}));
        director()->stepFrame(0.5f);
        interrupt();
        // Checked before time moves: the pending steps must be stopped by the interruption itself,
        // not merely run out without effect.
        EXPECT_EQ(table()->getNumberOfRunningActions(), 0u);
        // Ten seconds is longer than even a five-card run-out needs to show and hide the win tip,
        // so a surviving step would have fired by now.
        director()->stepFrame(10.0f);
        EXPECT_EQ(countPlayed(AudioFiles::NORMAL_WIN), 0);
        EXPECT_FALSE(table()->getWinTip()->isVisible());
    }
}

TEST_F(TableEventsTest, TheWinTipShowsWhenTheFirstChipReachesALocalWinner) {
    struct Case {
        std::vector<uint8_t> runOut;
        uint32_t won, putIn;
        float shownAt, hiddenAt;  // shownAt 0: never shown
    };
    // The tip needs winnings of at least what was put in: 100 for 100 shows it, 50 for 100 does
    // not. A run-out of five cards moves its appearance from 1.05 s to 5.45 s.
    const Case cases[] = {
        {{}, 300, 100, 1.05f, 5.0f},
        {{0x13, 0x24, 0x35, 0x16, 0x27}, 300, 100, 5.45f, 9.0f},
        {{}, 100, 100, 1.05f, 5.0f},
        {{}, 50, 100, 0, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runOut.size() * 1000 + c.won);
        deal();
        forget();
        deliver(SM::gameEnd({{ANN, 0, 100}, {LOCAL, c.won, c.putIn}}, c.runOut));
        // A case that never shows the tip is still examined at 1.05 s, the moment when it would
        // have appeared without a run-out.
        const float firstLook = c.shownAt > 0 ? c.shownAt : 1.05f;
        // The steps look 0.02 s before and after each edge. For the first case they stop at 1.03,
        // 1.07, 4.98 and 5.02 s, so a shift of more than 0.02 s either way fails.
        director()->stepFrame(firstLook - 0.02f);
        EXPECT_FALSE(table()->getWinTip()->isVisible());
        director()->stepFrame(0.04f);
        EXPECT_EQ(table()->getWinTip()->isVisible(), c.shownAt > 0);
        director()->stepFrame(c.hiddenAt - firstLook - 0.04f);
        EXPECT_EQ(table()->getWinTip()->isVisible(), c.shownAt > 0);
        director()->stepFrame(0.04f);
        EXPECT_FALSE(table()->getWinTip()->isVisible());
        // Lets the rest of the result play out before the next case deals.
        director()->stepFrame(2.0f);
    }
}

TEST_F(TableEventsTest, TheRoundsBetsFlyIntoThePotWithOneSound) {
    deal();
    deliver(SM::bet(PCMD_CALL, BOB, 2, 580, 20, ANN));
    forget();
    deliver(SM::board(PCMD_FLOP, {0x13, 0x24, 0x35}, ANN));
    // Counted before any frame is stepped, so the chips must already be on the table when the flop
    // has been handled.
    const int chips = countShown("game_chip_tip.png");
    EXPECT_GT(chips, 0);
    EXPECT_EQ(chips % 8, 0);
    EXPECT_EQ(countPlayed(AudioFiles::CHIPS_TO_POT), 1);
    // Comes to 0.77 s. The 0.03 * 7 covers the gaps between eight chips, in line with the multiple
    // of 8 above, and the last 0.01 is a margin past the end.
    director()->stepFrame(0.1f + 0.03f * 7 + 0.2f + 0.25f + 0.01f);
    EXPECT_EQ(countShown("game_chip_tip.png"), 0);
}

size_t countNodes(const engine::Node* node) {
    // The node counts itself, so a leaf gives 1 and a parent of two leaves gives 3.
    size_t count = 1;
    for (const engine::Node* child : node->getChildren()) count += countNodes(child);
    return count;
}

TEST_F(TableEventsTest, ResultsInARowLeaveNoMoreNodesOrActionsThanOne) {
    deal();
    deliver(SM::bet(PCMD_RAISE, BOB, 3, 500, 80, LOCAL));
    // A repeated result is accepted; a run of them must not pile up chips, steps or actions.
    const auto runOf = [this](int count) {
        for (int i = 0; i < count; ++i) {
            deliver(SM::bet(PCMD_RAISE, BOB, 3, 500, 80, LOCAL));
            deliver(SM::gameEnd({{LOCAL, 300, 100}, {BOB, 300, 100}}, {}));
        }
        director()->stepFrame(0.7f);  // the winners' chips are in flight
        return std::pair(countNodes(director()->getRunningScene()),
                         director()->getActionManager()->getNumberOfRunningActions());
    };
    const auto afterFew = runOf(30);
    // Starts from what the first run left. Ten times as many results must give exactly the same
    // counts; one node or action leaked per result would add hundreds.
    const auto afterMany = runOf(300);
    EXPECT_EQ(afterMany.first, afterFew.first);
    EXPECT_EQ(afterMany.second, afterFew.second);
}

// An armed box answers the turn that another player's action gives: that action still shows at
// its seat and in the pot line before the answer.
TEST_F(TableEventsTest, AnArmedBoxAnswersOnlyAfterTheOtherPlayersActionShows) {
    struct Case {
        const char* name;
        bool autoFold, autoCheck;
        uint32_t type;
        uint8_t operation;
        uint32_t roundBet, toCall;
        const char* seatTip;
        bool folded;
        uint32_t answer;
        const char* localTip;
    };
    const Case cases[] = {
        {"check after a fold", false, true, PCMD_FOLD, 5, 0, 0, "game_fold_tip.png", true, PCMD_CHECK,
         "game_check_tip.png"},
        {"fold after a call", true, false, PCMD_CALL, 2, 40, 20, "game_call_tip.png", false, PCMD_FOLD,
         "game_fold_tip.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Bob acts first, so the boxes are armed while the local player is still waiting for a
        // turn.
        deal(0x11, 0x2D, BOB);
        // Both boxes are set in each pass, so the check box armed by the first case is switched
        // off for the second.
        controller->foldAutoCallback(c.autoFold);
        controller->checkAutoCallback(c.autoCheck);
        forget();
        CPMessage message = SM::bet(c.type, BOB, c.operation, 560, c.roundBet, LOCAL, c.toCall);
        // Keeps the message consistent: with nothing to call a check is allowed, with 20 to call
        // it is not.
        message.action.canCheck = c.toCall == 0;
        message.pot.total = 130;
        deliver(message);
        // Exactly one message may go out, so a box that answered twice, or answered with the wrong
        // action, fails here.
        EXPECT_EQ(sentTypes(), std::vector<uint32_t>{c.answer});
        const SeatSprite* bob = table()->getSeat(7);
        EXPECT_EQ(bob->isFolded(), c.folded);
        // A fold hides the name cover while the action tip stays, so the tip alone cannot tell
        // whether the seat has folded.
        EXPECT_EQ(bob->getChildByName(SeatSprite::kNameCover)->isVisible(), !c.folded);
        EXPECT_TRUE(showsFrame(bob->getChildByName(SeatSprite::kNameTip), c.seatTip));
        EXPECT_EQ(table()->getPotView()->getPotLabel()->getString(), "Pot:130");
        EXPECT_TRUE(showsFrame(table()->getActionTip(), c.localTip));
    }
}

// A snapshot rebuilds the pot from its own hand: the frame of a hand whose end was missed (a
// sequence gap dropped the result) does not stand over the next hand's pot.
TEST_F(TableEventsTest, ASnapshotRebuildsThePotFromItsOwnHand) {
    struct Case {
        const char* name;
        std::vector<uint8_t> board;
        const char* collected;  // the frame's number, or "" for no frame
    };
    const Case cases[] = {{"before the flop", {}, ""}, {"after the flop", {0x13, 0x24, 0x35}, "80"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        deal();
        // Leaves a collected frame from a pot of 90, and no result follows, so only the snapshot
        // can remove it.
        CPMessage flop = SM::board(PCMD_FLOP, {0x1B, 0x2C, 0x33}, ANN);
        flop.pot.total = 90;
        deliver(flop);
        ASSERT_EQ(table()->getPotView()->getPotFrames().size(), 1u);

        const PDATA_PLAYER local = SM::player(LOCAL, 4, 980, PLAYER_PLAYING, "me");
        CPMessage snapshot = SM::snapshot(
            ROOM, TABLE_STARTED, GAME_IN_PROGRESS,
            {SM::player(ANN, 1, 790, PLAYER_PLAYING), local, SM::player(BOB, 7, 600, PLAYER_PLAYING)}, 9,
            local);
        snapshot.hand.pot.total = 80;
        for (size_t i = 0; i < c.board.size(); ++i) snapshot.hand.board[i] = c.board[i];
        deliver(snapshot);
        const PotSprite* pot = table()->getPotView();
        EXPECT_EQ(pot->getPotLabel()->getString(), "Pot:80");
        // Joins the numbers of all frames, so a stale one beside the right one would give a longer
        // text such as 9080 and not match.
        std::string collected;
        for (const engine::Sprite* frame : pot->getPotFrames())
            collected += dynamic_cast<const NumberLabel*>(frame->getChildByTag(100))->getString();
        EXPECT_EQ(collected, c.collected);
        // One child is the label and the second is the frame, present only with a board. This
        // catches an old frame dropped from the list but still attached to the pot.
        EXPECT_EQ(pot->getChildrenCount(), c.board.empty() ? 1u : 2u);
    }
}

}  // namespace
