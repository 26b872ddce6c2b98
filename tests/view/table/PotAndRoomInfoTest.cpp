// The pot view (running total, collected-chips frame and when it goes) and the room information
// lines, fed through the controller so that the desk and the room are the model's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SurfaceTest.h"
#include "engine/Label.h"
#include "view/table/NumberLabel.h"
#include "view/table/PotSprite.h"
#include "view/table/RoomInfoSprite.h"

namespace {

using engine::Vec2;

// Holds a pot view in a strip 100 high, so vertical positions in the tests are counted from its
// middle at 50. The helpers take a hand from deal to flop to end, and tests call them in that
// order.
class PotTest : public SurfaceTest {
protected:
    void SetUp() override {
        SurfaceTest::SetUp();
        pot = place(PotSprite::create(), engine::Size(W, 100), Vec2(W / 2, 2 * H / 3));
        pot->setController(controller);
        pot->constructUI();
    }

    /// Three players seated (the local one at seat 4) and a hand started with a pot of 30.
    void startHand() {
        enterSeated();
        CPMessage start = ServerMessages::deal(0x01, 0x11, 2001);
        start.pot.total = 30;
        feed(pot, &PotSprite::onGameStart, start);
    }

    // The board cards are the same on each call; the total is what varies, as it becomes the
    // number in the frame.
    void flop(uint32_t total) {
        CPMessage message = ServerMessages::board(PCMD_FLOP, {0x21, 0x05, 0x19}, 2001);
        message.pot.total = total;
        feed(pot, &PotSprite::onFlop, message);
    }

    // `runOut` holds the board cards that come out with the hand's end. Each one puts off the
    // removal of the frame, and an empty list leaves the shortest delay.
    void endHand(std::vector<uint8_t> runOut = {}) {
        feed(pot, &PotSprite::onGameEnd, ServerMessages::gameEnd({{LOCAL, 0, 100}}, std::move(runOut)));
    }

    // The number is found by its tag in the first frame. The bracketed texts let a failed
    // comparison say whether the frame or its number was absent, instead of reading through a null
    // pointer.
    std::string collected() const {
        if (pot->getPotFrames().empty()) return "(none)";
        auto* number = dynamic_cast<NumberLabel*>(pot->getPotFrames().front()->getChildByTag(100));
        return number ? number->getString() : "(no number)";
    }

