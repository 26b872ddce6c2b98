// Round head pictures: the circle they are clipped to and the pictures they hold.
#include <cmath>

#include "engine/ClippingNode.h"
#include "engine/DrawNode.h"
#include "engine/Sprite.h"
#include "support/ViewTest.h"
#include "view/HeadClip.h"

namespace {

using HeadClipTest = ViewTest;

TEST_F(HeadClipTest, ClipsToTheCircleFillingTheCellAndCentresItsContent) {
    engine::Sprite* placeholder = engine::Sprite::createWithSpriteFrameName("game_seat_valid.png");
    ASSERT_NE(placeholder, nullptr);
    const engine::Size cell(120, 120);
    // A cell of 120 by 120 puts the content and the circle's centre at (60, 60), with a radius of
    // 60.
    engine::ClippingNode* clip = HeadClip::create(placeholder, cell);
    EXPECT_EQ(clip->getContentSize(), cell);
    EXPECT_EQ(clip->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(placeholder->getParent(), clip);
    EXPECT_EQ(placeholder->getPosition(), engine::Vec2(60, 60));
    const auto& polygons = clip->getStencil()->getPolygons();
    ASSERT_EQ(polygons.size(), 1u);
    // One point for each degree of the circle.
    ASSERT_EQ(polygons[0].size(), 360u);
    const engine::Vec2 centre = clip->getStencil()->getPosition();
    EXPECT_EQ(centre, engine::Vec2(60, 60));
    // The points are relative to the stencil's own position, so their distance from (0, 0) is the
    // radius.
    for (const engine::Vec2& p : polygons[0]) EXPECT_NEAR(std::hypot(p.x, p.y), 60.0, 1e-3);

    scene->addChild(clip);
    // Removal must also empty the stencil, not just take the clip off the scene.
    HeadClip::remove(clip);
    EXPECT_EQ(clip->getParent(), nullptr);
    EXPECT_TRUE(clip->getStencil()->getPolygons().empty());
}

TEST_F(HeadClipTest, APictureFileIsScaledToTheCell) {
    const engine::Size cell(100, 50);
    engine::Node* picture = HeadClip::picture(PT_RES_DIR "/game_desk_bg_6p.jpg", cell);
    ASSERT_NE(picture, nullptr);
    const engine::Size own = picture->getContentSize();
    // Width and height are checked with their own factors: in a cell of 100 by 50 a single factor
    // would fit only a picture twice as wide as high.
    EXPECT_NEAR(own.width * picture->getScaleX(), 100, 1e-3);
    EXPECT_NEAR(own.height * picture->getScaleY(), 50, 1e-3);
}

}  // namespace
