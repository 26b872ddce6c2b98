#include <gtest/gtest.h>

#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/LabelAtlas.h"
#include "engine/ProgressTimer.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/backend/SdlBackend.h"

using namespace engine;

namespace {

constexpr int kSize = 120;

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

constexpr Rgb kClear{0, 0, 64};

// A picture of `columns` × `rows` blocks of `width` × `height` pixels; block (i, j), counted
// from the top-left, has the colour (20 + 20·i, 20 + 40·j, 200).
Image blocks(int columns, int rows, int width, int height) {
    Image image;
    image.width = columns * width;
    image.height = rows * height;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            image.rgba.insert(image.rgba.end(), {static_cast<uint8_t>(20 + 20 * (x / width)),
                                                 static_cast<uint8_t>(20 + 40 * (y / height)), 200, 255});
        }
    }
    return image;
}

Rgb blockColour(int column, int row) {
    return {20 + 20 * column, 20 + 40 * row, 200};
}

}  // namespace

// Widgets drawn by the software renderer, checked pixel by pixel (one pixel per unit).
class WidgetRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(backend_.ok());
        Director* director = Director::getInstance();
        director->reset();
        director->setBackend(&backend_);
        director->getView()->setFrameSize(Size(kSize, kSize));
        director->getView()->setDesignResolutionSize(kSize, kSize, ResolutionPolicy::FIXED_WIDTH);
        director->setClearColor(Color4B(kClear.r, kClear.g, kClear.b, 255));
        scene_ = Scene::create();
        director->runWithScene(scene_);
    }
    void TearDown() override {
        Director::getInstance()->reset();
        Director::getInstance()->setBackend(nullptr);
    }

    Sprite* spriteOf(const Image& image) {
        auto* texture =
            new Texture2D(backend_.createTexture(image), Size(float(image.width), float(image.height)), "");
        Sprite* sprite = Sprite::createWithTexture(texture);
        texture->release();
        return sprite;
    }

    void expectPixels(const std::vector<std::pair<Vec2, Rgb>>& points) {
        Director::getInstance()->stepFrame(1.0f / 60);
        Image frame;
        ASSERT_TRUE(backend_.readPixels(frame));
        for (const auto& [where, colour] : points) {
            const int row = frame.height - 1 - static_cast<int>(where.y);
            const uint8_t* p =
                frame.rgba.data() + (static_cast<size_t>(row) * frame.width + int(where.x)) * 4;
            EXPECT_EQ((Rgb{p[0], p[1], p[2]}), colour) << "at " << where.x << ", " << where.y;
        }
    }

    SdlBackend backend_{SdlBackend::Config{SdlBackend::Mode::OFFSCREEN, kSize, kSize, "widgets"}};
    Scene* scene_ = nullptr;
};

// Off until the backend keeps the texture coordinates of clipped triangles inside 0..1: the
// software renderer refuses a whole draw whose coordinates stray even by rounding (-3e-8).
TEST_F(WidgetRenderTest, NineSliceStretchesTheMiddleAndKeepsTheCorners) {
    // A 30 × 30 picture of 10-pixel blocks stretched to 100 × 60 from (10, 10).
    const Image picture = blocks(3, 3, 10, 10);
    auto* texture = new Texture2D(backend_.createTexture(picture), Size(30, 30), "");
    SpriteFrameCache::getInstance()->addSpriteFrame(
        SpriteFrame::create(texture, Rect(0, 0, 30, 30), false, Vec2::ZERO, Size(30, 30)), "nine.png");
    texture->release();
    Scale9Sprite* frame = Scale9Sprite::createWithSpriteFrameName("nine.png");
    frame->setContentSize(Size(100, 60));
    frame->setPosition(60, 40);
    scene_->addChild(frame);
    expectPixels({{{11, 11}, blockColour(0, 2)},  // lower-left corner, picture's bottom row
                  {{17, 17}, blockColour(0, 2)},
                  {{40, 13}, blockColour(1, 2)},  // bottom edge
                  {{99, 11}, blockColour(1, 2)},
                  {{104, 16}, blockColour(2, 2)},  // lower-right corner
                  {{60, 40}, blockColour(1, 1)},   // centre
                  {{15, 40}, blockColour(0, 1)},   // left edge
                  {{105, 65}, blockColour(2, 0)},  // upper-right corner
                  {{5, 40}, kClear},
                  {{60, 72}, kClear}});
}

TEST_F(WidgetRenderTest, RadialProgressShowsTheSweptQuarter) {
    ProgressTimer* ring = ProgressTimer::create(spriteOf(blocks(1, 1, 40, 40)));
    ring->setPosition(60, 60);  // 40..80 × 40..80
    ring->setPercentage(25);
    scene_->addChild(ring);
    expectPixels({{{70, 70}, blockColour(0, 0)},
                  {{78, 42}, kClear},  // lower right: not yet swept
                  {{45, 45}, kClear},
                  {{45, 75}, kClear}});
}

TEST_F(WidgetRenderTest, BarProgressFillsFromTheLeft) {
    ProgressTimer* bar = ProgressTimer::create(spriteOf(blocks(4, 1, 20, 20)));  // 80 × 20, from x 20
    bar->setType(ProgressTimer::Type::BAR);
    bar->setMidpoint(Vec2(0, 0.5f));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(50);
    bar->setPosition(60, 60);
    scene_->addChild(bar);
    expectPixels({{{25, 60}, blockColour(0, 0)}, {{55, 60}, blockColour(1, 0)}, {{65, 60}, kClear}});
}

TEST_F(WidgetRenderTest, CharacterMapDrawsEachCharactersCell) {
    // The map is a rendered frame of 12 × 6 cells of 10 × 20, written as a picture file.
    Sprite* map = spriteOf(blocks(12, 6, 10, 20));
    map->setPosition(60, 60);
    scene_->addChild(map);
    Director::getInstance()->stepFrame(1.0f / 60);
    const std::string dir = testing::TempDir();
    ASSERT_TRUE(backend_.savePng(dir + "/charmap.png"));
    map->removeFromParent();
    FileUtils::getInstance()->setSearchPaths({dir});

    // "0" is cell 0, "<" (code 48 + 12) the first cell of the second row, "/" has no cell.
    LabelAtlas* label = LabelAtlas::create("0</0", "charmap.png", 10, 20, '0');
    label->setPosition(30, 50);
    scene_->addChild(label);
    EXPECT_EQ(label->getContentSize(), Size(40, 20));
    expectPixels({{{35, 60}, blockColour(0, 0)},
                  {{45, 60}, blockColour(0, 1)},
                  {{55, 60}, kClear},
                  {{65, 60}, blockColour(0, 0)},
                  {{75, 60}, kClear}});
}