    PotSprite* pot = nullptr;
};

TEST_F(PotTest, LineShowsThePotWordAndTheTotal) {
    engine::Label* line = pot->getPotLabel();
    EXPECT_EQ(line->getString(), "Pot:0");
    EXPECT_TRUE(line->isVisible());
    // The line stands 20 below the strip's middle, at height 30.
    EXPECT_EQ(line->getPosition(), Vec2(W / 2, 50 - 20));
    EXPECT_EQ(line->getTextColor(), engine::Color4B::WHITE);  // readable on the felt
    pot->setPotBlind(1200, 0);
    EXPECT_EQ(line->getString(), "Pot:1200");
}

TEST_F(PotTest, PreflopSnapshotShowsNoFrameAndTheFlopCreatesIt) {
    enterSeated();
    CPMessage snapshot = handSnapshot();
    snapshot.hand.pot.total = 300;
    feed(pot, &PotSprite::onEnterRoom, snapshot);
    EXPECT_TRUE(pot->getPotLabel()->isVisible());
    // In phase 1 a pot of 300 still makes no frame: the frame waits for the flop, whatever the
    // total.
    EXPECT_EQ(pot->getPhase(), 1);
    EXPECT_TRUE(pot->getPotFrames().empty());

    flop(450);
    // This has to stop the test on failure, since front() on an empty list is undefined.
    ASSERT_EQ(pot->getPotFrames().size(), 1u);
    engine::Sprite* frame = pot->getPotFrames().front();
    const engine::Size frameSize = frame->getContentSize();
    const engine::Label* line = pot->getPotLabel();
    EXPECT_EQ(frame->getParent(), pot);
    EXPECT_EQ(frame->getPosition(), Vec2(W / 2, line->getPositionY() + line->getContentSize().height / 2 +
                                                    frameSize.height / 2 + 10));
    EXPECT_EQ(collected(), "450");
    engine::Node* number = frame->getChildByTag(100);
    // The number sits 17.5 right of the frame's middle and 5 below it.
    EXPECT_EQ(number->getPosition(), Vec2(frameSize.width / 2 + 17.5f, frameSize.height / 2 - 5));
    EXPECT_FLOAT_EQ(number->getScale(), 2.0f / 3);

    CPMessage turn = ServerMessages::board(PCMD_TURN, {0x0C}, 2001);
    turn.pot.total = 900;
    feed(pot, &PotSprite::onTurn, turn);
    // The turn changes the number in the frame already there; a second frame would make the count
    // 2.
    ASSERT_EQ(pot->getPotFrames().size(), 1u);
    EXPECT_EQ(collected(), "900");
}

TEST_F(PotTest, SnapshotAfterTheFlopShowsTheHandsPot) {
    enterSeated();
    CPMessage snapshot =
        ServerMessages::snapshot(ROOM, TABLE_STARTED, GAME_IN_PROGRESS,
                                 {ServerMessages::player(2001, 1, 800, PLAYER_PLAYING),
                                  ServerMessages::player(3001, 7, 600, PLAYER_PLAYING)},
                                 9, ServerMessages::player(LOCAL, 100, 0, PLAYER_WATCHING, "me"));
    snapshot.hand.pot.total = 640;
    // Three board cards put this hand past the flop, so onEnterRoom builds the frame by itself,
    // with no flop message fed to the view.
    snapshot.hand.board[0] = 0x21, snapshot.hand.board[1] = 0x05, snapshot.hand.board[2] = 0x19;
    feed(pot, &PotSprite::onEnterRoom, snapshot);
    EXPECT_EQ(collected(), "640");
}

TEST_F(PotTest, LeavingClearsTheFrameOnlyWhenOnePlayerRemains) {
    startHand();
    flop(90);
    // No time is run after the hand's end, so the timed removal cannot come into play and a frame
    // that goes has gone because of a player leaving.
    endHand();
    CPMessage standUp = ServerMessages::leave(PCMD_STAND_UP, 3001, ROOM);
    // The model is told first and the view second, so that the view finds the desk without the
    // player who left. Three were seated: after the stand-up two remain and the frame stays, after
    // the quit one remains and it goes.
    deliver(standUp);
    pot->onStandUp(&standUp);
    EXPECT_EQ(pot->getPotFrames().size(), 1u);
    CPMessage quit = ServerMessages::leave(PCMD_QUIT, 2001, ROOM);
    deliver(quit);
    pot->onQuit(&quit);
    EXPECT_TRUE(pot->getPotFrames().empty());
    EXPECT_EQ(pot->getChildrenCount(), 1u);  // the line alone
}

TEST_F(PotTest, ChipsLeavingThePotEmptyItUntilTheNextHand) {
    startHand();
    flop(90);
    endHand();
    // The line is reset and hidden and the frame dropped within this call, as no time is run
    // before the checks. The next hand's start is what shows the line again.
    pot->startPotChipDistributeAnimation();
    EXPECT_EQ(pot->getPotLabel()->getString(), "Pot:0");
    EXPECT_FALSE(pot->getPotLabel()->isVisible());
    EXPECT_TRUE(pot->getPotFrames().empty());
    feed(pot, &PotSprite::onGameStart, ServerMessages::deal(0x01, 0x11, 2001));
    EXPECT_TRUE(pot->getPotLabel()->isVisible());
}

TEST_F(PotTest, FrameGoesHalfASecondAfterTheRevealButSurvivesAHandStart) {
    struct Case {
        std::vector<uint8_t> runOut;
        double goneAt;
    };
    // The frame goes 0.5 seconds after the end, plus 1.5 for each run-out card: two cards give 0.5
    // + 3 = 3.5.
    for (const Case& c : std::vector<Case>{{{}, 0.5}, {{0x0C}, 2}, {{0x0C, 0x32}, 3.5}}) {
        startHand();
        flop(90);
        endHand(c.runOut);
        // The checks stand 0.05 seconds on either side of the due time: for 0.5, the frame is
        // there at 0.45 and gone at 0.55.
        run(static_cast<float>(c.goneAt) - 0.05f);
        EXPECT_EQ(pot->getPotFrames().size(), 1u) << c.goneAt;
        run(0.1f);
        EXPECT_TRUE(pot->getPotFrames().empty()) << c.goneAt;
    }

    startHand();
    flop(90);
    endHand();
    run(0.2f);
    // The new hand starts 0.2 seconds after the end, before the removal is due at 0.5. The full
    // second run next goes well past that time, so the frame remains only if the start has called
    // the removal off.
    feed(pot, &PotSprite::onGameStart, ServerMessages::deal(0x01, 0x11, 2001));
    run(1);
    ASSERT_EQ(pot->getPotFrames().size(), 1u);
    // The surviving frame is used again: the flop sets its number to 120 and adds no second one.
    flop(120);
    EXPECT_EQ(pot->getPotFrames().size(), 1u);
    EXPECT_EQ(collected(), "120");
}

// Holds the room lines in a strip 100 high, with its middle at 50. They stay hidden until a room
// snapshot arrives.
class RoomInfoTest : public SurfaceTest {
protected:
    void SetUp() override {
        SurfaceTest::SetUp();
        info = place(RoomInfoSprite::create(), engine::Size(W, 100), Vec2(W / 2, H / 3 + 100));
        info->setController(controller);
        info->constructUI();
    }

