/*
 * Checks that the director draws a frame only when something visible has changed, and that its
 * idle time tells how long the caller may sleep. The fixture builds a scene of common nodes and
 * steps it once, so that each test starts with nothing left to draw. Tests then make a change,
 * start an action or timer, load a texture or send a touch, and count the frames drawn by the
 * following steps. An idle time of 0 means that steps are needed at once, and infinity that
 * nothing is pending.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "WidgetTest.h"
#include "engine/CallFunc.h"
#include "engine/ClippingNode.h"
#include "engine/DelayTime.h"
#include "engine/DrawNode.h"
#include "engine/FadeTo.h"
#include "engine/Label.h"
#include "engine/LabelAtlas.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/MoveTo.h"
#include "engine/ProgressTimer.h"
#include "engine/RotateTo.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

// One kind of change to a still scene: what it does, and whether the frame must show it.
struct Change {
    const char* name;
    std::function<void()> apply;
    // The count is taken over several steps, so 1 also means that the change does not keep on
    // asking for frames.
    int frames;  // frames drawn for it: 1, or 0 for a change nobody can see
};

}  // namespace

/// A still scene of the usual nodes: a sprite with a child, a label, a digit label, a ring, a
/// polygon in a clip, a hidden sprite and one that is not on the scene.
class RedrawTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        makeFrame("other.png", 20, 20);
        makePicture("digits.png", 180, 26);
        sprite_ = makeSprite(40, 30);
        child_ = makeSprite(10, 10);
        sprite_->addChild(child_);
        label_ = Label::createWithTTF("9s", "arial", 20);
        atlas_ = LabelAtlas::create("100", "digits.png", 18, 26, '0');
        ring_ = ProgressTimer::create(makeSprite(50, 50));
        polygon_ = DrawNode::create();
        clip_ = ClippingNode::create(DrawNode::create());
        clip_->addChild(polygon_);
        hidden_ = makeSprite(10, 10);
        hidden_->setVisible(false);
        for (Node* node : std::vector<Node*>{sprite_, label_, atlas_, ring_, clip_, hidden_})
            scene_->addChild(node);
        offScene_ = makeSprite(10, 10);
        // No parent holds this node, so the fixture keeps its own reference until TearDown.
        offScene_->retain();
        // Uses up the frame that building the scene asks for. Without it every count in the tests
        // would be one too high.
        director()->stepFrame(kFrame);
        ASSERT_FALSE(director()->needsRedraw());
    }
    void TearDown() override {
        // Released before the base class takes the engine down, and once for each SetUp, as the
        // loops below call the pair repeatedly.
        offScene_->release();
        WidgetTest::TearDown();
    }

    /// Frames drawn by `steps` steps of one frame each.
    int framesDrawn(int steps) {
        int drawn = 0;
        // stepFrame() returns whether it drew, so a step that only moves the clock adds 0.
        for (int i = 0; i < steps; ++i) drawn += director()->stepFrame(kFrame) ? 1 : 0;
        return drawn;
    }

    Sprite* sprite_ = nullptr;
    Sprite* child_ = nullptr;
    Label* label_ = nullptr;
    LabelAtlas* atlas_ = nullptr;
    ProgressTimer* ring_ = nullptr;
    DrawNode* polygon_ = nullptr;
    ClippingNode* clip_ = nullptr;
    Sprite* hidden_ = nullptr;
    Sprite* offScene_ = nullptr;
};

TEST_F(RedrawTest, AStillSceneDrawsNoFrameAndMayWaitForever) {
    EXPECT_EQ(framesDrawn(120), 0);
    EXPECT_TRUE(std::isinf(director()->getIdleTime()));
    // A stopped clock changes nothing either.
    director()->pause();
    EXPECT_EQ(framesDrawn(10), 0);
}

TEST_F(RedrawTest, EachKindOfChangeDrawsExactlyOneFrame) {
    const Vec2 square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // The lambdas reach the nodes through this and read the members when they run. That is why
    // they still work after the loop has rebuilt the scene and replaced every pointer.
    const std::vector<Change> changes = {
        {"position", [&] { sprite_->setPosition(5, 6); }, 1},
        {"anchor", [&] { sprite_->setAnchorPoint(Vec2(0, 0)); }, 1},
        {"content size", [&] { sprite_->setContentSize(Size(5, 5)); }, 1},
        {"scale", [&] { sprite_->setScale(2); }, 1},
        {"rotation", [&] { sprite_->setRotation(30); }, 1},
        {"skew", [&] { sprite_->setRotationSkewY(180); }, 1},
        {"hide", [&] { sprite_->setVisible(false); }, 1},
        {"show", [&] { hidden_->setVisible(true); }, 1},
        {"opacity", [&] { sprite_->setOpacity(100); }, 1},
        {"colour", [&] { sprite_->setColor(Color3B(255, 0, 0)); }, 1},
        {"z-order", [&] { sprite_->setLocalZOrder(3); }, 1},
        {"a child's position", [&] { child_->setPosition(1, 1); }, 1},
        {"child added", [&] { scene_->addChild(makeSprite(5, 5)); }, 1},
        {"child removed", [&] { child_->removeFromParent(); }, 1},
        {"sprite frame", [&] { sprite_->setSpriteFrame("other.png"); }, 1},
        {"mirrored", [&] { sprite_->setFlippedX(true); }, 1},
        {"label text", [&] { label_->setString("8s"); }, 1},
        {"label colour", [&] { label_->setTextColor(Color4B(255, 0, 0, 255)); }, 1},
        {"digits", [&] { atlas_->setString("250"); }, 1},
        {"ring", [&] { ring_->setPercentage(40); }, 1},
        {"polygon", [&] { polygon_->drawPolygon(square, 4, Color4B::WHITE, 0, Color4B::WHITE); }, 1},
        {"stencil", [&] { clip_->setStencil(DrawNode::create()); }, 1},
        {"clear colour", [&] { director()->setClearColor(Color4B(0, 0, 90, 255)); }, 1},
        {"scene replaced", [&] { director()->replaceScene(Scene::create()); }, 1},
        {"asked for", [&] { director()->requestRedraw(); }, 1},
        {"the same position again", [&] { sprite_->setPosition(sprite_->getPosition()); }, 0},
        {"the same text again", [&] { label_->setString("9s"); }, 0},
        {"a hidden node moved", [&] { hidden_->setPosition(50, 50); }, 0},
        {"a hidden node's child moved",
         [&] {
             // The new child hangs below a hidden node, so neither adding nor moving it can alter
             // the picture.
             hidden_->addChild(makeSprite(4, 4));
             hidden_->getChildren().back()->setPosition(9, 9);
         },
         0},
        {"a node off the scene moved", [&] { offScene_->setPosition(50, 50); }, 0},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // Gives each change a fresh still scene; otherwise a removed child or a replaced scene
        // would spoil the later cases. Tearing down first pairs with the SetUp the test framework
        // has already run, and its final TearDown pairs with the last one here.
        TearDown();
        SetUp();
        change.apply();
        // The first of the five steps may draw; the other four must find the scene still again.
        EXPECT_EQ(framesDrawn(5), change.frames);
    }
}

TEST_F(RedrawTest, ARunningActionDrawsEveryFrameUntilItEnds) {
    const struct {
        const char* name;
        // A factory and not a ready action, so that each action is made after the scene has been
        // rebuilt.
        std::function<Action*()> make;
    } actions[] = {
        {"move", [] { return MoveTo::create(0.5f, Vec2(300, 300)); }},
        {"turn", [] { return RotateTo::create(0.5f, 90); }},
        {"scale", [] { return ScaleTo::create(0.5f, 2); }},
        {"fade", [] { return FadeTo::create(0.5f, 0); }},
    };
    for (const auto& action : actions) {
        SCOPED_TRACE(action.name);
        TearDown();
        SetUp();
        sprite_->runAction(action.make());
        EXPECT_EQ(director()->getIdleTime(), 0);
        // 0.5 s at 60 steps a second is 30 steps. Each of them moves the sprite's state and draws,
        // the last one included, and the next 30 draw nothing.
        EXPECT_EQ(framesDrawn(30), 30);
        EXPECT_EQ(framesDrawn(30), 0);
        EXPECT_TRUE(std::isinf(director()->getIdleTime()));
    }
}

TEST_F(RedrawTest, AWaitStepsTheClockWithoutDrawingThenItsEffectDrawsOnce) {
    sprite_->runAction(
        Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] { label_->setString("done"); })));
    EXPECT_EQ(director()->getIdleTime(), 0);  // the wait needs steps to end on time
    // 29 steps make about 0.483 s, just short of the wait's end.
    EXPECT_EQ(framesDrawn(29), 0);
    // Two steps cover the 0.5 s mark even if the rounded sum falls slightly short at step 30. Only
    // the step that runs the callback draws.
    EXPECT_EQ(framesDrawn(2), 1);
    EXPECT_EQ(label_->getString(), "done");
}

TEST_F(RedrawTest, ATimerTellsTheIdleTimeAndDrawsWhatItChanges) {
    int ticks = 0;
    label_->schedule([&](float) { label_->setString(std::to_string(++ticks) + "s"); }, 0.1f, "countdown");
    EXPECT_NEAR(director()->getIdleTime(), 0.1, 1e-6);
    // Half the interval passes without a tick: nothing is drawn, and the idle time shrinks to the
    // remaining 0.05 s.
    EXPECT_FALSE(director()->stepFrame(0.05f));
    EXPECT_NEAR(director()->getIdleTime(), 0.05, 1e-6);
    // A long sleep ends in one step: every tick in it happens, one frame shows the last.
    EXPECT_TRUE(director()->stepFrame(0.95f));
    EXPECT_EQ(label_->getString(), "10s");
    EXPECT_NEAR(director()->getIdleTime(), 0.1, 1e-6);
}

TEST_F(RedrawTest, ATextureArrivingDrawsOneFrame) {
    makePicture("late.png", 30, 30);
    director()->getTextureCache()->addImageAsync(
        "late.png", [this](Texture2D* texture) { sprite_->setTexture(texture); });
    EXPECT_EQ(director()->getIdleTime(), 0);  // steps go on until it is delivered
    // Waiting here keeps the frame count independent of how long the load takes. The callback then
    // changes the sprite's texture, which accounts for the one frame.
    director()->getTextureCache()->waitForAsyncLoads();
    EXPECT_EQ(framesDrawn(5), 1);
    EXPECT_TRUE(std::isinf(director()->getIdleTime()));
}

TEST_F(RedrawTest, InputDrawsOnlyWhenAWidgetChanges) {
    makeFrame("up.png", 40, 30);
    makeFrame("down.png", 40, 30);
    auto* button = MenuItemImage::create("up.png", "down.png", [](MenuItem*) {});
    button->setPosition(100, 100);
    scene_->addChild(Menu::createWithItems({button}));
    // Draws the newly added menu, so that the counts below come from touches alone.
    director()->stepFrame(kFrame);

    touch(Phase::TOUCH_BEGAN, 600, 600);  // nothing there
    EXPECT_EQ(framesDrawn(3), 0);
    touch(Phase::TOUCH_ENDED, 600, 600);
    touch(Phase::TOUCH_BEGAN, 100, 100);  // the button shows its pressed picture
    EXPECT_EQ(framesDrawn(3), 1);
    touch(Phase::TOUCH_ENDED, 100, 100);
    // Letting go brings the normal picture back, which is a visible change of its own and costs
    // one more frame.
    EXPECT_EQ(framesDrawn(3), 1);
}
