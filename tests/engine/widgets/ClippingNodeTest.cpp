/*
 * Checks how a clipping node turns its stencil into clip polygons for the backend, and how the
 * DrawNode used as stencil draws its own shapes. The fixture builds a small tree of clip, stencil
 * and picture in the widget scene; a test draws one node and reads the calls the recording backend
 * kept. Clip polygons are expected in world coordinates, so the stencil's position, the clip's
 * anchor and its scale all show in the numbers.
 */
#include <cmath>
#include <vector>

#include "WidgetTest.h"
#include "engine/ClippingNode.h"
#include "engine/DrawNode.h"

using engine::ClippingNode;
using engine::Color4B;
using engine::DrawNode;
using engine::Rect;
using engine::Vec2;
using Kind = RecordingBackend::Call::Kind;

namespace {

// A head-picture stencil: 360 points on a circle of `radius` around the origin.
std::vector<Vec2> circle(float radius) {
    std::vector<Vec2> points;
    for (int i = 0; i < 360; ++i) {
        // One degree a step, in radians, counter-clockwise from the right: point 0 is (radius, 0)
        // and point 90 is the top, (0, radius).
        const double angle = i * 0.017453292519943295;
        points.emplace_back(static_cast<float>(std::cos(angle) * radius),
                            static_cast<float>(std::sin(angle) * radius));
    }
    return points;
}

// Grows a box from the first point by joining empty rectangles, so the list must not be empty.
Rect boundsOf(const std::vector<Vec2>& points) {
    Rect box(points[0], engine::Size::ZERO);
    for (const Vec2& p : points) box = box.unionWithRect(Rect(p, engine::Size::ZERO));
    return box;
}

// Compares edges with a small tolerance, because the circle's points come from rounded sines and
// cosines.
void expectRectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.getMinX(), expected.getMinX(), 1e-3);
    EXPECT_NEAR(actual.getMinY(), expected.getMinY(), 1e-3);
    EXPECT_NEAR(actual.getMaxX(), expected.getMaxX(), 1e-3);
    EXPECT_NEAR(actual.getMaxY(), expected.getMaxY(), 1e-3);
}

}  // namespace

// A 100 × 100 clip centred at (200, 300) with a radius-50 circle at its centre, holding a
// picture of the same size.
class ClippingNodeTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        stencil_ = DrawNode::create();
        const std::vector<Vec2> points = circle(50);
        stencil_->drawPolygon(points.data(), static_cast<int>(points.size()), Color4B(0, 255, 0, 255), 1,
                              Color4B(0, 255, 0, 255));
        // The stencil sits in the clip's own coordinates, whose origin is the lower left corner.
        // With the middle anchor that corner is at (150, 250), so the circle's centre lands on
        // (200, 300).
        stencil_->setPosition(50, 50);
        clip_ = ClippingNode::create(stencil_);
        clip_->setContentSize(engine::Size(100, 100));
        clip_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        clip_->setPosition(200, 300);
        engine::Sprite* head = makeSprite(100, 100);
        head->setPosition(50, 50);
        clip_->addChild(head);
        scene_->addChild(clip_);
    }

    std::vector<Kind> kinds() const {
        std::vector<Kind> result;
        for (const auto& call : backend_.calls) result.push_back(call.kind);
        return result;
    }

    DrawNode* stencil_ = nullptr;
    ClippingNode* clip_ = nullptr;
};

TEST_F(ClippingNodeTest, ChildrenAreDrawnInsideTheStencilCircle) {
    drawAlone(clip_);
    // The order matters as much as the calls: the picture must be drawn between push and pop.
    // Being fatal, the check also guards the access to calls[0].
    ASSERT_EQ(kinds(), (std::vector<Kind>{Kind::PUSH_CLIP, Kind::DRAW, Kind::POP_CLIP}));
    const std::vector<Vec2>& polygon = backend_.calls[0].polygon;
    ASSERT_EQ(polygon.size(), 360u);
    // Exactly 100 wide, so the stencil's 1 wide outline does not widen the clip.
    expectRectNear(boundsOf(polygon), Rect(150, 250, 100, 100));
    EXPECT_NEAR(polygon[90].x, 200, 1e-3);  // the top of the circle
    EXPECT_NEAR(polygon[90].y, 350, 1e-3);
}

