// The owner panel headless: where the thumbs and the range bar start, how a drag snaps to a stop,
// what closing sends, and the pause switch.
#include <cstddef>
#include <cstring>
#include <vector>

#include "engine/ControlSwitch.h"
#include "engine/EventDispatcher.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "net/RequestRecords.h"
#include "panels/PanelTag.h"
#include "panels/RoomOwnerLayer.h"
#include "support/ViewTest.h"

namespace {

using engine::Vec2;
using Phase = engine::InputEvent::Type;

// A table belongs to one call of open(), which builds it, so a test that opens the panel again
// first closes it and drops the table. Thumb positions are expressed as stops, and frame
// coordinates are turned into world ones only when a touch is sent.
class RoomOwnerLayerTest : public ViewTest {
protected:
    /// Enters as the owner of a table in `tableState`, its buy-in control `control` with the bounds
    /// `low` and `high`, and opens the panel.
    RoomOwnerLayer* open(uint8_t control, double low, double high, uint8_t tableState = TABLE_STARTED,
                         uint8_t gameState = 1) {
        buildTable();
        const PDATA_PLAYER local = ServerMessages::player(LOCAL, 4, 1000, PLAYER_SEATED, "me");
        CPMessage snapshot = ServerMessages::snapshot(ROOM, tableState, gameState, {local}, LOCAL, local);
        // The helper's snapshot has no parameters for the buy-in settings, so they are written
        // into the message before it is delivered.
        snapshot.room.bringInControl = control;
        snapshot.room.bringInTimesMin = low;
        snapshot.room.bringInTimesMax = high;
        deliver(snapshot);
        // Afterwards the recorded requests are only those made by the panel.
        forget();
        controller->ownerActionCallback();
        run(0.1f);
        return panel();
    }
    RoomOwnerLayer* panel() const {
        return dynamic_cast<RoomOwnerLayer*>(scene->getChildByTag(PANEL_TAG_ROOM_OWNER));
    }
    float fw() const { return panel()->getFrame()->getContentSize().width; }
    // Seven stops, 0 to 6, at one to seven eighths of the frame's width. They stand for the bounds
    // 0.5, 1, 2, 3, 4, 5 and 6, so from 1 upward the stop's number equals its value.
    float stop(int k) const { return static_cast<float>(k + 1) * fw() / 8; }
    /// A point of the frame in world coordinates.
    Vec2 world(const Vec2& inFrame) const { return panel()->getFrame()->convertToWorldSpace(inFrame); }
    void touch(Phase phase, const Vec2& inFrame) {
        director()->getEventDispatcher()->dispatchTouch(phase, 0, world(inFrame));
    }
    /// Drags a thumb from `from` to `to` (frame x) in small steps and lets it snap.
    void drag(engine::Sprite* thumb, float to) {
        const float y = thumb->getPositionY();
        float x = thumb->getPositionX();
        touch(Phase::TOUCH_BEGAN, Vec2(x, y));
        const float step = to > x ? 4.0f : -4.0f;
        while ((step > 0 && x + step <= to) || (step < 0 && x + step >= to)) {
            x += step;
            touch(Phase::TOUCH_MOVED, Vec2(x, y));
        }
        touch(Phase::TOUCH_ENDED, Vec2(x, y));
        run(0.3f);
    }
    void close() {
        panel()->closeCallback();
        run(0.05f);
    }
    /// The bounds of the one update-bring-in-times request sent, if any.
    std::vector<double> sentBounds() const {
        // Empty when no such request went out, which the caller can tell from bounds of 0. If
        // there were several, the last one would win.
        std::vector<double> bounds;
        for (const SentRequest& request : sent()) {
            if (request.type != PCMD_UPDATE_BRING_IN_TIMES) continue;
            double low = 0, high = 0;
            // The body is raw bytes, so the doubles are copied out rather than read through a cast
            // pointer, which could be misaligned. The upper bound is taken from the 8 bytes right
            // after the lower one.
            std::memcpy(&low, request.body.data() + kBringInOffset, 8);
            std::memcpy(&high, request.body.data() + kBringInOffset + 8, 8);
            bounds = {low, high};
        }
        return bounds;
    }
    static constexpr size_t kBringInOffset = offsetof(PCMD_BRING_IN_REQ, bringInTimesMin);
};

TEST_F(RoomOwnerLayerTest, ThumbsAndRangeBarStartOnTheRoomsBounds) {
    struct Case {
        double low, high;
        int leftStop, rightStop;
        float barStops;  // range bar width in stops
    };
    // From 0.5 to 6 the bar covers all six gaps between the stops. With equal bounds both thumbs
    // share stop 2, and the bar is still one stop wide instead of vanishing.
    for (const Case& c : std::vector<Case>{{0.5, 6, 0, 6, 6}, {2, 2, 2, 2, 1}, {1, 4, 1, 4, 3}}) {
        SCOPED_TRACE(c.low);
        ASSERT_NE(open(1, c.low, c.high), nullptr);
        EXPECT_FLOAT_EQ(panel()->getLeftThumb()->getPositionX(), stop(c.leftStop));
        EXPECT_FLOAT_EQ(panel()->getRightThumb()->getPositionX(), stop(c.rightStop));
        const engine::Scale9Sprite* bar = panel()->getRangeBar();
        EXPECT_FLOAT_EQ(bar->getContentSize().width, c.barStops * fw() / 8);
        // The bar starts at the left thumb.
        EXPECT_FLOAT_EQ(bar->getPositionX() - bar->getContentSize().width / 2, stop(c.leftStop));
        close();
        dropTable();
    }
}

TEST_F(RoomOwnerLayerTest, DraggingTheRightThumbSnapsToAStopAndClosingSendsIt) {
    ASSERT_NE(open(1, 1, 2), nullptr);
    engine::Sprite* right = panel()->getRightThumb();
    // Aims 10 past the stop to show that the release snaps back onto it instead of staying where
    // the finger left.
    drag(right, stop(4) + 10);
    EXPECT_FLOAT_EQ(right->getPositionX(), stop(4));
    EXPECT_EQ(panel()->getChosenMax(), 4);
    // The left thumb was not dragged, so its choice reads 0 although it stands on stop 1, and that
    // 0 is what goes out as the lower bound.
    EXPECT_EQ(panel()->getChosenMin(), 0);
    const engine::Scale9Sprite* bar = panel()->getRangeBar();
    EXPECT_FLOAT_EQ(bar->getContentSize().width, stop(4) - stop(1));
    EXPECT_TRUE(sent().empty()) << "bounds go out only when the panel closes";
    close();
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(sentBounds(), (std::vector<double>{0, 4}));
}

TEST_F(RoomOwnerLayerTest, EveryStopIsReachedByAFastDragAndAReleaseAlwaysSnaps) {
    for (int target = 0; target < 7; ++target) {
        SCOPED_TRACE(target);
        ASSERT_NE(open(1, 0.5, 6), nullptr);
        // One move, far past the thumb's box, to the stop (the left thumb cannot pass the right).
        engine::Sprite* thumb = target < 3 ? panel()->getRightThumb() : panel()->getLeftThumb();
        const float y = thumb->getPositionY();
        touch(Phase::TOUCH_BEGAN, Vec2(thumb->getPositionX(), y));
        // A single move covers the whole way, 30 above the thumb's line. For the last stop it
        // overshoots by 40, so the thumb has to be held at the end of the scale.
        touch(Phase::TOUCH_MOVED, Vec2(stop(target) + (target == 6 ? 40 : 7), y + 30));
        touch(Phase::TOUCH_ENDED, Vec2(stop(target) + 7, y + 30));
        run(0.3f);
        EXPECT_FLOAT_EQ(thumb->getPositionX(), stop(target));
        const double values[] = {0.5, 1, 2, 3, 4, 5, 6};
        EXPECT_EQ(target < 3 ? panel()->getChosenMax() : panel()->getChosenMin(), values[target]);
        close();
        dropTable();
    }
}

TEST_F(RoomOwnerLayerTest, WithoutTheBuyInControlNothingDragsAndClosingSendsNothing) {
    ASSERT_NE(open(0, 1, 2), nullptr);
    engine::Sprite* right = panel()->getRightThumb();
    const float start = right->getPositionX();
    // The room's buy-in control is 0 here, so the same drag that moves the thumb elsewhere must
    // leave it where it started.
    drag(right, stop(4));
    EXPECT_FLOAT_EQ(right->getPositionX(), start);
    close();
    EXPECT_TRUE(sent().empty());
}

TEST_F(RoomOwnerLayerTest, TheSwitchPausesAndResumesAtOnceOnlyOnAStartedTable) {
    ASSERT_NE(open(1, 1, 2, TABLE_STARTED, GAME_PAUSED), nullptr);
    engine::ControlSwitch* toggle = panel()->getSwitch();
    EXPECT_TRUE(toggle->isOn()) << "a paused game opens with the switch on";
    EXPECT_TRUE(toggle->isEnabled());
    // The callback acts on the switch's current state, so the state is set before each call: on
    // sends status 2, off sends status 1.
    panel()->switchCallback(toggle);
    toggle->setOn(false);
    panel()->switchCallback(toggle);
    // Two calls, two requests, both sent before the panel closes, unlike the bounds. Setting the
    // switch by itself sent nothing.
    ASSERT_EQ(sent().size(), 2u);
    EXPECT_EQ(sent()[0].type, static_cast<uint32_t>(PCMD_RESET_GAME_STATUS));
    EXPECT_EQ(sent()[0].at(offsetof(PCMD_STATUS_REQ, status), 1), 2u);
    EXPECT_EQ(sent()[1].at(offsetof(PCMD_STATUS_REQ, status), 1), 1u);
    close();
    dropTable();

    ASSERT_NE(open(1, 1, 2, TABLE_NOT_STARTED, 0), nullptr);
    EXPECT_FALSE(panel()->getSwitch()->isOn());
    // On a table that has not started the switch is off and cannot be used.
    EXPECT_FALSE(panel()->getSwitch()->isEnabled());
}

}  // namespace
