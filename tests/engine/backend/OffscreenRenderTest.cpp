#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"
#include "engine/backend/SdlBackend.h"

#include "BackendTest.h"

namespace {

using namespace engine;

constexpr int kSize = 100;

struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// The pixel under a design point (origin bottom-left) of a frame drawn one pixel per unit.
Rgba pixelAt(const Image& frame, float x, float y) {
    const int column = static_cast<int>(x);
    const int row = frame.height - 1 - static_cast<int>(y);
    const uint8_t* p = frame.rgba.data() + (static_cast<size_t>(row) * frame.width + column) * 4;
    return {p[0], p[1], p[2], p[3]};
}

Image solid(int width, int height, Rgba color) {
    Image image;
    image.width = width;
    image.height = height;
    for (int i = 0; i < width * height; ++i) {
        image.rgba.insert(image.rgba.end(), {static_cast<uint8_t>(color.r), static_cast<uint8_t>(color.g),
                                             static_cast<uint8_t>(color.b), static_cast<uint8_t>(color.a)});
    }
    return image;
}

const Rgba kClear{0, 0, 64, 255};
const Rgba kTransparent{0, 0, 0, 0};
const Rgba kRed{255, 0, 0, 255};
const Rgba kWhite{255, 255, 255, 255};

// How a case draws: SDL's software renderer, or the GL ES 2 renderer in an EGL pbuffer clipping
// by geometry or through the stencil.
enum class Drawing { SOFTWARE, GLES_STENCIL, GLES_GEOMETRY };

SdlBackend::Config offscreen(int width, int height, Drawing drawing) {
    return {SdlBackend::Mode::OFFSCREEN,     width, height, "test", drawing != Drawing::SOFTWARE,
            drawing == Drawing::GLES_STENCIL};
}

class OffscreenRender : public ::testing::TestWithParam<Drawing> {
protected:
    void SetUp() override {
        ASSERT_TRUE(backend.ok());
        backend.setDesignSize(Size(kSize, kSize));
    }
    void TearDown() override { Director::getInstance()->reset(); }

    void expectPixels(const std::vector<std::pair<Vec2, Rgba>>& points) {
        Image frame;
        ASSERT_TRUE(backend.readPixels(frame));
        ASSERT_EQ(frame.width, kSize);
        ASSERT_EQ(frame.height, kSize);
        for (const auto& [where, color] : points) {
            EXPECT_EQ(pixelAt(frame, where.x, where.y), color) << "at " << where.x << ", " << where.y;
        }
    }

