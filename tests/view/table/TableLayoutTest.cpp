// The table layer's layout: the seat ring and its rotation, the table countdown, the microphone
// gesture with its recording timer, and the owner's start button.
#include "TableLayerTest.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/MenuItemImage.h"
#include "engine/ProgressTimer.h"
#include "engine/Scheduler.h"

namespace {

// The slots of display positions 1..9 on a 750 x 1334 layer.
const engine::Vec2 SLOTS[9] = {{500, 1209},  {700, 997.2f}, {700, 730.4f}, {700, 463.6f}, {375, 237.33f},
                               {50, 463.6f}, {50, 730.4f},  {50, 997.2f},  {250, 1209}};

// The tolerance of 0.01 absorbs float rounding in the computed slots, such as 237.33, and what
// names the seat in the failure message.
void expectNear(const engine::Vec2& actual, const engine::Vec2& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

// Checks the whole ring at once: positions[i] is the display position expected for seat i, and it
// must match both the number the seat reports and the slot where it stands.
class TableLayoutTest : public TableLayerTest {
protected:
    void expectRing(const int (&positions)[9]) {
        for (int i = 0; i < 9; ++i) {
            SeatSprite* seat = table()->getSeat(i);
            // A failed ASSERT leaves only this helper, not the calling test, but it does keep the
            // null seat from being used below.
            ASSERT_NE(seat, nullptr);
            EXPECT_EQ(seat->getDisplayPosition(), positions[i]) << "seat " << i;
            // Display positions run from 1 and the array from 0, so position 5 looks up SLOTS[4],
            // the bottom centre at (375, 237.33).
            expectNear(seat->getPosition(), SLOTS[positions[i] - 1], "seat " + std::to_string(i));
        }
    }
};

/// Records the host's voice calls.
class VoiceHost : public RecordingHost {
public:
    void recordStart() override { calls.push_back("recordStart"); }
    // The room id goes into the text, so a test can check which room the recording was sent for as
    // well as the order of the calls.
    void recordStop(int32_t roomId) override { calls.push_back("recordStop " + std::to_string(roomId)); }
    void recordCancel() override { calls.push_back("recordCancel"); }
};

// Drives the microphone with touches sent through the director's dispatcher, and reads the outcome
// from the voice calls and the recording widgets.
class MicrophoneTest : public TableLayerTest {
protected:
    void SetUp() override {
        TableLayerTest::SetUp();
        // Comes after the base set-up, so the voice calls made by the tests land in this recorder.
        HostInterface::setCurrent(&voice);
        const engine::Sprite* mic = table()->getMicrophone();
        centre = mic->getPosition();
        // The touch box is twice the picture's size in both directions. For a 40 x 50 picture it
        // is 80 x 100, so its top edge lies 50 above the centre and the cancel band ends 150 above
        // it.
        box = engine::Size(mic->getContentSize().width * 2, mic->getContentSize().height * 2);
    }
    void touch(engine::InputEvent::Type phase, const engine::Vec2& at) {
        director()->getEventDispatcher()->dispatchTouch(phase, 0, at);
    }
    void press() { touch(engine::InputEvent::Type::TOUCH_BEGAN, centre); }
    // The offset counts from the microphone's centre, not from the previous touch, so successive
    // moves do not add up.
    void moveTo(float dx, float dy) {
        touch(engine::InputEvent::Type::TOUCH_MOVED, centre + engine::Vec2(dx, dy));
    }
    // The finger lifts at the centre even after a move elsewhere, so a cancel armed by the last
    // move must hold whatever the release point is.
    void release() { touch(engine::InputEvent::Type::TOUCH_ENDED, centre); }
    // Gives "(none)" when there is no bar or no label under the tag, so a missing bar fails as a
    // text mismatch instead of a crash.
    std::string barText() const {
        const engine::ProgressTimer* bar = table()->getRecordBar();
        auto* label =
            bar ? dynamic_cast<engine::Label*>(bar->getChildByTag(GameLayer::RECORD_SECONDS_TAG)) : nullptr;
        return label ? label->getString() : "(none)";
    }
    engine::Color3B tipColour() const { return table()->getRecordTipBackground()->getColor(); }

    VoiceHost voice;
    engine::Vec2 centre;
    engine::Size box;
};

TEST_F(TableLayoutTest, SeatsStartInTheirSlotsByTag) {
    expectRing({1, 2, 3, 4, 5, 6, 7, 8, 9});
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(table()->getChildByTag(101 + i), table()->getSeat(i));
        EXPECT_EQ(table()->getSeat(i)->getSeatIndex(), i);
    }
}

// The local seat takes position 5 and the others follow in order: position = (seat - local + 13) %
// 9 + 1. With local seat 8, seat 0 gives 5 % 9 + 1 = 6. Each call counts from the seat numbers,
// not from the previous rotation.
TEST_F(TableLayoutTest, RotationPutsTheLocalSeatAtTheBottom) {
    table()->redistributeSeat(0);
    expectRing({5, 6, 7, 8, 9, 1, 2, 3, 4});
    table()->redistributeSeat(8);
    expectRing({6, 7, 8, 9, 1, 2, 3, 4, 5});
    table()->redistributeSeat(4);
    expectRing({1, 2, 3, 4, 5, 6, 7, 8, 9});
}

TEST_F(TableLayoutTest, AnimatedRotationGathersInTheMiddleThenFansOut) {
    table()->startSeatRedistributeAnimation(0, true);
    // The first half second brings the seats to (375, 667), the middle of the 750 x 1334 layer;
    // the next 0.3 seconds take them to their new slots.
    director()->stepFrame(0.5f);
    for (int i = 0; i < 9; ++i) {
        expectNear(table()->getSeat(i)->getPosition(), {375, 667}, "gathered " + std::to_string(i));
        // The displays refresh as the fan-out starts.
        EXPECT_EQ(table()->getSeat(i)->getDisplayPosition(), GameLayer::displayPosition(i, 0));
    }
    director()->stepFrame(0.3f);
    expectRing({5, 6, 7, 8, 9, 1, 2, 3, 4});
}

TEST_F(TableLayoutTest, ASeatOutsideTheRingLeavesItAlone) {
    // A local reservation whose seat number is outside 0..8 reaches the rotation unchecked.
    deliver(SM::occupy(PCMD_OCCUPY, LOCAL, 100, 1));
    // -1 and 9 are the first values beyond either end of the ring.
    table()->redistributeSeat(-1);
    table()->startSeatRedistributeAnimation(9, false);
    // Checked before time advances, because a short action could have finished and gone by the end
    // of the step.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(table()->getSeat(i)->getNumberOfRunningActions(), 0u) << i;
    director()->stepFrame(1.0f);
    expectRing({1, 2, 3, 4, 5, 6, 7, 8, 9});
}

// Fractions are cut, not rounded, so 59.9 shows 59 seconds. Hours do not wrap at 24 or at two
// digits: 360000 / 3600 gives 100.
TEST_F(TableLayoutTest, TimeString) {
    const std::pair<double, const char*> cases[] = {
        {0, "00:00:00"},    {59.9, "00:00:59"},   {299, "00:04:59"},    {300, "00:05:00"},
        {3600, "01:00:00"}, {3661.5, "01:01:01"}, {360000, "100:00:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(GameLayer::timeString(seconds), text) << seconds;
}

TEST_F(TableLayoutTest, CountdownStartsOnceAndHidesBelowOneSecond) {
    engine::Label* label = table()->getCountdownLabel();
    controller->getRoom()->remainingTime = 299;
    table()->startTableCountDown();
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->getString(), "00:04:59");
    controller->getRoom()->remainingTime = 120;
    // A second start while the countdown runs changes nothing, so the label keeps the old text
    // until the next tick.
    table()->startTableCountDown();
    EXPECT_EQ(label->getString(), "00:04:59");
    director()->stepFrame(1.0f);
    // The tick shows the room's remaining time as it stands: 120 reads 00:02:00, with nothing
    // subtracted for the second that passed.
    EXPECT_EQ(label->getString(), "00:02:00");
    controller->getRoom()->remainingTime = 0.5;
    director()->stepFrame(1.0f);
    EXPECT_FALSE(label->isVisible());
    // Stopped, but still marked running until the next snapshot.
    controller->getRoom()->remainingTime = 200;
    table()->startTableCountDown();
    EXPECT_FALSE(label->isVisible());
}

TEST_F(MicrophoneTest, SlidingIntoTheBandAboveArmsTheCancel) {
    press();
    EXPECT_TRUE(table()->isRecording());
    EXPECT_EQ(voice.calls, std::vector<std::string>{"recordStart"});
    EXPECT_TRUE(table()->getRecordTipLabel()->isVisible());
    EXPECT_EQ(table()->getRecordTipLabel()->getString(), "Slide up to cancel");
    EXPECT_EQ(tipColour(), engine::Color3B(0, 0, 0));

    // The edge still counts as the box, so the cancel is not armed yet.
    moveTo(0, box.height / 2);  // the box's top edge
    EXPECT_EQ(table()->getRecordTipLabel()->getString(), "Slide up to cancel");
    // The furthest point up and to the right that still belongs to the band, so both limits are
    // inclusive.
    moveTo(box.width / 2, 1.5f * box.height);  // the band's top corner
    EXPECT_EQ(table()->getRecordTipLabel()->getString(), "Release to cancel");
    EXPECT_EQ(tipColour(), engine::Color3B(255, 0, 0));

    release();
    EXPECT_EQ(voice.calls, (std::vector<std::string>{"recordStart", "recordCancel"}));
    EXPECT_FALSE(table()->isRecording());
    EXPECT_FALSE(table()->getRecordTipLabel()->isVisible());
    EXPECT_EQ(table()->getRecordBar(), nullptr);
}

TEST_F(MicrophoneTest, LeavingTheZoneAbandonsAtOnce) {
    // One unit above the band, and one unit to the right of the box at the microphone's own
    // height.
    const engine::Vec2 outside[] = {{0, 1.5f * box.height + 1}, {box.width / 2 + 1, 0}};
    for (const engine::Vec2& offset : outside) {
        voice.calls.clear();
        press();
        moveTo(offset.x, offset.y);
        EXPECT_EQ(voice.calls, (std::vector<std::string>{"recordStart", "recordCancel"}));
        EXPECT_FALSE(table()->isRecording());
        release();
        // The move has already cancelled, so lifting the finger must not add a second cancel or a
        // send.
        EXPECT_EQ(voice.calls.size(), 2u);
    }
}

TEST_F(MicrophoneTest, ReleasingOnTheMicrophoneSendsForTheRoom) {
    press();
    release();
    EXPECT_EQ(voice.calls, (std::vector<std::string>{"recordStart", "recordStop 42"}));
}

// The timer ticks every 0.1 seconds and lasts 100 ticks. The label shows whole seconds left, cut
// down, so 9.9 reads "9" after one tick, when the bar stands at 0.1 / 10 = 1 percent.
TEST_F(MicrophoneTest, TheTimerCountsDownAndSendsAfterTenSeconds) {
    press();
    EXPECT_TRUE(table()->getRecordFrame()->isVisible());
    EXPECT_EQ(barText(), "10");
    director()->stepFrame(0.1f);
    EXPECT_EQ(barText(), "9");
    EXPECT_NEAR(table()->getRecordBar()->getPercentage(), 1, 0.01);
    // With the first tick this makes 99, or 9.9 seconds. The remaining 0.1 reads "0" while
    // recording goes on, and the next tick sends.
    director()->stepFrame(9.8f);  // 99 ticks
    EXPECT_EQ(barText(), "0");
    EXPECT_TRUE(table()->isRecording());
    director()->stepFrame(0.1f);
    EXPECT_EQ(voice.calls, (std::vector<std::string>{"recordStart", "recordStop 42"}));
    EXPECT_FALSE(table()->isRecording());
    EXPECT_EQ(table()->getRecordBar(), nullptr);
    EXPECT_FALSE(table()->getRecordFrame()->isVisible());
    // The tips stay until the finger lifts; the release then sends nothing more.
    EXPECT_TRUE(table()->getRecordTipLabel()->isVisible());
    release();
    EXPECT_FALSE(table()->getRecordTipLabel()->isVisible());
    EXPECT_EQ(voice.calls.size(), 2u);
}

TEST_F(MicrophoneTest, ATouchElsewhereRecordsNothing) {
    touch(engine::InputEvent::Type::TOUCH_BEGAN, {375, 667});
    touch(engine::InputEvent::Type::TOUCH_ENDED, {375, 667});
    EXPECT_TRUE(voice.calls.empty());
    EXPECT_FALSE(table()->isRecording());
}

// Pressing start disables the button at once, so it cannot send twice while waiting; it disappears
// only when the server's start message arrives.
TEST_F(TableLayoutTest, TheOwnerStartsTheTableWithTheStartButton) {
    deliver(SM::snapshot(ROOM, TABLE_NOT_STARTED, GAME_NO_HAND, {}, LOCAL,
                         SM::player(LOCAL, 100, 0, PLAYER_WATCHING, "me")));
    engine::MenuItemImage* start = table()->getTableStartButton();
    EXPECT_TRUE(start->isVisible());
    EXPECT_TRUE(start->isEnabled());
    EXPECT_FALSE(table()->getResumeButton()->isVisible());
    // Drops what was sent during set-up, so the list checked below holds the start request alone.
    forget();
    table()->startTableCallback();
    EXPECT_FALSE(start->isEnabled());
    EXPECT_EQ(sentTypes(), std::vector<uint32_t>{PCMD_TABLE_START});
    deliver(SM::ofType(PCMD_TABLE_START));
    EXPECT_FALSE(start->isVisible());
}

}  // namespace