// Scaling works around the middle anchor: the centre stays at (200, 300) and the box shrinks from
// 100 to 50, giving 175 to 225 across and 275 to 325 up.
TEST_F(ClippingNodeTest, StencilFollowsTheClipsTransform) {
    clip_->setScale(0.5f);
    const auto polygons = clip_->getClipPolygons(clip_->getNodeToWorldTransform());
    ASSERT_EQ(polygons.size(), 1u);
    expectRectNear(boundsOf(polygons[0]), Rect(175, 275, 50, 50));
}

TEST_F(ClippingNodeTest, NoStencilDrawsUnclippedAndAnEmptyOneDrawsNothing) {
    // A stencil without polygons lets nothing through, so not even a clip is pushed. Without any
    // stencil the child is drawn with no push or pop around it.
    stencil_->clear();
    drawAlone(clip_);
    EXPECT_TRUE(kinds().empty());
    clip_->setStencil(nullptr);
    drawAlone(clip_);
    EXPECT_EQ(kinds(), std::vector<Kind>{Kind::DRAW});
}

TEST_F(ClippingNodeTest, DrawNodeFillsAndOutlinesItsPolygons) {
    const Vec2 square[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    DrawNode* node = DrawNode::create();
    // A node with no polygons has empty bounds at the origin.
    EXPECT_EQ(node->getDrawnBounds(), Rect::ZERO);
    node->drawPolygon(square, 4, Color4B::WHITE, 2, Color4B::BLACK);
    node->drawPolygon(square, 2, Color4B::WHITE, 0, Color4B::BLACK);  // too few points: ignored
    EXPECT_EQ(node->getPolygons().size(), 1u);
    // The outline of width 2 is centred on the edge, so the 10 wide square grows by 1 on each side
    // to 12.
    EXPECT_EQ(node->getDrawnBounds(), Rect(-1, -1, 12, 12));  // the outline reaches 1 outside
    drawAlone(node);
    ASSERT_EQ(backend_.calls.size(), 1u);
    EXPECT_EQ(backend_.calls[0].texture, 0u);
    // Four points make a fan of 4 - 2 = 2 triangles, and each edge is a quad of 6 indices: 6 + 24
    // = 30 in one call.
    EXPECT_EQ(backend_.calls[0].indices.size(), 2u * 3 + 4u * 6);  // fill fan + four edge quads
}

// A 16-bit index reaches 65536 vertices at most, so a polygon of 72000 points has to be split over
// several draws. Each draw may only index its own vertices.
TEST_F(ClippingNodeTest, LongPolygonsStayWithinSixteenBitIndices) {
    const std::vector<Vec2> points = circle(10);
    std::vector<Vec2> many;
    for (int i = 0; i < 200; ++i) many.insert(many.end(), points.begin(), points.end());  // 72000 points
    DrawNode* node = DrawNode::create();
    // Outline width 0, so the triangles counted below come from the fill alone.
    node->drawPolygon(many.data(), static_cast<int>(many.size()), Color4B::WHITE, 0, Color4B::WHITE);
    drawAlone(node);
    ASSERT_GE(backend_.calls.size(), 2u);
    size_t triangles = 0;
    for (const auto& call : backend_.calls) {
        for (uint16_t index : call.indices) EXPECT_LT(index, call.vertices.size());
        triangles += call.indices.size() / 3;
    }
    // A fan over n points has n - 2 triangles, here 71998; a triangle lost or doubled where the
    // draws are split would change the sum.
    EXPECT_EQ(triangles, many.size() - 2);
}