    SdlBackend backend{offscreen(kSize, kSize, GetParam())};
};

TEST_P(OffscreenRender, TrianglesLandWhereTheyArePlacedWithTheirColourAndTexture) {
    const TextureId green = backend.createTexture(solid(4, 4, {0, 255, 0, 255}));
    ASSERT_NE(green, 0u);
    backend.beginFrame(Color4B(0, 0, 64, 255));
    const auto red = rectangle(10, 10, 40, 40, Color4B(255, 0, 0, 255));
    backend.drawTriangles(0, red.data(), 4, kQuad, 6);
    const auto textured = rectangle(60, 10, 90, 40, Color4B::WHITE);
    backend.drawTriangles(green, textured.data(), 4, kQuad, 6);
    const auto half = rectangle(10, 60, 40, 90, Color4B(255, 255, 255, 128));  // white at half opacity
    backend.drawTriangles(0, half.data(), 4, kQuad, 6);
    backend.endFrame();
    Image frame;
    ASSERT_TRUE(backend.readPixels(frame));
    expectPixels({{{25, 25}, kRed}, {{75, 25}, {0, 255, 0, 255}}, {{50, 50}, kClear}, {{5, 95}, kClear}});
    const Rgba blended = pixelAt(frame, 25, 75);
    EXPECT_NEAR(blended.r, 128, 2);
    EXPECT_NEAR(blended.b, 64 + (255 - 64) / 2, 2);
}

// Upright sprites are drawn as copies of their texture rectangle; turned ones as triangles. Both
// must show the same texels, mirrored when the texture coordinates run backwards, and tinted.
TEST_P(OffscreenRender, PictureRegionsMirrorsAndTintsLandAsGiven) {
    // 40 x 4 texels: the top two rows red, green, blue and white blocks of 10; the bottom two
    // black. The points looked at fall between texels of one block, so that filtering (GL's is
    // linear) reads that block's colour alone.
    Image picture = solid(40, 4, {0, 0, 0, 255});
    const Rgba top[4] = {kRed, {0, 255, 0, 255}, {0, 0, 255, 255}, kWhite};
    for (int x = 0; x < 80; ++x) {
        const Rgba& c = top[x % 40 / 10];
        uint8_t* texel = picture.rgba.data() + x * 4;
        texel[0] = static_cast<uint8_t>(c.r), texel[1] = static_cast<uint8_t>(c.g),
        texel[2] = static_cast<uint8_t>(c.b);
    }
    const TextureId texture = backend.createTexture(picture);
    const struct {
        const char* name;
        float u0, u1, v0, v1;  // left, right, top, bottom
        Color4B tint;
        float turn;  // a hair of rotation forces the triangle path
        Rgba left, right;
    } cases[] = {
        {"second texel", 0.25f, 0.5f, 0, 0.5f, Color4B::WHITE, 0, {0, 255, 0, 255}, {0, 255, 0, 255}},
        {"two texels", 0.5f, 1, 0, 0.5f, Color4B::WHITE, 0, {0, 0, 255, 255}, kWhite},
        {"mirrored", 1, 0.5f, 0, 0.5f, Color4B::WHITE, 0, kWhite, {0, 0, 255, 255}},
        {"upside down", 0.5f, 1, 1, 0, Color4B::WHITE, 0, {0, 0, 255, 255}, kWhite},  // top row at the bottom
        {"tinted", 0.75f, 1, 0, 0.5f, Color4B(255, 0, 0, 255), 0, kRed, kRed},
        {"turned", 0.5f, 1, 0, 0.5f, Color4B::WHITE, 0.001f, {0, 0, 255, 255}, kWhite},
    };
    for (const auto& c : cases) {
        // A 40 x 40 square centred at (50, 50).
        std::vector<Vertex> quad = {{{30, 30}, {c.u0, c.v1}, c.tint},
                                    {{70, 30}, {c.u1, c.v1}, c.tint},
                                    {{30, 70}, {c.u0, c.v0}, c.tint},
                                    {{70, 70}, {c.u1, c.v0}, c.tint}};
        for (Vertex& v : quad) {
            const float x = v.position.x - 50, y = v.position.y - 50;
            v.position = Vec2(50 + x * std::cos(c.turn) - y * std::sin(c.turn),
                              50 + x * std::sin(c.turn) + y * std::cos(c.turn));
        }
        backend.beginFrame(Color4B(0, 0, 64, 255));
        backend.drawTriangles(texture, quad.data(), 4, kQuad, 6);
        backend.endFrame();
        Image frame;
        ASSERT_TRUE(backend.readPixels(frame));
        EXPECT_EQ(pixelAt(frame, 35, 40), c.left) << c.name;
        EXPECT_EQ(pixelAt(frame, 65, 40), c.right) << c.name;
        EXPECT_EQ(pixelAt(frame, 25, 40), kClear) << c.name;
    }
}

// A frame stored turned a quarter clockwise in its sheet is drawn upright, not mirrored: each
// quadrant of a 30 x 20 picture with four colours lands where it belongs, also when the sprite is
// flipped or turned on screen.
TEST_P(OffscreenRender, RotatedFrameIsDrawnUpright) {
    const Rgba green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    auto quadrant = [&](int x, int yFromTop) {
        return yFromTop < 10 ? (x < 15 ? kRed : green) : (x < 15 ? blue : kWhite);
    };
    // The sheet holds the picture turned: its texel (column, row) shows the picture's point
    // (row, 19 - column).
    Image sheet = solid(20, 30, kClear);
    for (int row = 0; row < 30; ++row) {
        for (int column = 0; column < 20; ++column) {
            const Rgba c = quadrant(row, 19 - column);
            uint8_t* texel = sheet.rgba.data() + (static_cast<size_t>(row) * 20 + column) * 4;
            texel[0] = static_cast<uint8_t>(c.r), texel[1] = static_cast<uint8_t>(c.g),
            texel[2] = static_cast<uint8_t>(c.b), texel[3] = static_cast<uint8_t>(c.a);
        }
    }
    Director* director = Director::getInstance();
    director->setBackend(&backend);
    director->getView()->setFrameSize(Size(kSize, kSize));
    director->getView()->setDesignResolutionSize(kSize, kSize, ResolutionPolicy::FIXED_WIDTH);
    auto* texture = new Texture2D(backend.createTexture(sheet), Size(20, 30), "");
    Sprite* sprite = Sprite::createWithSpriteFrame(
        SpriteFrame::create(texture, Rect(0, 0, 30, 20), true, Vec2::ZERO, Size(30, 20)));
    texture->release();
    sprite->setPosition(50, 50);  // covers 35..65 across, 40..60 up (turned: 40..60, 35..65)
    Scene* scene = Scene::create();
    scene->addChild(sprite);
    director->runWithScene(scene);

    const Vec2 topLeft(45, 55), topRight(55, 55), bottomLeft(45, 45), bottomRight(55, 45);
    const struct {
        const char* name;
        bool flippedX;
        float rotation;
        Rgba atTopLeft, atTopRight, atBottomLeft, atBottomRight;
    } cases[] = {
        {"upright", false, 0, kRed, green, blue, kWhite},
        {"flipped", true, 0, green, kRed, kWhite, blue},
        {"quarter turn", false, 90, blue, kRed, kWhite, green},
        {"half turn", false, 180, kWhite, blue, green, kRed},
    };
    for (const auto& c : cases) {
        sprite->setFlippedX(c.flippedX);
        sprite->setRotation(c.rotation);
        director->stepFrame(1.0f / 60);
        Image frame;
        ASSERT_TRUE(backend.readPixels(frame));
        EXPECT_EQ(pixelAt(frame, topLeft.x, topLeft.y), c.atTopLeft) << c.name;
        EXPECT_EQ(pixelAt(frame, topRight.x, topRight.y), c.atTopRight) << c.name;
        EXPECT_EQ(pixelAt(frame, bottomLeft.x, bottomLeft.y), c.atBottomLeft) << c.name;
        EXPECT_EQ(pixelAt(frame, bottomRight.x, bottomRight.y), c.atBottomRight) << c.name;
    }
}

TEST_P(OffscreenRender, PolygonClipKeepsDrawingInsideIt) {
    std::vector<Vec2> circle;
    for (int i = 0; i < 360; ++i) {
        const double angle = i * 0.017453292519943295;
        circle.emplace_back(static_cast<float>(50 + 20 * std::cos(angle)),
                            static_cast<float>(50 + 20 * std::sin(angle)));
    }
    backend.beginFrame(Color4B(0, 0, 64, 255));
    backend.pushClipPolygon(circle.data(), static_cast<int>(circle.size()));
    const auto everywhere = rectangle(0, 0, kSize, kSize, Color4B::WHITE);
    backend.drawTriangles(0, everywhere.data(), 4, kQuad, 6);
    backend.popClip();
    const auto after = rectangle(0, 0, 10, 10, Color4B(255, 0, 0, 255));  // unclipped again
    backend.drawTriangles(0, after.data(), 4, kQuad, 6);
    backend.endFrame();
    expectPixels({{{50, 50}, kWhite},
                  {{65, 50}, kWhite},
                  {{50, 33}, kWhite},
                  {{66, 66}, kClear},  // inside the circle's box, outside the circle
                  {{75, 50}, kClear},
                  {{5, 5}, kRed}});
}

// Large textured triangles are drawn in pieces on the software renderer; the pieces must cover the
// picture without seams.
TEST_P(OffscreenRender, FullScreenPictureAsTrianglesIsDrawn) {
    SdlBackend backend(offscreen(750, 1334, GetParam()));
    ASSERT_TRUE(backend.ok());
    const TextureId felt = backend.createTexture(solid(750, 1334, {0, 255, 0, 200}));
    ASSERT_NE(felt, 0u);
    // Corners top-left, top-right, bottom-left, bottom-right (the diagonal that failed), the picture
    // shifted by a fraction of a texel so the quad cannot be drawn as a plain copy.
    const float shift = 0.25f / 750;
    std::vector<Vertex> quad = {{{0, 1334}, {shift, 0}, Color4B::WHITE},
                                {{750, 1334}, {1, 0}, Color4B::WHITE},
                                {{0, 0}, {shift, 1}, Color4B::WHITE},
                                {{750, 0}, {1, 1}, Color4B::WHITE}};
    backend.beginFrame(Color4B(0, 0, 64, 255));
    backend.drawTriangles(felt, quad.data(), 4, kQuad, 6);
    backend.endFrame();
    Image frame;
    ASSERT_TRUE(backend.readPixels(frame));
    for (const Vec2& where : {Vec2(375, 667), Vec2(5, 5), Vec2(100, 1300)}) {
        const Rgba p = pixelAt(frame, where.x, where.y);  // green at 200/255 over the clear colour
        EXPECT_NEAR(p.g, 200, 1) << where.x << ", " << where.y;
        EXPECT_NEAR(p.b, 64 * 55 / 255, 1) << where.x << ", " << where.y;
    }
}

// The clipper hands back the two halves of a quad with their shared corners a hair apart (70.0 in
// one, 69.99998 in the other). Drawn as they come, they met on different pixels and left a line of
// holes along the diagonal; a stretched panel showed it.
TEST_P(OffscreenRender, TrianglesWhoseSharedCornersDifferByAHairLeaveNoHoles) {
    const TextureId picture = backend.createTexture(solid(8, 8, {0, 255, 0, 255}));
    ASSERT_NE(picture, 0u);
    const float hair = 2e-5f;
    for (const TextureId texture : {TextureId{0}, picture}) {
        SCOPED_TRACE(texture ? "textured" : "plain");
        const Color4B white = Color4B::WHITE;
        const std::vector<Vertex> halves = {{{10.3f, 10.3f}, {0, 1}, white},
                                            {{70, 10.3f}, {1, 1}, white},
                                            {{70, 90}, {1, 0}, white},
                                            {{10.3f - hair, 10.3f - hair}, {0, 1}, white},
                                            {{70 - hair, 90 - hair}, {1, 0}, white},
                                            {{10.3f, 90}, {0, 0}, white}};
        const uint16_t order[6] = {0, 1, 2, 3, 4, 5};
        backend.beginFrame(Color4B(0, 0, 64, 255));
        backend.drawTriangles(texture, halves.data(), 6, order, 6);
        backend.endFrame();
        Image frame;
        ASSERT_TRUE(backend.readPixels(frame));
        int holes = 0;
        for (int y = 12; y < 88; ++y) {
            for (int x = 12; x < 68; ++x) holes += pixelAt(frame, x + 0.5f, y + 0.5f) == kClear;
        }
        EXPECT_EQ(holes, 0);
    }
}

TEST_P(OffscreenRender, SceneWithRedSpriteAndClippedPicture) {
    Director* director = Director::getInstance();
    director->setBackend(&backend);
    director->getView()->setFrameSize(Size(kSize, kSize));
    director->getView()->setDesignResolutionSize(kSize, kSize, ResolutionPolicy::FIXED_WIDTH);
    director->setClearColor(Color4B(0, 0, 0, 0));  // transparent, so uncovered pixels have alpha 0

    Scene* scene = Scene::create();
    auto* redTexture = new Texture2D(backend.createTexture(solid(20, 20, kRed)), Size(20, 20), "");
    Sprite* red = Sprite::createWithTexture(redTexture);
    redTexture->release();
    red->setPosition(20, 80);  // centred there: covers 10..30 across, 70..90 up
    scene->addChild(red);

    // A 40 x 40 white picture clipped to a circle of radius 15 around its centre (70, 30).
    DrawNode* stencil = DrawNode::create();
    std::vector<Vec2> circle;
    for (int i = 0; i < 360; ++i) {
        const double angle = i * 0.017453292519943295;
        circle.emplace_back(static_cast<float>(15 * std::cos(angle)),
                            static_cast<float>(15 * std::sin(angle)));
    }
    stencil->drawPolygon(circle.data(), 360, Color4B(0, 255, 0, 255), 1, Color4B(0, 255, 0, 255));
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setPosition(70, 30);
    auto* whiteTexture = new Texture2D(backend.createTexture(solid(40, 40, kWhite)), Size(40, 40), "");
    Sprite* picture = Sprite::createWithTexture(whiteTexture);
    whiteTexture->release();
    clip->addChild(picture);
    scene->addChild(clip);

    director->runWithScene(scene);
    director->stepFrame(1.0f / 60);
    expectPixels({{{20, 80}, kRed},
                  {{12, 72}, kRed},
                  {{35, 80}, kTransparent},
                  {{70, 30}, kWhite},
                  {{80, 30}, kWhite},
                  {{86, 46}, kTransparent},  // a corner of the picture, outside the circle
                  {{54, 14}, kTransparent},
                  {{88, 30}, kTransparent}});
}

TEST_P(OffscreenRender, AFrameLimitedToAnAreaKeepsThePixelsOutsideIt) {
    backend.beginFrame(Color4B(255, 0, 0, 255));
    backend.endFrame();
    ASSERT_TRUE(backend.setDamage(Rect(20, 50, 40, 30)));
    backend.beginFrame(Color4B(0, 0, 64, 255));
    const auto green = rectangle(40, 10, 90, 90, Color4B(0, 255, 0, 255));
    backend.drawTriangles(0, green.data(), 4, kQuad, 6);
    backend.endFrame();
    // Inside the area the new frame, the quad's left half on the clear colour; outside it the old.
    expectPixels({{{30, 60}, kClear},
                  {{50, 70}, {0, 255, 0, 255}},
                  {{10, 60}, kRed},
                  {{50, 30}, kRed},
                  {{50, 85}, kRed},
                  {{70, 60}, kRed}});
}

TEST_P(OffscreenRender, AnAreaPastTheSurfaceIsCutToItAndOneWithNoNumberIsTheWholeFrame) {
    backend.beginFrame(Color4B(255, 0, 0, 255));
    backend.endFrame();
    ASSERT_TRUE(backend.setDamage(Rect(20, 50, INFINITY, 30)));
    backend.beginFrame(Color4B(0, 0, 64, 255));
    backend.endFrame();
    expectPixels({{{30, 60}, kClear}, {{95, 60}, kClear}, {{10, 60}, kRed}, {{50, 30}, kRed}});
    ASSERT_TRUE(backend.setDamage(Rect(NAN, 0, 10, 10)));
    backend.beginFrame(Color4B(0, 0, 64, 255));
    backend.endFrame();
    expectPixels({{{10, 60}, kClear}, {{50, 30}, kClear}});
}

std::string drawingName(const ::testing::TestParamInfo<Drawing>& info) {
    switch (info.param) {
        case Drawing::SOFTWARE:
            return "Software";
        case Drawing::GLES_STENCIL:
            return "GlesStencil";
        case Drawing::GLES_GEOMETRY:
            return "GlesGeometry";
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(Renderers, OffscreenRender,
                         ::testing::Values(Drawing::SOFTWARE, Drawing::GLES_STENCIL, Drawing::GLES_GEOMETRY),
                         drawingName);

struct CutPicture {
    const char* name;
    Color4B color;
    bool mirrored;
    bool seeThroughTexels;
    float turn;  // degrees about the quad's middle
};

// Drawn by the software renderer, whose scaled copies a clip cuts differently.
class OffscreenDamage : public testing::TestWithParam<CutPicture> {
protected:
    void SetUp() override {
        ASSERT_TRUE(backend.ok());
        backend.setDesignSize(Size(kSize, kSize));
    }
    void TearDown() override { Director::getInstance()->reset(); }

    SdlBackend backend{offscreen(kSize, kSize, Drawing::SOFTWARE)};
};

TEST_P(OffscreenDamage, APictureCutByTheDamagedAreaIsDrawnThereAsInAWholeFrame) {
    // Seven by five texels of every colour, scaled to 67 x 75 pixels: no whole ratio.
    Image picture = solid(7, 5, kWhite);
    for (size_t i = 0; i < picture.rgba.size(); i += 4) {
        picture.rgba[i] = static_cast<uint8_t>(i * 37);
        picture.rgba[i + 1] = static_cast<uint8_t>(i * 11);
        picture.rgba[i + 2] = static_cast<uint8_t>(255 - i * 5);
        if (GetParam().seeThroughTexels) picture.rgba[i + 3] = static_cast<uint8_t>(i * 29);
    }
    const TextureId texture = backend.createTexture(picture);
    ASSERT_NE(texture, 0u);
    std::vector<Vertex> quad = rectangle(13, 10, 80, 85, GetParam().color);
    for (Vertex& v : quad) {
        if (GetParam().mirrored) v.uv.x = 1 - v.uv.x;
        const float angle = GetParam().turn * 3.14159265f / 180, x = v.position.x - 46.5f,
                    y = v.position.y - 47.5f;
        v.position = Vec2(46.5f + x * std::cos(angle) - y * std::sin(angle),
                          47.5f + x * std::sin(angle) + y * std::cos(angle));
    }
    auto drawFrame = [&](const Rect* damage) {
        if (damage) {
            ASSERT_TRUE(backend.setDamage(*damage));
        }
        backend.beginFrame(Color4B(0, 0, 64, 255));
        backend.drawTriangles(texture, quad.data(), 4, kQuad, 6);
        backend.endFrame();
    };
    drawFrame(nullptr);
    Image whole;
    ASSERT_TRUE(backend.readPixels(whole));

    backend.beginFrame(Color4B(255, 0, 0, 255));
    backend.endFrame();
    const Rect area(30, 40, 25, 45);
    drawFrame(&area);
    Image cut;
    ASSERT_TRUE(backend.readPixels(cut));
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const bool inside = area.containsPoint(Vec2(x + 0.5f, y + 0.5f));
            ASSERT_EQ(pixelAt(cut, x, y), inside ? pixelAt(whole, x, y) : kRed) << "at " << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, OffscreenDamage,
    testing::Values(CutPicture{"Opaque", Color4B::WHITE, false, false, 0},
                    CutPicture{"HalfOpaque", Color4B(255, 255, 255, 128), false, false, 0},
                    CutPicture{"Tinted", Color4B(200, 100, 50, 255), false, false, 0},
                    CutPicture{"Mirrored", Color4B::WHITE, true, false, 0},
                    CutPicture{"SeeThroughTexels", Color4B::WHITE, false, true, 0},
                    CutPicture{"SeeThroughTinted", Color4B(90, 200, 255, 200), false, true, 0},
                    CutPicture{"SeeThroughMirrored", Color4B::WHITE, true, true, 0},
                    CutPicture{"Turned", Color4B::WHITE, false, false, 30},
                    CutPicture{"SeeThroughTurned", Color4B(255, 255, 255, 160), false, true, 30}),
    [](const testing::TestParamInfo<CutPicture>& info) { return info.param.name; });

}  // namespace
