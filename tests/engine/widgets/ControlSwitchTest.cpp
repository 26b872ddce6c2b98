/*
 * Plays touches on a switch and checks its value, the place of its thumb and how often it reports
 * a change. The gestures go through the widget fixture's touch helper, and a callback on the
 * switch counts calls and keeps the value it saw. A tap flips the value, while a drag decides by
 * where the thumb ends up, and the callback is expected only when a gesture really changes the
 * value.
 */
#include <vector>

#include "WidgetTest.h"
#include "engine/ControlSwitch.h"

using engine::ControlSwitch;

namespace {

// One row of the gesture table: the value before, the touches in order, then the value and number
// of callbacks expected after them.
struct Gesture {
    const char* name;
    bool startOn;
    std::vector<std::pair<WidgetTest::Phase, float>> xs;  // touch x at y = 100
    bool endOn;
    int callbacks;
};

}  // namespace

// An 80 × 30 switch centred at (100, 100) (x 60..140) with a 30-wide thumb: its centre runs
// from 15 (off) to 65 (on) in the switch.
class ControlSwitchTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        switch_ = ControlSwitch::create(makeSprite(80, 30), makeSprite(80, 30), makeSprite(80, 30),
                                        makeSprite(30, 30), engine::Node::create(), engine::Node::create());
        ASSERT_NE(switch_, nullptr);
        switch_->setPosition(100, 100);
        // Reads the value from the sender during the callback, so the tests also prove that the
        // switch has already changed when it reports.
        switch_->setValueChangedCallback([this](ControlSwitch* sender) {
            ++calls_;
            lastValue_ = sender->isOn();
        });
        scene_->addChild(switch_);
    }

    ControlSwitch* switch_ = nullptr;
    int calls_ = 0;
    bool lastValue_ = false;
};

TEST_F(ControlSwitchTest, GesturesSetTheValueAndReportChanges) {
    using P = Phase;
    // The thumb follows the finger's distance from its start, and the middle of its track is (15 +
    // 65) / 2 = 40. From 75 to 105 it goes from 15 to 45, past the middle, so the switch turns on;
    // to 95 it only reaches 35 and falls back. A movement of 3 still counts as a tap, or the
    // jitter case would stay off.
    const std::vector<Gesture> cases = {
        {"tap turns on", false, {{P::TOUCH_BEGAN, 100}, {P::TOUCH_ENDED, 100}}, true, 1},
        {"tap turns off", true, {{P::TOUCH_BEGAN, 100}, {P::TOUCH_ENDED, 100}}, false, 1},
        {"jitter is still a tap",
         false,
         {{P::TOUCH_BEGAN, 100}, {P::TOUCH_MOVED, 103}, {P::TOUCH_ENDED, 102}},
         true,
         1},
        {"drag past the middle",
         false,
         {{P::TOUCH_BEGAN, 75}, {P::TOUCH_MOVED, 90}, {P::TOUCH_ENDED, 105}},
         true,
         1},
        {"drag short of the middle",
         false,
         {{P::TOUCH_BEGAN, 75}, {P::TOUCH_MOVED, 90}, {P::TOUCH_ENDED, 95}},
         false,
         0},
        {"drag back to where it was",
         true,
         {{P::TOUCH_BEGAN, 120}, {P::TOUCH_MOVED, 60}, {P::TOUCH_ENDED, 130}},
         true,
         0},
        {"cancelled", false, {{P::TOUCH_BEGAN, 100}, {P::TOUCH_CANCELLED, 100}}, false, 0},
        {"outside", false, {{P::TOUCH_BEGAN, 150}, {P::TOUCH_ENDED, 150}}, false, 0},
    };
    for (const Gesture& c : cases) {
        SCOPED_TRACE(c.name);
        switch_->setOn(c.startOn);
        // Cleared after setOn, so only the gesture's own callbacks are counted.
        calls_ = 0;
        for (const auto& [phase, x] : c.xs) touch(phase, x, 100);
        EXPECT_EQ(switch_->isOn(), c.endOn);
        // Whatever the drag, the thumb must come to rest at one end of its track, not where the
        // finger left it.
        EXPECT_EQ(switch_->getThumbPositionX(), c.endOn ? 65 : 15);
        EXPECT_EQ(calls_, c.callbacks);
        // Without a callback lastValue_ still holds the value of an earlier case and says nothing
        // about this one.
        if (c.callbacks) {
            EXPECT_EQ(lastValue_, c.endOn);
        }
    }
}

// The finger moves 20, so the thumb goes from 15 to 35. At 200 it would be at 140 and is held at
// 65; at 0 it would be at -60 and is held at 15.
TEST_F(ControlSwitchTest, DraggingMovesTheThumbWithinTheTrack) {
    touch(Phase::TOUCH_BEGAN, 75, 100);
    touch(Phase::TOUCH_MOVED, 95, 100);
    EXPECT_EQ(switch_->getThumbPositionX(), 35);
    touch(Phase::TOUCH_MOVED, 200, 100);
    EXPECT_EQ(switch_->getThumbPositionX(), 65);
    touch(Phase::TOUCH_MOVED, 0, 100);
    EXPECT_EQ(switch_->getThumbPositionX(), 15);
    touch(Phase::TOUCH_ENDED, 0, 100);
}

// The callback is for the user's gestures; code that sets the value moves the thumb at once but
// gets no call back.
TEST_F(ControlSwitchTest, SettingTheValueFromCodeCallsNothing) {
    switch_->setOn(true);
    EXPECT_TRUE(switch_->isOn());
    EXPECT_EQ(switch_->getThumbPositionX(), 65);
    EXPECT_EQ(calls_, 0);
}

TEST_F(ControlSwitchTest, DisabledSwitchIgnoresTapsAndIsDimmed) {
    switch_->setEnabled(false);
    tap(100, 100);
    EXPECT_FALSE(switch_->isOn());
    EXPECT_EQ(calls_, 0);
    EXPECT_EQ(switch_->getOpacity(), 128);
    // Enabling must undo the block completely: the same tap that did nothing before now turns the
    // switch on.
    switch_->setEnabled(true);
    tap(100, 100);
    EXPECT_TRUE(switch_->isOn());
}

// A missing picture gives null instead of a half-built switch, so callers have to check the
// result, as SetUp does.
TEST_F(ControlSwitchTest, MissingPictureMakesNoSwitch) {
    EXPECT_EQ(ControlSwitch::create(nullptr, makeSprite(1, 1), makeSprite(1, 1), makeSprite(1, 1), nullptr,
                                    nullptr),
              nullptr);
}
