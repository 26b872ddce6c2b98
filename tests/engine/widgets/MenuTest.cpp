/*
 * Drives a one-button menu with synthetic touches and checks which picture the button shows, how
 * often its callback runs and whether the touch goes on to a listener behind the menu. The fixture
 * builds a fresh scene for each test; the button's callback raises calls_ and the listener raises
 * reachedBehind_, so the two counters tell activation and swallowing apart. The table test replays
 * whole touch sequences on one button, checking the picture after every step and the counters at
 * the end. The other tests change the scene before or during a touch.
 */
#include <string>
#include <vector>

#include "WidgetTest.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"

using engine::Menu;
using engine::MenuItem;
using engine::MenuItemImage;
using engine::Vec2;

namespace {

// One step of a touch sequence and what the button shows after it.
struct Step {
    WidgetTest::Phase phase;
    Vec2 at;
    const char* shown;  // "normal", "pressed" or "disabled"
};

struct TouchCase {
    const char* name;
    bool enabled;
    std::vector<Step> steps;
    int callbacks;
    bool claimed;  // the touch stopped at the menu
};

// kInsideEdge is the upper right corner of the button's box, so it pins down that the far edges
// still count as inside.
constexpr Vec2 kInside{100, 100}, kInsideEdge{120, 115}, kOutside{200, 200};

}  // namespace

class MenuTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        makeFrame("normal.png", 40, 30);
        makeFrame("pressed.png", 40, 30);
        makeFrame("disabled.png", 40, 30);
        button_ = MenuItemImage::create("normal.png", "pressed.png", "disabled.png",
                                        [this](MenuItem*) { ++calls_; });
        button_->setPosition(100, 100);  // box 80..120 × 85..115
        menu_ = Menu::createWithItems({button_});
        scene_->addChild(menu_);

        // A listener behind the menu (fixed priority after every node) sees what gets through.
        auto* behind = engine::EventListenerTouchOneByOne::create();
        behind->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            // Returning false declines the touch, so its later phases do not come here and one
            // touch adds at most 1.
            ++reachedBehind_;
            return false;
        };
        director()->getEventDispatcher()->addEventListenerWithFixedPriority(behind, 1);
    }

    // Compares pointers in a fixed order. A null image would match the first picture that is also
    // null, so the test that takes every picture away asks getShownImage() directly.
    std::string shown() const {
        engine::Node* image = button_->getShownImage();
        if (image == button_->getNormalImage()) return "normal";
        if (image == button_->getSelectedImage()) return "pressed";
        if (image == button_->getDisabledImage()) return "disabled";
        return "none";
    }

    MenuItemImage* button_ = nullptr;
    Menu* menu_ = nullptr;
    int calls_ = 0;
    int reachedBehind_ = 0;
};

TEST_F(MenuTest, TouchSequences) {
    const std::vector<TouchCase> cases = {
        {"tap inside",
         true,
         {{Phase::TOUCH_BEGAN, kInside, "pressed"}, {Phase::TOUCH_ENDED, kInside, "normal"}},
         1,
         true},
        {"tap on the box edge",
         true,
         {{Phase::TOUCH_BEGAN, kInsideEdge, "pressed"}, {Phase::TOUCH_ENDED, kInsideEdge, "normal"}},
         1,
         true},
        {"moved out and released",
         true,
         {{Phase::TOUCH_BEGAN, kInside, "pressed"},
          {Phase::TOUCH_MOVED, kOutside, "normal"},
          {Phase::TOUCH_ENDED, kOutside, "normal"}},
         0,
         true},
        {"moved out and back in",
         true,
         {{Phase::TOUCH_BEGAN, kInside, "pressed"},
          {Phase::TOUCH_MOVED, kOutside, "normal"},
          {Phase::TOUCH_MOVED, kInside, "pressed"},
          {Phase::TOUCH_ENDED, kInside, "normal"}},
         1,
         true},
        {"cancelled",
         true,
         {{Phase::TOUCH_BEGAN, kInside, "pressed"}, {Phase::TOUCH_CANCELLED, kInside, "normal"}},
         0,
         true},
        {"down outside, up inside",
         true,
         {{Phase::TOUCH_BEGAN, kOutside, "normal"}, {Phase::TOUCH_ENDED, kInside, "normal"}},
         0,
         false},
        {"disabled",
         false,
         {{Phase::TOUCH_BEGAN, kInside, "disabled"}, {Phase::TOUCH_ENDED, kInside, "disabled"}},
         0,
         false},
    };
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one button and one menu, so the enabled flag and both counters are set
        // afresh. Each sequence also ends or cancels its touch, which leaves no press over for the
        // next case.
        button_->setEnabled(c.enabled);
        calls_ = reachedBehind_ = 0;
        for (const Step& step : c.steps) {
            touch(step.phase, step.at.x, step.at.y);
            // shown() returns a std::string, so this compares the text and not the address of the
            // literal.
            EXPECT_EQ(shown(), step.shown);
        }
        EXPECT_EQ(calls_, c.callbacks);
        EXPECT_EQ(reachedBehind_, c.claimed ? 0 : 1);
    }
}

