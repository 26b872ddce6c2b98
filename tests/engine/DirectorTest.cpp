/*
 * Checks what the director does around a frame: changing scenes, pausing, ending, passing on
 * backend input and working out which area to redraw. Scene changes and end() are requests that a
 * later stepFrame() carries out, so the tests look at the state both before and after that step.
 * Backends are locals of the tests while the director outlives them, so each test that sets one
 * takes it away again with setBackend(nullptr) before returning.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/DelayTime.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/LayerColor.h"
#include "engine/MoveBy.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/backend/NullBackend.h"
#include "support/RecordingBackend.h"

using namespace engine;

namespace {

// A scene that logs its life-cycle calls.
class LoggingScene : public Scene {
public:
    // The hooks use log_ without a null check, so it has to be set before the scene is run. The
    // log is borrowed and must outlive the scene's last hook.
    static LoggingScene* make(std::vector<std::string>* log, const std::string& name) {
        auto* scene = new LoggingScene();
        scene->init();
        scene->log_ = log;
        scene->setName(name);
        return autoreleased(scene);
    }
    void onEnter() override {
        Scene::onEnter();
        log_->push_back(getName() + ":enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        log_->push_back(getName() + ":entered");
    }
    // Logs before the base class leaves, the reverse of the enter hooks, which log after the base
    // class is done.
    void onExit() override {
        log_->push_back(getName() + ":exit");
        Scene::onExit();
    }

private:
    std::vector<std::string>* log_ = nullptr;
};

using DirectorTest = EngineFixture;

TEST_F(DirectorTest, ReplaceTakesEffectAtTheNextFrame) {
    std::vector<std::string> log;
    // Drops the fixture's own scene so that the logging scene is the first one to run.
    director->reset();
    director->runWithScene(LoggingScene::make(&log, "loading"));
    director->replaceScene(LoggingScene::make(&log, "table"));
    EXPECT_EQ(director->getRunningScene()->getName(), "loading");
    director->stepFrame(0.1f);
    EXPECT_EQ(director->getRunningScene()->getName(), "table");
    EXPECT_EQ(log, (std::vector<std::string>{"loading:enter", "loading:entered", "loading:exit",
                                             "table:enter", "table:entered"}));
    director->reset();  // while the log still exists
}

TEST_F(DirectorTest, PauseStopsTheClockAndEndClearsEverything) {
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(1, Vec2(10, 0)));
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 0.1f, "tick");

    director->pause();
    // Ten frames in which neither the timer nor the move may advance.
    run(1, 0.1f);
    EXPECT_EQ(ticks, 0);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(director->getTotalFrames(), 10u);  // frames still run
    director->resume();
    // Time starts from where it stopped: 0.5 s gives 0.5 / 0.1 = 5 ticks and half of the 10 units.
    // Had the paused second been counted, the move would be over.
    run(0.5f, 0.1f);
    EXPECT_EQ(ticks, 5);
    EXPECT_NEAR(node->getPositionX(), 5, 1e-3);

    auto* texture = new Texture2D(0, Size(4, 4), "");
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, 4, 4)), "f.png");
    texture->release();
    // Ending lets go of the scene and its children; this reference keeps the node readable for the
    // checks after it.
    node->retain();
    director->end();
    EXPECT_NE(director->getRunningScene(), nullptr);  // only at the end of the frame
    director->stepFrame(0.1f);
    EXPECT_TRUE(director->hasEnded());
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(node->isScheduled("tick"));
    EXPECT_EQ(SpriteFrameCache::getInstance()->findSpriteFrame("f.png"), nullptr);
    node->release();
}

TEST_F(DirectorTest, BackendInputReachesListenersAndQuitEnds) {
    RecordingBackend backend{engine::Size(100, 100)};
    director->setBackend(&backend);
    std::vector<std::string> seen;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        seen.push_back("began");
        // Returning true claims the touch, without which onTouchEnded would not be called for it.
        return true;
    };
    listener->onTouchEnded = [&](Touch*, Event*) { seen.push_back("ended"); };
    Node* node = Node::create();
    scene->addChild(node);
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    using Type = InputEvent::Type;
    backend.events = {{Type::TOUCH_BEGAN, 0, {5, 5}, KeyCode::NONE},
                      {Type::TOUCH_ENDED, 0, {5, 5}, KeyCode::NONE}};
    director->stepFrame(0.1f);
    EXPECT_EQ(seen, (std::vector<std::string>{"began", "ended"}));
    EXPECT_FALSE(director->hasEnded());
    backend.events = {{Type::QUIT, 0, {}, KeyCode::NONE}};
    director->stepFrame(0.1f);
    EXPECT_TRUE(director->hasEnded());
    director->reset();
    director->setBackend(nullptr);
}

TEST_F(DirectorTest, EachBackendIsToldTheDesignSizeOnce) {
    RecordingBackend first{engine::Size(100, 100)};
    RecordingBackend second{engine::Size(100, 100)};
    director->setBackend(&first);
    // Six frames at the default 1/60 s, yet the size may be recorded just once per backend.
    run(0.1f);
    director->setBackend(&second);
    run(0.1f);
    director->setBackend(nullptr);
    // The view takes the backends' 100 x 100 frame: 750 wide, then as high as the frame is square.
    const std::vector<Size> told{Size(750, 750)};
    EXPECT_EQ(first.designSizes, told);
    EXPECT_EQ(second.designSizes, told);
}

TEST_F(DirectorTest, AFrameIsDrawnOnlyWhereItChanged) {
    NullBackend backend(750, 1334);
    director->setBackend(&backend);
    LayerColor* back = LayerColor::create(Color4B(0, 90, 0, 255), 750, 1334);
    LayerColor* chip = LayerColor::create(Color4B(200, 0, 0, 255), 20, 20);
    chip->setPosition(100, 100);
    scene->addChild(back);
    scene->addChild(chip);
    run(0.1f);
    EXPECT_FALSE(backend.lastDamage().has_value()) << "the first frame is drawn whole";

    // The old and the new place of the chip, and two pixels (design units here) around them.
    chip->setPosition(200, 150);
    // Exactly one frame, so the damage compares two neighbouring pictures. The chip covered 100 to
    // 120 both ways and now covers 200 to 220 by 150 to 170; with the margin of 2 that is x 98 to
    // 222 and y 98 to 172, hence 124 x 74.
    run(1.0f / 60);
    ASSERT_TRUE(backend.lastDamage().has_value());
    EXPECT_EQ(*backend.lastDamage(), Rect(98, 98, 124, 74));
    EXPECT_EQ(director->getLastDamage(), Rect(98, 98, 124, 74));

    // A change that shows nothing new draws nothing: the frame's area is empty.
    chip->setPosition(210, 150);
    chip->setPosition(200, 150);
    run(1.0f / 60);
    // An empty area and no value are opposites here: a value of size 0 x 0 means nothing is
    // redrawn, no value means the whole frame is.
    ASSERT_TRUE(backend.lastDamage().has_value());
    EXPECT_EQ(backend.lastDamage()->size, Size(0, 0));
    EXPECT_EQ(director->getLastDamage(), Rect::ZERO);

    // Counted from here, so that the one frame run below must reach the backend exactly once.
    const int begun = backend.getFramesBegun();
    director->setDamageRegions(false);
    chip->setPosition(300, 150);
    run(1.0f / 60);
    EXPECT_EQ(backend.getFramesBegun(), begun + 1);
    EXPECT_FALSE(backend.lastDamage().has_value()) << "without damage regions every frame is whole";
    director->setBackend(nullptr);
}

}  // namespace
