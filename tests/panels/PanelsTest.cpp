// The overlays headless: dialogs, pop messages and the loading overlay built in a running scene,
// touched through the event dispatcher and timed by the stepped engine clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/backend/NullBackend.h"
#include "panels/DialogLayer.h"
#include "panels/PopMessageLayer.h"
#include "panels/ProgressLayer.h"

namespace {

using engine::Vec2;
using Phase = engine::InputEvent::Type;

// Key and tag of one button press, kept together so a test can check both.
struct Click {
    DIALOG_KEY key;
    DialogTag tag;
};

// Keeps the presses in a list, so that a second report of the same press would show up in its
// size.
class RecordingDelegate : public DialogProtocol {
public:
    void onClick(DIALOG_KEY key, DialogTag tag) override { clicks.push_back({key, tag}); }
    std::vector<Click> clicks;
};

/// A running 750 × 1334 scene on the headless backend (real text sizes), with a layer beneath
/// the overlays that counts the touches reaching it.
class PanelsTest : public ::testing::Test {
protected:
    // Starts each test from a reset director. The frame and the design size are equal, so screen
    // points and scene coordinates are the same and a test can tap at the places it has worked
    // out.
    void SetUp() override {
        director()->reset();
        director()->setBackend(&backend);
        director()->getView()->setFrameSize(engine::Size(750, 1334));
        director()->getView()->setDesignResolutionSize(750, 1334, engine::ResolutionPolicy::FIXED_WIDTH);
        scene = engine::Scene::create();
        director()->runWithScene(scene);
        engine::Layer* beneath = engine::Layer::create();
        // Order 0 puts this layer under the overlays, which the tests expect at 4, 10 and 11. It
        // gets a touch only if the overlay above lets it through.
        scene->addChild(beneath, 0);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        // The comma counts the touch first and then returns true.
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) { return ++touchesBeneath, true; };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, beneath);
        director()->stepFrame(0);
    }
    void TearDown() override {
        // The director is shared and outlives the fixture, while the backend is a member of it.
        // The reset comes first, while the backend is still there, and then the pointer to it is
        // cleared.
        director()->reset();
        director()->setBackend(nullptr);
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    void run(float seconds, float dt = 0.01f) {
        // The half step in the condition keeps rounding in `t` from adding or losing a frame: 0.9
        // seconds at 0.02 make 45 steps.
        for (float t = 0; t + dt / 2 < seconds; t += dt) director()->stepFrame(dt);
    }
    // Steps no frame itself, so a test steps one afterwards before it checks that a dialog has
    // gone.
    void tap(const Vec2& at) {
        director()->getEventDispatcher()->dispatchTouch(Phase::TOUCH_BEGAN, 0, at);
        director()->getEventDispatcher()->dispatchTouch(Phase::TOUCH_ENDED, 0, at);
    }
    // The dialog's tag is also its tag in the scene, so this finds dialogs shown with
    // DIALOG_TAG_TO_BUY and no others.
    DialogLayer* dialog() const {
        return dynamic_cast<DialogLayer*>(scene->getChildByTag(DIALOG_TAG_TO_BUY));
    }
    PopMessageLayer* pop() const { return dynamic_cast<PopMessageLayer*>(scene->getChildByTag(20)); }

    /// The dialog's buttons, left to right.
    std::vector<engine::MenuItem*> buttons() const {
        // The buttons are items of menus inside the frame. They come in the order they were added,
        // which the layout test checks to be left to right for a pair.
        std::vector<engine::MenuItem*> items;
        for (engine::Node* child : dialog()->getFrame()->getChildren()) {
            if (auto* menu = dynamic_cast<engine::Menu*>(child)) {
                for (engine::Node* item : menu->getChildren())
                    items.push_back(dynamic_cast<engine::MenuItem*>(item));
            }
        }
        return items;
    }
    static Vec2 centreOf(engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    }
    /// The frame's labels: title first, then content.
    std::vector<engine::Label*> labels() const {
        std::vector<engine::Label*> found;
        for (engine::Node* child : dialog()->getFrame()->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child)) found.push_back(label);
        return found;
    }

    engine::NullBackend backend{750, 1334};
    engine::Scene* scene = nullptr;
    int touchesBeneath = 0;
    RecordingDelegate delegate;
};

// Works on the two characters backslash and n, not on a real line break, which passes through
// unchanged. The character after the pair is lost as well: in the first case the b disappears and
// the second pair stays as it is. A pair at the very end has nothing to take with it.
TEST_F(PanelsTest, ContentTurnsTheFirstBackslashNAndTheCharacterAfterItIntoALineBreak) {
    const struct {
        const char* content;
        const char* shown;
    } cases[] = {
        {"a\\nb\\nc", "a\n\\nc"},
        {"ab\\n", "ab\n"},
        {"\\n", "\n"},
        {"Not enough.\\n Go to the store?", "Not enough.\nGo to the store?"},
        {"no pair", "no pair"},
        {"real\nbreak", "real\nbreak"},
    };
    for (const auto& c : cases) EXPECT_EQ(DialogLayer::contentText(c.content), c.shown) << c.content;
}

