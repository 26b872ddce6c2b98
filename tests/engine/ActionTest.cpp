/*
 * Checks how actions change nodes over time, driving the shared director frame by frame and then
 * reading position, visibility, opacity or callback counts. The tests put nodes under the
 * fixture's scene, start actions on them and move time with run() or a single stepFrame(). Several
 * use one step far longer than the actions, since time left over from one action must flow into
 * the next. Others remove nodes or stop actions from inside a running step. The callbacks capture
 * test locals by reference, so no frame may run once the test body has returned.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/ActionManager.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/CallFunc.h"
#include "engine/CallFuncN.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/Hide.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/RemoveSelf.h"
#include "engine/Repeat.h"
#include "engine/RepeatForever.h"
#include "engine/RotateTo.h"
#include "engine/ScaleTo.h"
#include "engine/Scheduler.h"
#include "engine/Sequence.h"
#include "engine/Show.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"

using namespace engine;

namespace {

// The deal of a flop card: hidden at the first slot, shown after 0.7 s, moved 0.8 s later.
struct DealCase {
    const char* name;
    float step;  // frame length
    float at;    // seconds run
    bool visible;
    float x;
};

// EngineFixture already derives from testing::Test, so only WithParamInterface is added;
// TestWithParam would bring in a second Test base.
class DealTiming : public EngineFixture, public ::testing::WithParamInterface<DealCase> {};

TEST_P(DealTiming, CardShowsAndMovesOnTime) {
    const DealCase& c = GetParam();
    Node* card = Node::create();
    card->setVisible(false);
    scene->addChild(card);
    // The card shows at 0.7 s, sets off at 0.7 + 0.8 = 1.5 s and lands at 1.5 + 0.3 = 1.8 s; Show
    // takes no time of its own.
    card->runAction(Sequence::create(DelayTime::create(0.7f), Show::create(), DelayTime::create(0.8f),
                                     MoveTo::create(0.3f, Vec2(30, 0))));
    // run() compares the middle of the next frame with the time asked for, so small rounding
    // errors neither add nor lose a frame: 0.7 s at 0.1 s gives seven frames.
    run(c.at, c.step);
    EXPECT_EQ(card->isVisible(), c.visible);
    EXPECT_NEAR(card->getPositionX(), c.x, 1e-3);
}

// Half way is 1.65 s: 0.15 s into the 0.3 s move, so x = 30 * 0.15 / 0.3 = 15. The oneLargeStep
// rows must match what many small frames give, which fails if a step's surplus time is dropped
// when an action ends.
INSTANTIATE_TEST_SUITE_P(Steps, DealTiming,
                         ::testing::Values(DealCase{"beforeShow", 0.1f, 0.6f, false, 0},
                                           DealCase{"shownAtExactly07", 0.1f, 0.7f, true, 0},
                                           DealCase{"stillWaiting", 0.05f, 1.5f, true, 0},
                                           DealCase{"halfWay", 0.05f, 1.65f, true, 15},
                                           DealCase{"landed", 0.1f, 1.8f, true, 30},
                                           DealCase{"oneLargeStepHalfWay", 1.65f, 1.65f, true, 15},
                                           DealCase{"oneLargeStepPastTheEnd", 5, 5, true, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

using ActionTest = EngineFixture;

TEST_F(ActionTest, LargeStepRunsEveryCallbackInOrder) {
    Node* node = Node::create();
    scene->addChild(node);
    std::vector<std::string> calls;
    auto mark = [&](const char* name) { return CallFunc::create([&calls, name] { calls.push_back(name); }); };
    // The spawn lasts as long as its longer part, so "c" has to wait 0.4 s although the move is
    // over after 0.2 s.
    node->runAction(
        Sequence::create(mark("a"), DelayTime::create(0.5f), mark("b"),
                         Spawn::create(MoveBy::create(0.2f, Vec2(10, 0)), DelayTime::create(0.4f)), mark("c"),
                         CallFuncN::create([&](Node* n) { calls.push_back(n == node ? "node" : "other"); })));
    director->stepFrame(10);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "node"}));
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, OneLongStepKeepsTimeOrderAcrossNodesAndTimers) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* late = Node::create();
    for (Node* n : {a, b, late}) scene->addChild(n);
    std::vector<std::string> calls;
    auto at = [&](const char* name) {
        // Inside the long step the scheduler's time has to read the moment the event was due, such
        // as 0.30, and not the end of the step at 1.00.
        char text[32];
        std::snprintf(text, sizeof text, "%s@%.2f", name, director->getScheduler()->getTime());
        calls.push_back(text);
    };
    a->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] {
                                      at("a");
                                      late->runAction(MoveBy::create(1, Vec2(10, 0)));
                                  })));
    b->runAction(Sequence::create(DelayTime::create(0.3f), CallFunc::create([&] { at("b"); })));
    // Due between the two actions, at 0.4 s: handling actions and timers in separate passes would
    // put it out of order.
    a->scheduleOnce([&](float) { at("timer"); }, 0.4f, "timer");
    director->stepFrame(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"b@0.30", "timer@0.40", "a@0.50"}));
    // Started at 0.5 s from inside an action, it has run for the half second left.
    EXPECT_NEAR(late->getPositionX(), 5, 1e-3);
}

TEST_F(ActionTest, IntervalActionsReachTheirEnds) {
    Node* node = Node::create();
    scene->addChild(node);
    node->setOpacity(0);
    node->runAction(Spawn::create(ScaleTo::create(0.1f, 1.5f, 0.5f), FadeIn::create(0.1f),
                                  RotateTo::create(0.4f, 0, 180), MoveBy::create(0.2f, Vec2(-5, 5))));
    // Half of the 0.1 s scale and fade: the x scale is 1 + (1.5 - 1) / 2 = 1.25, and the opacity
    // 255 / 2 = 127.5 is rounded up to 128.
    run(0.05f, 0.05f);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.25f);
    EXPECT_EQ(node->getOpacity(), 128);
    // The short parts must hold their end values while the 0.4 s rotation is still going.
    run(1, 0.1f);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 0.5f);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_FLOAT_EQ(node->getRotationSkewX(), 0);
    EXPECT_FLOAT_EQ(node->getRotationSkewY(), 180);
    EXPECT_EQ(node->getPosition(), Vec2(-5, 5));
    node->runAction(FadeOut::create(0.2f));
    run(0.2f, 0.1f);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ActionTest, RepeatForeverKeepsGoingAndRepeatStops) {
    Node* spinner = Node::create();
    Node* blinker = Node::create();
    scene->addChild(spinner);
    scene->addChild(blinker);
    int turns = 0, blinks = 0;
    spinner->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(0.25f, Vec2(1, 0)), CallFunc::create([&] { ++turns; }))));
    blinker->runAction(
        Repeat::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++blinks; })), 3));
    // 1.1 s holds 1.1 / 0.25 = 4.4 rounds: four finished turns and x = 4.4. A round does not
    // always end on a 0.1 s frame boundary, so its surplus time must go to the next round or the
    // count would fall behind.
    run(1.1f, 0.1f);
    EXPECT_EQ(turns, 4);
    EXPECT_NEAR(spinner->getPositionX(), 4.4f, 1e-3);
    EXPECT_EQ(blinks, 3);
    EXPECT_EQ(spinner->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(blinker->getNumberOfRunningActions(), 0u);
    // One step catches up on the rounds inside it: 11.1 s in all / 0.25 = 44.4, so 44 turns.
    director->stepFrame(10);
    EXPECT_EQ(turns, 44);
}

TEST_F(ActionTest, CleanupStopsActionsButPlainRemovalKeepsThem) {
    Node* kept = Node::create();
    Node* cleaned = Node::create();
    scene->addChild(kept);
    scene->addChild(cleaned);
    kept->runAction(MoveTo::create(1, Vec2(100, 0)));
    cleaned->runAction(MoveTo::create(1, Vec2(100, 0)));
    run(0.5f, 0.1f);
    // Removal gives up the parent's reference, so the test holds its own to read the nodes
    // afterwards.
    kept->retain();
    cleaned->retain();
    kept->removeFromParentAndCleanup(false);
    cleaned->removeFromParentAndCleanup(true);
    EXPECT_EQ(kept->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(cleaned->getNumberOfRunningActions(), 0u);
    run(1, 0.1f);
    EXPECT_NEAR(kept->getPositionX(), 50, 1e-3);  // paused while off the scene
    // Back in the scene the move goes on with the half second it had left, from 50 to 100.
    scene->addChild(kept);
    run(1, 0.1f);
    EXPECT_NEAR(kept->getPositionX(), 100, 1e-3);
    EXPECT_NEAR(cleaned->getPositionX(), 50, 1e-3);
    kept->release();
    cleaned->release();
}

TEST_F(ActionTest, RemoveSelfAndStoppingFromInsideAreSafe) {
    Node* chip = Node::create();
    scene->addChild(chip);
    int after = 0;
    chip->runAction(
        Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create([&] { ++after; })));
    Node* other = Node::create();
    scene->addChild(other);
    // Stops its own sequence while that sequence is being executed; the next callback is due at
    // the same instant and must still be skipped.
    other->runAction(Sequence::create(CallFuncN::create([](Node* n) { n->stopAllActions(); }),
                                      CallFunc::create([&] { ++after; })));
    run(0.5f, 0.1f);
    EXPECT_EQ(scene->getChildrenCount(), 1u);  // the chip is gone
    EXPECT_EQ(after, 0);
}

TEST_F(ActionTest, StoppingByTagStopsEveryTaggedActionAndNoOther) {
    Node* layer = Node::create();
    scene->addChild(layer);
    int fired = 0;
    // runAction() returns the action, which is how the tag gets onto it. The tagged actions would
    // add 10 each and the untagged one adds 1, so the sum tells which of them ran.
    for (int i = 0; i < 3; ++i)
        layer->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { fired += 10; })))
            ->setTag(7);
    layer->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++fired; })));
    layer->stopAllActionsByTag(7);
    EXPECT_EQ(layer->getNumberOfRunningActions(), 1u);
    run(0.5f, 0.1f);
    EXPECT_EQ(fired, 1);
}

TEST_F(ActionTest, ANodeStoppedInsideAStepAndMadeAgainStartsClean) {
    // Nodes come and go while the manager walks its targets: each keeps only its own actions.
    int landed = 0;
    Node* first = Node::create();
    scene->addChild(first);
    // Removes the node whose sequence is running and starts an action on a new one, both in the
    // middle of the manager's step. The 100 further down would give away a sequence that went on
    // after its node was removed.
    first->runAction(Sequence::create(DelayTime::create(0.1f), CallFuncN::create([&](Node* n) {
                                          n->removeFromParent();
                                          Node* next = Node::create();
                                          scene->addChild(next);
                                          next->runAction(Sequence::create(
                                              DelayTime::create(0.1f), CallFunc::create([&] { ++landed; })));
                                      }),
                                      CallFunc::create([&] { landed += 100; })));
    // Stops after the removal at 0.1 s but before the new node's delay is over, so the one action
    // counted is the new node's.
    run(0.15f, 0.1f);
    EXPECT_EQ(director->getActionManager()->getNumberOfRunningActions(), 1u);
    run(0.2f, 0.1f);
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(director->getActionManager()->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, AnimateShowsEachFrameForItsDelay) {
    auto* texture = new Texture2D(0, Size(30, 10), "");
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < 3; ++i) frames.push_back(SpriteFrame::create(texture, Rect(10.0f * i, 0, 10, 10)));
    texture->release();
    Sprite* sprite = Sprite::create();
    scene->addChild(sprite);
    sprite->runAction(Sequence::create(Animate::create(Animation::create(frames, 0.2f)), Hide::create()));
    struct Expect {
        float runFor;
        int frame;
    };
    // The run times add up, so the checks fall at 0.1, 0.3 and 0.5 s, the middle of each 0.2 s
    // picture, where rounding cannot tip them into a neighbour.
    for (Expect e : {Expect{0.1f, 0}, Expect{0.2f, 1}, Expect{0.2f, 2}}) {
        run(e.runFor, 0.1f);
        EXPECT_EQ(sprite->getSpriteFrame(), frames[e.frame]);
        EXPECT_TRUE(sprite->isVisible());
    }
    run(0.1f, 0.1f);
    EXPECT_EQ(sprite->getSpriteFrame(), frames[2]);
    EXPECT_FALSE(sprite->isVisible());

    // An animation without frames ends at once.
    Sprite* empty = Sprite::create();
    empty->retain();
    scene->addChild(empty);
    empty->runAction(Sequence::create(Animate::create(Animation::create({}, 0.2f)), RemoveSelf::create()));
    // Far shorter than the 0.2 s frame delay, so RemoveSelf is reached only if the empty animation
    // uses up no time.
    director->stepFrame(0.01f);
    EXPECT_EQ(empty->getParent(), nullptr);
    empty->release();
}

}  // namespace