    // The table has no seated players and the local one is watching: the lines need the room's
    // data alone.
    void enterFriday() {
        CPMessage snapshot = ServerMessages::snapshot(
            ROOM, TABLE_STARTED, 0, {}, 9, ServerMessages::player(LOCAL, 100, 0, PLAYER_WATCHING, "me"));
        setWireString(snapshot.room.roomName, "Friday");
        snapshot.room.smallBlind = 5;
        snapshot.room.bigBlind = 10;
        snapshot.room.inviteCode = 8;
        feed(info, &RoomInfoSprite::onEnterRoom, snapshot);
    }

    RoomInfoSprite* info = nullptr;
};

TEST_F(RoomInfoTest, ShowsNameBlindsAndCodeInThreeLines) {
    // The labels are taken before the room is entered and checked again afterwards, so entering
    // must fill these same objects, not replace them.
    const std::vector<engine::Label*> lines = {info->getRoomNameLabel(), info->getBlindLabel(),
                                               info->getCodeLabel()};
    for (engine::Label* line : lines) EXPECT_FALSE(line->isVisible());
    enterFriday();
    EXPECT_EQ(lines[0]->getString(), "§ Friday §");
    EXPECT_EQ(lines[1]->getString(), "Blind 5/10");
    EXPECT_EQ(lines[2]->getString(), "Game ID  8");
    EXPECT_EQ(lines[0]->getPosition(), Vec2(W / 2, 50 + 30));
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_TRUE(lines[i]->isVisible()) << i;
        EXPECT_EQ(lines[i]->getTextColor(), engine::Color4B::WHITE) << i;
        if (i == 0) continue;
        const float gap = lines[i - 1]->getPositionY() - lines[i - 1]->getContentSize().height / 2 -
                          (lines[i]->getPositionY() + lines[i]->getContentSize().height / 2);
        EXPECT_FLOAT_EQ(gap, 10) << i;
    }
}

TEST_F(RoomInfoTest, ClubTableHidesTheCode) {
    // Set before the snapshot, because entering the room is what shows the lines. Only the code is
    // held back; name and blinds appear as usual.
    controller->setDisableTableCode(true);
    enterFriday();
    EXPECT_TRUE(info->getRoomNameLabel()->isVisible());
    EXPECT_TRUE(info->getBlindLabel()->isVisible());
    EXPECT_FALSE(info->getCodeLabel()->isVisible());
}

}  // namespace