// Vertical places follow from the measured text heights, going down from the frame's top with gaps
// of 40. With a title 30 high and content 60 high in the frame of 444.67, their centres would lie
// at 389.67 and 304.67.
TEST_F(PanelsTest, DialogIsLaidOutInItsFrameBelowTheTitle) {
    DialogLayer::showDialog(&delegate, DIALOG_TYPE_OK_CANCEL, DIALOG_TAG_TO_BUY, "Title", "one\\n two", false,
                            0);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getLocalZOrder(), 10);
    engine::Scale9Sprite* frame = dialog()->getFrame();
    EXPECT_EQ(frame->getContentSize(), engine::Size(650, 1334.0f / 3));
    EXPECT_EQ(frame->getPosition(), Vec2(375, 667));
    const float fw = 650, fh = 1334.0f / 3;
    std::vector<engine::Label*> texts = labels();
    ASSERT_EQ(texts.size(), 2u);
    const float th = texts[0]->getContentSize().height, ch = texts[1]->getContentSize().height;
    ASSERT_GT(th, 0);
    EXPECT_FLOAT_EQ(texts[0]->getPositionY(), fh - th / 2 - 40);
    EXPECT_EQ(texts[1]->getString(), "one\ntwo");
    EXPECT_FLOAT_EQ(texts[1]->getPositionY(), fh - th - 40 - ch / 2 - 40);
    EXPECT_FLOAT_EQ(texts[1]->getPositionX(), fw / 2);
    std::vector<engine::MenuItem*> items = buttons();
    ASSERT_EQ(items.size(), 2u);
    // Two buttons stand at a quarter and three quarters of the width, here 162.5 and 487.5.
    EXPECT_FLOAT_EQ(items[0]->getPositionX(), fw / 4);
    EXPECT_FLOAT_EQ(items[1]->getPositionX(), 3 * fw / 4);
}

TEST_F(PanelsTest, EmptyTitleMovesTheContentAboveTheMiddle) {
    DialogLayer::showDialog(nullptr, DIALOG_TYPE_OK, DIALOG_TAG_TO_BUY, "", "text", false, 0);
    ASSERT_NE(dialog(), nullptr);
    // The title label exists even when empty, so the content is still the second one. It stands 40
    // above the middle of the frame, at about 262.3.
    EXPECT_FLOAT_EQ(labels()[1]->getPositionY(), 1334.0f / 3 / 2 + 40);
}

// Taps every button of the four types. All dialogs use one tag, so each has to be gone before the
// next case looks its own up.
TEST_F(PanelsTest, EachButtonReportsItsKeyAndClosesTheDialog) {
    const struct {
        DIALOG_TYPE type;
        size_t button;
        DIALOG_KEY key;
    } cases[] = {
        {DIALOG_TYPE_OK, 0, DIALOG_KEY_OK},
        {DIALOG_TYPE_CANCEL, 0, DIALOG_KEY_CANCEL},
        {DIALOG_TYPE_OK_CANCEL, 0, DIALOG_KEY_OK},
        {DIALOG_TYPE_OK_CANCEL, 1, DIALOG_KEY_CANCEL},
        {DIALOG_TYPE_RETRY_CANCEL, 0, DIALOG_KEY_RETRY},
        {DIALOG_TYPE_RETRY_CANCEL, 1, DIALOG_KEY_CANCEL},
    };
    for (const auto& c : cases) {
        delegate.clicks.clear();
        DialogLayer::showDialog(&delegate, c.type, DIALOG_TAG_TO_BUY, "T", "C", false, 0);
        director()->stepFrame(0);
        ASSERT_NE(dialog(), nullptr);
        tap(centreOf(buttons().at(c.button)));
        director()->stepFrame(0);
        ASSERT_EQ(delegate.clicks.size(), 1u) << c.type << " " << c.button;
        EXPECT_EQ(delegate.clicks[0].key, c.key);
        EXPECT_EQ(delegate.clicks[0].tag, DIALOG_TAG_TO_BUY);
        EXPECT_EQ(dialog(), nullptr);
    }
    // The counter is not cleared between the cases, so this covers all six taps.
    EXPECT_EQ(touchesBeneath, 0);
}

TEST_F(PanelsTest, DialogWithoutDelegateStillCloses) {
    DialogLayer::showDialog(nullptr, DIALOG_TYPE_OK, DIALOG_TAG_TO_BUY, "T", "C", false, 0);
    director()->stepFrame(0);
    tap(centreOf(buttons().at(0)));
    director()->stepFrame(0);
    EXPECT_EQ(dialog(), nullptr);
}

// A tap outside the frame neither closes the dialog nor reaches the layer below, so it has to be
// answered with a button.
TEST_F(PanelsTest, DialogSwallowsTouchesOutsideItAndStays) {
    DialogLayer::showDialog(&delegate, DIALOG_TYPE_OK, DIALOG_TAG_TO_BUY, "T", "C", false, 0);
    director()->stepFrame(0);
    tap(Vec2(10, 10));
    director()->stepFrame(0);
    EXPECT_EQ(touchesBeneath, 0);
    EXPECT_NE(dialog(), nullptr);
    EXPECT_TRUE(delegate.clicks.empty());
}

