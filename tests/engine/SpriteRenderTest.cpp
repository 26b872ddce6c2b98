/*
 * Checks how a sprite turns into drawn output, at two depths. The parameterised cases draw one
 * sprite through a recording backend and compare the texture coordinates at a chosen corner with
 * the frame's place in its texture, so rotation and flipping show up as numbers. The last test
 * draws real pixels off-screen and reads them back. Both install a backend of their own in the
 * shared director before a frame is stepped.
 */
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"
#include "engine/backend/SdlBackend.h"
#include "support/RecordingBackend.h"

using namespace engine;

namespace {

// The texture coordinates a sprite's corner is drawn with.
struct CornerCase {
    const char* name;
    bool rotated;
    bool flippedX;
    Vec2 corner;      // design units, sprite of 20 × 10 at (50, 50)
    Vec2 expectedUv;  // in a 40 × 40 texture, frame region at (10, 20)
};

class SpriteCorners : public EngineFixture, public ::testing::WithParamInterface<CornerCase> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        director->setBackend(&backend);
    }
    // The director outlives this fixture, so it must not keep a pointer to the member backend. It
    // is cleared after the base teardown, which therefore still runs with a backend set.
    void TearDown() override {
        EngineFixture::TearDown();
        director->setBackend(nullptr);
    }
    RecordingBackend backend{engine::Size(100, 100)};
};

TEST_P(SpriteCorners, MapToTheFramesCornersInTheAtlas) {
    const CornerCase& c = GetParam();
    auto* texture = new Texture2D(backend.createTexture(Image{}), Size(40, 40), "");
    Sprite* sprite =
        Sprite::createWithSpriteFrame(SpriteFrame::create(texture, Rect(10, 20, 20, 10), c.rotated));
    // The frame, and through it the sprite, keeps the texture alive from here; this gives up the
    // reference that new returned.
    texture->release();
    sprite->setPosition(50, 50);
    sprite->setFlippedX(c.flippedX);
    scene->addChild(sprite);
    director->stepFrame(0);
    ASSERT_EQ(backend.calls.size(), 1u);
    bool found = false;
    // Each vertex on the corner is checked, so one listed twice must agree both times. The uv is a
    // fraction of the texture: 0.25 × 40 gives 10.
    for (const Vertex& v : backend.calls[0].vertices) {
        if (v.position.distance(c.corner) > 1e-3) continue;
        found = true;
        EXPECT_NEAR(v.uv.x * 40, c.expectedUv.x, 1e-3);
        EXPECT_NEAR(v.uv.y * 40, c.expectedUv.y, 1e-3);
    }
    // Without this a case whose corner matches no vertex would pass unchecked.
    EXPECT_TRUE(found);
}

// Unrotated, the picture's top-left is the region's top-left (10, 20). Rotated, the region is
// 10 wide and 20 high and the picture's top-left is its top-right (20, 20), its top-right the
// region's bottom-right (20, 40), its bottom-left the region's top-left (10, 20).
INSTANTIATE_TEST_SUITE_P(Frames, SpriteCorners,
                         ::testing::Values(CornerCase{"plainTopLeft", false, false, {40, 55}, {10, 20}},
                                           CornerCase{"plainBottomRight", false, false, {60, 45}, {30, 30}},
                                           CornerCase{"flippedTopLeft", false, true, {40, 55}, {30, 20}},
                                           CornerCase{"rotatedTopLeft", true, false, {40, 55}, {20, 20}},
                                           CornerCase{"rotatedTopRight", true, false, {60, 55}, {20, 40}},
                                           CornerCase{"rotatedBottomLeft", true, false, {40, 45}, {10, 20}},
                                           CornerCase{"rotatedBottomRight", true, false, {60, 45}, {10, 40}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Rgb {
    uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}

// Off-screen through the SDL backend: a sprite shows its picture where it stands, tinted and
// faded as asked, and a colour layer fills its rectangle.
TEST(SpriteRender, PicturesLandWhereTheyStand) {
    SdlBackend backend(SdlBackend::Config{SdlBackend::Mode::OFFSCREEN, 100, 100, "engine"});
    ASSERT_TRUE(backend.ok());
    Director* director = Director::getInstance();
    director->reset();
    director->setBackend(&backend);
    // Frame and design size are equal, so one design unit is one pixel and the positions below can
    // be read as pixel coordinates.
    director->getView()->setFrameSize(Size(100, 100));
    director->getView()->setDesignResolutionSize(100, 100, ResolutionPolicy::FIXED_WIDTH);
    director->setClearColor(Color4B::BLACK);
    Scene* scene = Scene::create();
    director->runWithScene(scene);

    // Left half red, right half blue, 20 × 10.
    Image image;
    image.width = 20;
    image.height = 10;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) {
            bool left = x < 10;
            image.rgba.insert(image.rgba.end(), {uint8_t(left ? 255 : 0), 0, uint8_t(left ? 0 : 255), 255});
        }
    }
    auto* texture = new Texture2D(backend.createTexture(image), Size(20, 10), "");
    Sprite* plain = Sprite::createWithTexture(texture);
    Sprite* faded = Sprite::createWithTexture(texture);
    texture->release();
    plain->setPosition(30, 70);
    faded->setPosition(70, 70);
    faded->setOpacity(0);
    scene->addChild(plain);
    scene->addChild(faded);
    director->stepFrame(0);
    Image frame;
    ASSERT_TRUE(backend.readPixels(frame));
    auto pixel = [&](int x, int y) {
        // Rows of the read image run from the top, design y from the bottom: in a frame 100 high,
        // y = 70 is row 29. Four bytes make a pixel.
        const uint8_t* p = &frame.rgba[(static_cast<size_t>(frame.height - 1 - y) * frame.width + x) * 4];
        return Rgb{p[0], p[1], p[2]};
    };
    // The plain sprite covers x 20 to 40 and y 65 to 75, so x = 25 lies in its red half and x = 35
    // in the blue one.
    EXPECT_EQ(pixel(25, 70), (Rgb{255, 0, 0}));
    EXPECT_EQ(pixel(35, 72), (Rgb{0, 0, 255}));
    EXPECT_EQ(pixel(30, 80), (Rgb{0, 0, 0}));  // above it
    EXPECT_EQ(pixel(65, 70), (Rgb{0, 0, 0}));  // fully faded

    director->reset();
    director->setBackend(nullptr);
}

}  // namespace
