/*
 * Checks in which order input reaches listeners and when it stops. Listeners built by logger write
 * their name and the phase into a shared log, tap sends a whole gesture through the director's
 * dispatcher, and a test compares the log with the expected sequence. Routing rests on the drawing
 * order or fixed priority, on whether a listener claims the touch when it begins, and on whether
 * it also swallows it. Further tests remove nodes during or between gestures and put a filter
 * ahead of the listeners.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Event.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Touch.h"

using namespace engine;

namespace {

class TouchTest : public EngineFixture {
protected:
    // A listener that logs "<name>:<phase>" and claims touches when `claims` is set.
    EventListenerTouchOneByOne* logger(const std::string& name, bool claims, bool swallows) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        // What this returns decides the rest of the gesture: after false the listener hears no
        // move or end. name and claims are copied because the callbacks run after logger has
        // returned; the log is reached through this.
        listener->onTouchBegan = [this, name, claims](Touch*, Event*) {
            log.push_back(name + ":began");
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ":moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ":ended"); };
        listener->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + ":cancelled"); };
        return listener;
    }
    // The node gets no size here, and touches reach its listener all the same. A higher z is drawn
    // further in front.
    Node* addNode(int z) {
        Node* node = Node::create();
        scene->addChild(node, z);
        return node;
    }
    void tap(int id = 0) {
        EventDispatcher* dispatcher = director->getEventDispatcher();
        dispatcher->dispatchTouch(InputEvent::Type::TOUCH_BEGAN, id, Vec2(10, 10));
        dispatcher->dispatchTouch(InputEvent::Type::TOUCH_MOVED, id, Vec2(12, 10));
        dispatcher->dispatchTouch(InputEvent::Type::TOUCH_ENDED, id, Vec2(12, 10));
    }

    std::vector<std::string> log;
};

struct RoutingCase {
    const char* name;
    bool frontClaims, frontSwallows, backClaims;
    // The whole log in order. When two listeners claim, the phases interleave: each event goes
    // through front and back before the next one is sent.
    std::vector<std::string> expected;
};

class TouchRouting : public TouchTest, public ::testing::WithParamInterface<RoutingCase> {};

// Swallowing counts only together with a claim: in frontDeclines the front listener has it set,
// yet the touch goes on to back.
TEST_P(TouchRouting, FrontMostFirstThenByClaimAndSwallow) {
    const RoutingCase& c = GetParam();
    EventDispatcher* dispatcher = director->getEventDispatcher();
    Node* back = addNode(0);
    Node* front = addNode(1);
    // Registered back to front on purpose: the drawing order decides, not the order of adding.
    dispatcher->addEventListenerWithSceneGraphPriority(logger("front", c.frontClaims, c.frontSwallows),
                                                       front);
    dispatcher->addEventListenerWithSceneGraphPriority(logger("back", c.backClaims, false), back);
    tap();
    EXPECT_EQ(log, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TouchRouting,
    ::testing::Values(
        RoutingCase{"frontSwallows", true, true, true, {"front:began", "front:moved", "front:ended"}},
        RoutingCase{"frontClaimsWithoutSwallowing",
                    true,
                    false,
                    true,
                    {"front:began", "back:began", "front:moved", "back:moved", "front:ended", "back:ended"}},
        RoutingCase{
            "frontDeclines", false, true, true, {"front:began", "back:began", "back:moved", "back:ended"}},
        RoutingCase{"nobodyClaims", false, false, false, {"front:began", "back:began"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchTest, FixedPrioritiesFrameTheSceneGraph) {
    EventDispatcher* dispatcher = director->getEventDispatcher();
    // Fixed priorities run from low to high, negative ones before the scene's nodes and positive
    // ones after: -10, -5, node, 5. The listeners are added out of that order, so the result shows
    // the sorting.
    dispatcher->addEventListenerWithFixedPriority(logger("late", false, false), 5);
    dispatcher->addEventListenerWithSceneGraphPriority(logger("node", false, false), addNode(0));
    dispatcher->addEventListenerWithFixedPriority(logger("early", false, false), -5);
    dispatcher->addEventListenerWithFixedPriority(logger("earliest", false, false), -10);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"earliest:began", "early:began", "node:began", "late:began"}));
}

TEST_F(TouchTest, ListenerFollowsItsNodesLife) {
    EventDispatcher* dispatcher = director->getEventDispatcher();
    Node* panel = addNode(0);
    // The scene's reference goes when the panel is taken off, so the test holds its own until the
    // last line.
    panel->retain();
    dispatcher->addEventListenerWithSceneGraphPriority(logger("panel", true, true), panel);

    // Off the scene (without clean-up) it hears nothing; back on, it does again.
    panel->removeFromParentAndCleanup(false);
    tap();
    EXPECT_TRUE(log.empty());
    scene->addChild(panel);
    tap();
    EXPECT_EQ(log.size(), 3u);

    // A claimed touch whose node is cleaned up mid-gesture ends silently.
    log.clear();
    dispatcher->dispatchTouch(InputEvent::Type::TOUCH_BEGAN, 1, Vec2(1, 1));
    panel->removeFromParentAndCleanup(true);
    // Clean-up took the listener away with the node, so neither an end nor a cancel is logged for
    // the claimed touch.
    dispatcher->dispatchTouch(InputEvent::Type::TOUCH_ENDED, 1, Vec2(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"panel:began"}));
    panel->release();
}

TEST_F(TouchTest, HandlerMayRemoveItsOwnNode) {
    EventDispatcher* dispatcher = director->getEventDispatcher();
    Node* dialog = addNode(1);
    auto* listener = logger("dialog", true, true);
    // Replaces the callback set by logger, so the node, and its listener with it, goes away while
    // the dispatcher is still delivering this very event.
    listener->onTouchEnded = [&](Touch*, Event* event) {
        log.push_back(event->getCurrentTarget() == dialog ? "closing" : "?");
        dialog->removeFromParent();
    };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, dialog);
    dispatcher->addEventListenerWithSceneGraphPriority(logger("table", true, true), addNode(0));
    // The first tap is swallowed by the dialog to its end, so table hears nothing of it; the
    // second finds the dialog gone.
    tap();
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"dialog:began", "dialog:moved", "closing", "table:began",
                                             "table:moved", "table:ended"}));
}

TEST_F(TouchTest, KeyboardListenersHearBackAndMenu) {
    EventDispatcher* dispatcher = director->getEventDispatcher();
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](KeyCode key, Event*) { log.push_back(key == KeyCode::BACK ? "back" : "menu"); };
    Node* layer = addNode(0);
    dispatcher->addEventListenerWithSceneGraphPriority(keys, layer);
    dispatcher->dispatchKey(KeyCode::BACK, true);
    dispatcher->dispatchKey(KeyCode::BACK, false);
    dispatcher->dispatchKey(KeyCode::MENU, false);
    layer->removeFromParent();
    dispatcher->dispatchKey(KeyCode::BACK, false);
    EXPECT_EQ(log, (std::vector<std::string>{"back", "menu"}));
}

TEST_F(TouchTest, InputFilterSeesEachEventAndHoldsBackWhatItRefuses) {
    EventDispatcher* dispatcher = director->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(logger("table", true, true), addNode(0));
    bool pass = false;
    int seen = 0;
    // The comma counts the event and then returns pass, where false holds the event back. The
    // filter refers to locals of this test; the reset below removes it before they go.
    dispatcher->setInputFilter([&](const InputEvent&) { return ++seen, pass; });
    InputEvent event;
    event.type = InputEvent::Type::TOUCH_BEGAN;
    event.location = Vec2(10, 10);
    dispatcher->dispatchInput(event);  // held back
    pass = true;
    dispatcher->dispatchInput(event);
    event.type = InputEvent::Type::TOUCH_ENDED;
    dispatcher->dispatchInput(event);
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"table:began", "table:ended"}));
    // A reset director lets everything through again.
    director->reset();
    seen = 0;
    dispatcher->dispatchInput(event);
    EXPECT_EQ(seen, 0);
}

}  // namespace