TEST_F(MenuTest, NotSwallowingLetsTheTouchThroughAndStillActivates) {
    menu_->setSwallowTouches(false);
    tap(kInside.x, kInside.y);
    EXPECT_EQ(calls_, 1);
    EXPECT_EQ(reachedBehind_, 1);
}

TEST_F(MenuTest, HiddenItemsAndHiddenMenusTakeNoTouch) {
    // Hides one node at a time and shows it again, so that the button and the menu are each tested
    // alone. A count of 2 behind the menu means that neither tap was swallowed.
    for (engine::Node* hidden : {static_cast<engine::Node*>(button_), static_cast<engine::Node*>(menu_)}) {
        hidden->setVisible(false);
        tap(kInside.x, kInside.y);
        hidden->setVisible(true);
    }
    EXPECT_EQ(calls_, 0);
    EXPECT_EQ(reachedBehind_, 2);
}

TEST_F(MenuTest, LargerBoxKeepsThePictureInItsLowerLeftQuarter) {
    button_->setContentSize(engine::Size(80, 60));  // box 60..140 × 70..130
    // This point lies outside the old 80..120 × 85..115 box, so only the enlarged one can catch
    // it.
    tap(135, 125);
    EXPECT_EQ(calls_, 1);
    EXPECT_EQ(button_->getNormalImage()->getPosition(), Vec2::ZERO);
    EXPECT_EQ(button_->getNormalImage()->getContentSize(), engine::Size(40, 30));
    EXPECT_EQ(button_->getNormalImage()->getBoundingBox(), engine::Rect(0, 0, 40, 30));
}

TEST_F(MenuTest, FrontMostOfOverlappingItemsWins) {
    int second = 0;
    auto* front = MenuItem::create([&second](MenuItem*) { ++second; });
    front->setContentSize(engine::Size(20, 20));
    front->setPosition(100, 100);
    // Added last, it lies in front. Its box is 90..110 on both axes, so the tap at (100, 100)
    // falls on both items and must count for this one alone.
    menu_->addChild(front);
    tap(100, 100);
    tap(82, 87);  // only under the first button
    EXPECT_EQ(second, 1);
    EXPECT_EQ(calls_, 1);
}

TEST_F(MenuTest, CallbackMayRemoveTheMenu) {
    // The menu goes away while the touch that ran the callback is still being handled. Afterwards
    // only calls_ and the scene are read, because button_ and menu_ may no longer point to live
    // nodes.
    button_->setCallback([this](MenuItem*) {
        ++calls_;
        menu_->removeFromParent();
    });
    tap(kInside.x, kInside.y);
    director()->stepFrame(0);
    EXPECT_EQ(calls_, 1);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(MenuTest, SwappedPicturesShowTheArmedLook) {
    engine::Node* normal = button_->getNormalImage();
    engine::Node* pressed = button_->getSelectedImage();
    // The extra references keep both pictures alive while one has lost its old role and not yet
    // been given the new one.
    normal->retain();
    pressed->retain();
    button_->setNormalImage(pressed);
    button_->setSelectedImage(normal);
    EXPECT_EQ(button_->getShownImage(), pressed);
    EXPECT_TRUE(pressed->isVisible());
    EXPECT_FALSE(normal->isVisible());
    normal->release();
    pressed->release();
}

TEST_F(MenuTest, ItemsRemovedDuringATouchAreForgotten) {
    touch(Phase::TOUCH_BEGAN, kInside.x, kInside.y);
    menu_->removeAllChildren();
    touch(Phase::TOUCH_ENDED, kInside.x, kInside.y);
    // The release must find no pressed item to activate. button_ may be gone by now, so it is not
    // read.
    EXPECT_EQ(menu_->getSelectedItem(), nullptr);
    EXPECT_EQ(calls_, 0);
}

TEST_F(MenuTest, PicturesRemovedFromTheButtonAreForgotten) {
    button_->removeChild(button_->getSelectedImage());
    EXPECT_EQ(button_->getSelectedImage(), nullptr);
    touch(Phase::TOUCH_BEGAN, kInside.x, kInside.y);
    // With no pressed picture left, the held button falls back to its normal one.
    EXPECT_EQ(shown(), "normal");
    button_->removeAllChildren();
    EXPECT_EQ(button_->getShownImage(), nullptr);
    touch(Phase::TOUCH_ENDED, kInside.x, kInside.y);
    // Losing its pictures in mid-touch does not cost the button its press: the release still
    // activates it.
    EXPECT_EQ(calls_, 1);
}

TEST_F(MenuTest, MenuPutBackAfterACleanUpListensAgain) {
    // Holds the menu between the two parents, since removal drops the scene's reference.
    menu_->retain();
    menu_->removeFromParent();
    tap(kInside.x, kInside.y);
    scene_->addChild(menu_);
    menu_->release();
    tap(kInside.x, kInside.y);
    // The tap made while the menu was off the scene must not count, and the one after its return
    // must.
    EXPECT_EQ(calls_, 1);
}
