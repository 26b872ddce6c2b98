/*
 * Tests the node tree without stepping any frames: transforms, drawing order, lookup and removal,
 * visibility, and inherited opacity and colour. Trees are built under the fixture's scene where
 * running state, ancestors or drawing matter, and left loose where the node's own numbers are
 * enough. Expected positions follow from the parent's position, rotation, scale and anchor, with y
 * pointing up. Drawing order is observed through Probe nodes, which write their names to a log
 * when the scene is visited.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Renderer.h"

using namespace engine;

namespace {
// The expected point is where the child's own origin lands in the world, given the parent's
// settings. The child has no rotation or scale of its own.
struct TransformCase {
    const char* name;
    Vec2 parentPosition;
    float parentRotation;
    float parentScale;
    Vec2 parentAnchor;
    Size parentSize;
    Vec2 childPosition;
    Vec2 expectedWorld;
};

class NodeTransforms : public EngineFixture, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(NodeTransforms, ChildLandsInWorldSpace) {
    const TransformCase& c = GetParam();
    Node* parent = Node::create();
    parent->setContentSize(c.parentSize);
    parent->setAnchorPoint(c.parentAnchor);
    parent->setPosition(c.parentPosition);
    parent->setRotation(c.parentRotation);
    parent->setScale(c.parentScale);
    Node* child = Node::create();
    child->setPosition(c.childPosition);
    parent->addChild(child);
    scene->addChild(parent);

    Vec2 world = child->convertToWorldSpace(Vec2::ZERO);
    EXPECT_NEAR(world.x, c.expectedWorld.x, 1e-3);
    EXPECT_NEAR(world.y, c.expectedWorld.y, 1e-3);
    // Going back through the inverse must return the origin, which catches a forward and an
    // inverse transform that disagree.
    Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 0, 1e-3);
    EXPECT_NEAR(back.y, 0, 1e-3);
}

// A child's offset is measured from the parent's anchor point, then scaled, rotated and added to
// the parent's position. For "scaled" the anchor point is (20, 10), so (40, 20) is off by (20,
// 10), doubled to (40, 20), and lands at (140, 120). In "rotatedScaledAnchored" the child sits
// exactly on the anchor point, so neither rotation nor scale can move it from (200, 200).
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeTransforms,
    ::testing::Values(
        TransformCase{"plain", {100, 50}, 0, 1, {0, 0}, {0, 0}, {10, 20}, {110, 70}},
        TransformCase{"centreAnchor", {100, 100}, 0, 1, {0.5f, 0.5f}, {40, 20}, {0, 0}, {80, 90}},
        TransformCase{"scaled", {100, 100}, 0, 2, {0.5f, 0.5f}, {40, 20}, {40, 20}, {140, 120}},
        // Rotation is clockwise: the parent's x axis points down after 90 degrees.
        TransformCase{"rotated90", {100, 100}, 90, 1, {0, 0}, {0, 0}, {10, 0}, {100, 90}},
        TransformCase{
            "rotatedScaledAnchored", {200, 200}, 90, 2, {0.5f, 0.5f}, {40, 20}, {20, 10}, {200, 200}},
        TransformCase{"rotated180", {0, 0}, 180, 0.5f, {0, 0}, {0, 0}, {10, 10}, {-5, -5}}),
    [](const auto& info) { return std::string(info.param.name); });

using NodeTest = EngineFixture;

// Records the order in which nodes draw.
class Probe : public Node {
public:
    // The log must be set before the first visit, as draw() uses it unchecked, and it must outlive
    // every visit.
    static Probe* make(std::vector<std::string>* log, const std::string& name) {
        auto* probe = new Probe();
        probe->log_ = log;
        probe->setName(name);
        return autoreleased(probe);
    }
    void draw(Renderer&, const AffineTransform&) override { log_->push_back(getName()); }

private:
    std::vector<std::string>* log_ = nullptr;
};

// Children below zero draw before their parent, the others after it, and equal z-orders keep the
// order in which they were added. The names carry the z-order, so "b-1" is a child at -1.
TEST_F(NodeTest, DrawsByZOrderThenArrival) {
    std::vector<std::string> drawn;
    Probe* root = Probe::make(&drawn, "root");
    root->addChild(Probe::make(&drawn, "a0"), 0);
    root->addChild(Probe::make(&drawn, "b-1"), -1);
    root->addChild(Probe::make(&drawn, "c1"), 1);
    root->addChild(Probe::make(&drawn, "d0"), 0);
    root->addChild(Probe::make(&drawn, "e-1"), -1);
    scene->addChild(root);
    // Probe's draw() ignores the renderer, so one built on a null pointer is enough.
    Renderer renderer(nullptr);
    scene->visit(renderer, AffineTransform::IDENTITY);
    EXPECT_EQ(drawn, (std::vector<std::string>{"b-1", "e-1", "root", "a0", "d0", "c1"}));

    // Reordering to the same z-order moves a node after its equals.
    drawn.clear();
    // The z-order value stays 0, but "a0" now counts as the latest arrival and draws after "d0".
    // The hidden "b-1" drops out of the log altogether.
    root->reorderChild(root->getChildByName("a0"), 0);
    root->getChildByName("b-1")->setVisible(false);
    scene->visit(renderer, AffineTransform::IDENTITY);
    EXPECT_EQ(drawn, (std::vector<std::string>{"e-1", "root", "d0", "a0", "c1"}));
}

TEST_F(NodeTest, ChildLookupAndRemoval) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child, 3, 42);
    scene->addChild(parent);
    EXPECT_EQ(parent->getChildByTag(42), child);
    EXPECT_EQ(child->getLocalZOrder(), 3);
    EXPECT_TRUE(child->isRunning());
    EXPECT_EQ(child->getScene(), scene);

    // Keeps the child alive past its removal. The count is compared with the value just before, so
    // the check is that the parent gives up exactly one reference, however many others exist.
    child->retain();
    unsigned held = child->referenceCount();
    child->removeFromParent();
    EXPECT_EQ(parent->getChildByTag(42), nullptr);
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(child->referenceCount(), held - 1);
    child->release();

    parent->addChild(Node::create());
    parent->addChild(Node::create());
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTest, VisibleInTreeOnlyWhenEveryAncestorIsVisible) {
    Node* grandparent = Node::create();
    Node* parent = Node::create();
    Node* child = Node::create();
    grandparent->addChild(parent);
    parent->addChild(child);
    scene->addChild(grandparent);
    // Hides one node at a time from the child up to the scene itself; the null row is the baseline
    // with nothing hidden.
    const struct {
        Node* hidden;
        bool expected;
    } cases[] = {{nullptr, true}, {child, false}, {parent, false}, {grandparent, false}, {scene, false}};
    for (const auto& c : cases) {
        if (c.hidden) c.hidden->setVisible(false);
        EXPECT_EQ(child->isVisibleInTree(), c.expected);
        // Restores the node so that the next row tests a single hidden node again.
        if (c.hidden) c.hidden->setVisible(true);
    }
    EXPECT_TRUE(parent->isVisibleInTree());
    child->setVisible(false);
    EXPECT_TRUE(parent->isVisibleInTree());  // a hidden child leaves its parent visible
}

// The parent's values are set before cascading is enabled, so the first checks show that a child
// ignores them by default. Enabling it must then update a child that is already attached.
TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenAsked) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    parent->setColor(Color3B(255, 0, 0));
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    EXPECT_EQ(child->getDisplayedColor(), Color3B::WHITE);

    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    child->setOpacity(128);
    // Opacities multiply as fractions of 255: 128 * 128 / 255 = 64.25, shown as 64. The child's
    // white times the parent's red gives red.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 0));

    Node* late = Node::create();
    parent->addChild(late);
    // A node added after the parent was set up picks up the cascade on arrival: its own 255 times
    // 128 / 255 is 128.
    EXPECT_EQ(late->getDisplayedOpacity(), 128);
}

TEST_F(NodeTest, BoundingBoxAndLayerPlacement) {
    Node* node = Node::create();
    node->setContentSize(Size(40, 20));
    node->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    node->setPosition(100, 100);
    node->setScale(2, 1);
    // The width doubles to 80 while the height stays 20, and the middle anchor sits at (100, 100),
    // so the corner is at (100 - 40, 100 - 10).
    EXPECT_EQ(node->getBoundingBox(), Rect(60, 90, 80, 20));

    // A layer is placed by its bottom-left corner whatever its anchor.
    Layer* layer = Layer::create();
    layer->setPosition(10, 20);
    // The size matches the design resolution set by the fixture; the test gives the layer none.
    EXPECT_EQ(layer->getContentSize(), Size(750, 1334));
    EXPECT_EQ(layer->getBoundingBox().origin, Vec2(10, 20));
}

// Skew rotations of 0 and 180 turn x around and leave y alone, as when a card is flipped over. The
// anchor point (20, 30) lies at (100, 100), so the right edge, 20 to its right, goes to x = 80,
// and the top, 30 above it, stays at y = 130. An ordinary rotation by 180 degrees would put the
// top at y = 70.
TEST_F(NodeTest, FlipRotationMirrorsAboutTheVerticalAxis) {
    Node* card = Node::create();
    card->setContentSize(Size(40, 60));
    card->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    card->setPosition(100, 100);
    card->setRotationSkewX(0);
    card->setRotationSkewY(180);
    Vec2 rightEdge = card->getNodeToParentTransform().apply(Vec2(40, 30));
    Vec2 topEdge = card->getNodeToParentTransform().apply(Vec2(20, 60));
    EXPECT_NEAR(rightEdge.x, 80, 1e-3);  // the right edge went to the left
    EXPECT_NEAR(rightEdge.y, 100, 1e-3);
    EXPECT_NEAR(topEdge.x, 100, 1e-3);  // the top stays on top
    EXPECT_NEAR(topEdge.y, 130, 1e-3);
}

}  // namespace