// Shorter times are raised to one second, so 0 and 0.5 both give 1, while 2 stays 2. Closing by
// time is not an answer, so the delegate hears nothing.
TEST_F(PanelsTest, AutoDisappearWaitsAtLeastOneSecondAndNeverCallsTheDelegate) {
    const struct {
        float seconds;
        float expected;
    } cases[] = {{0, 1}, {0.5f, 1}, {2, 2}};
    for (const auto& c : cases) {
        DialogLayer::showDialog(&delegate, DIALOG_TYPE_OK, DIALOG_TAG_TO_BUY, "T", "C", true, c.seconds);
        ASSERT_NE(dialog(), nullptr);
        EXPECT_EQ(dialog()->getAutoDisappearSeconds(), c.expected);
        // Stops just before the time is up, when the frame must still be at full size.
        run(c.expected - 0.05f);
        ASSERT_NE(dialog(), nullptr) << c.seconds;
        EXPECT_EQ(dialog()->getFrame()->getScale(), 1);
        // The remaining 0.05 of waiting, then 0.15 for the dialog to go and 0.02 to spare.
        run(0.05f + 0.15f + 0.02f);
        EXPECT_EQ(dialog(), nullptr) << c.seconds;
    }
    EXPECT_TRUE(delegate.clicks.empty());
}

// An unknown type still shows the dialog with its text, but without a button to close it.
TEST_F(PanelsTest, TypeOutsideTheFourHasNoButtons) {
    DialogLayer::showDialog(&delegate, static_cast<DIALOG_TYPE>(7), DIALOG_TAG_TO_BUY, "T", "C", false, 0);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(buttons().empty());
}

// Asks for 0 seconds and gets the minimum of 1. The frame starts at scale 0, is at full size after
// 0.12 seconds, still stands after 0.92 and is gone after 1.14.
TEST_F(PanelsTest, PopMessagePopsInStaysAndPopsOut) {
    PopMessageLayer::showPopLayer("notice", 4, true, 0, false);
    ASSERT_NE(pop(), nullptr);
    EXPECT_EQ(pop()->getLocalZOrder(), 4);
    EXPECT_EQ(pop()->getAutoDisappearSeconds(), 1);
    EXPECT_EQ(pop()->getFrame()->getScale(), 0);
    EXPECT_EQ(pop()->getFrame()->getContentSize(), engine::Size(450, 100));
    run(0.12f);
    EXPECT_FLOAT_EQ(pop()->getFrame()->getScale(), 1);
    EXPECT_EQ(pop()->getFrame()->getOpacity(), 255);
    run(0.8f);
    ASSERT_NE(pop(), nullptr);
    run(0.1f + 0.1f + 0.02f);
    EXPECT_EQ(pop(), nullptr);
}

TEST_F(PanelsTest, OnlyAModalPopMessageSwallowsTouches) {
    const struct {
        bool modal;
        int beneath;
    } cases[] = {{false, 1}, {true, 0}};
    for (const auto& c : cases) {
        touchesBeneath = 0;
        PopMessageLayer::showPopLayer("notice", 4, false, 1, c.modal);
        director()->stepFrame(0);
        // Aimed at the middle of the screen, so a message that is not modal lets even this touch
        // through.
        tap(Vec2(375, 667));
        EXPECT_EQ(touchesBeneath, c.beneath) << c.modal;
        // Shown without a time limit, so it is removed by hand. Otherwise the next case would find
        // two messages under the same tag.
        pop()->removeFromParent();
    }
}

// Samples the animation at the end of its spread and one frame later, twice over, to show that it
// repeats.
TEST_F(PanelsTest, LoadingOverlayFansItsCardsOutAndSnapsThemBack) {
    ProgressLayer::showLoadingLayer();
    engine::Node* overlay = scene->getChildByTag(18);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getLocalZOrder(), 11);
    // The first child is not a card and is left out; the four after it are.
    std::vector<engine::Node*> cards(overlay->getChildren().begin() + 1, overlay->getChildren().end());
    ASSERT_EQ(cards.size(), 4u);
    const float cw = cards[0]->getContentSize().width;
    ASSERT_GT(cw, 0);
    for (int cycle = 0; cycle < 2; ++cycle) {
        // At the end of the spread card i stands i quarters of a card width to the right: with a
        // width of 80 that is 375, 395, 415 and 435. At scale 0.5 a quarter is half of what is
        // seen of a card, so neighbours overlap by half.
        run(0.9f, 0.02f);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(cards[i]->getPositionX(), 375 + i * cw / 4, 0.01) << cycle << " card " << i;
            EXPECT_EQ(cards[i]->getScale(), 0.5f);
        }
        // One more step of 0.02 brings all the cards back to the start at once, with no movement
        // in between.
        run(0.02f, 0.02f);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(cards[i]->getPositionX(), 375, 0.01) << cycle << " card " << i;
    }
    tap(Vec2(10, 10));
    EXPECT_EQ(touchesBeneath, 0);
}

}  // namespace
