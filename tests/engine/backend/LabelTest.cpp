/*
 * Checks that a Label takes the size the backend measures for its text, and that its glyphs are
 * drawn inside that size. The measuring tests ask a NullBackend directly and compare the answer
 * with what the label reports, so no font metrics are written down here. The pixel test draws one
 * frame offscreen through SdlBackend and counts coloured pixels. Each fixture owns its backend and
 * resets the Director singleton in TearDown, before that backend is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/backend/NullBackend.h"
#include "engine/backend/SdlBackend.h"

namespace {

using namespace engine;

class LabelTest : public ::testing::Test {
protected:
    // Must come before any label is made, since labels get their size through the Director's
    // backend.
    void SetUp() override { Director::getInstance()->setBackend(&backend); }
    void TearDown() override { Director::getInstance()->reset(); }

    // A zero box asks for the text's natural size. Alignment is left at its default, although the
    // labels compared with it may be centred: it must not affect the size.
    Size measure(const std::string& text, float size, Size box = Size::ZERO) {
        TextRequest request;
        request.text = text;
        request.fontName = "arial";
        request.fontSize = size;
        request.dimensions = box;
        return backend.measureText(request);
    }

    NullBackend backend{750, 1334};
};

TEST_F(LabelTest, ContentSizeFollowsTextFontAndBox) {
    const Size hello = measure("Hello", 24);
    // Keeps the comparisons below from passing on sizes that are all zero.
    ASSERT_GT(hello.width, 50);
    // A box side above zero is taken as it is, and a zero height follows the text. "Hello Hello"
    // has only 4 units more than one word needs, so it wraps into two lines and is twice as high.
    const struct {
        const char* text;
        float size;
        Size box;
        Size expected;
    } cases[] = {
        {"Hello", 24, Size::ZERO, hello},
        {"Hello", 48, Size::ZERO, measure("Hello", 48)},
        {"Hello", 24, Size(200, 80), Size(200, 80)},
        {"Hello", 24, Size(200, 0), Size(200, hello.height)},
        {"Hello Hello", 24, Size(hello.width + 4, 0), Size(hello.width + 4, 2 * hello.height)},
        {"", 24, Size::ZERO, Size::ZERO},
    };
    for (const auto& c : cases) {
        Label* label = Label::createWithTTF(c.text, "arial", c.size, c.box, TextHAlignment::CENTER);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getContentSize(), c.expected) << c.text << " at " << c.size;
        EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    }
}

// No frame is stepped between a change and its check, so each setter has to measure by itself.
TEST_F(LabelTest, ChangesAreMeasuredAtOnce) {
    Label* label = Label::createWithSystemFont("", "arial", 24);
    label->setString("Hello");
    EXPECT_EQ(label->getContentSize(), measure("Hello", 24));
    label->setFontSize(36);
    EXPECT_EQ(label->getContentSize(), measure("Hello", 36));
    label->setDimensions(300, 100);
    EXPECT_EQ(label->getContentSize(), Size(300, 100));
    label->setDimensions(0, 0);  // back to the natural width
    EXPECT_EQ(label->getContentSize(), measure("Hello", 36));
    label->setString("Hello\nHello");
    EXPECT_EQ(label->getContentSize().height, 2 * measure("Hello", 36).height);
}

TEST_F(LabelTest, CutUtf8NicknameIsMeasuredAndDrawn) {
    // E0 B8 are the first two bytes of a three-byte UTF-8 character. The label must come out wider
    // than "Som", so the broken end still takes up room.
    Label* label = Label::createWithTTF("Som\xE0\xB8", "arial", 21);
    EXPECT_GT(label->getContentSize().width, measure("Som", 21).width);
    Scene* scene = Scene::create();
    scene->addChild(label);
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->stepFrame(1.0f / 60);  // draws through the backend without a crash
}

class LabelPixels : public ::testing::Test {
protected:
    void TearDown() override { Director::getInstance()->reset(); }
    SdlBackend backend{SdlBackend::Config{SdlBackend::Mode::OFFSCREEN, 200, 100, "test"}};
};

TEST_F(LabelPixels, GlyphsAreDrawnInTheTextColourInsideTheLabel) {
    Director* director = Director::getInstance();
    director->setBackend(&backend);
    director->getView()->setFrameSize(Size(200, 100));
    // Frame and design size are equal, so one design unit is one pixel and the label's size can be
    // compared with pixel positions.
    director->getView()->setDesignResolutionSize(200, 100, ResolutionPolicy::FIXED_WIDTH);
    director->setClearColor(Color4B::BLACK);
    Scene* scene = Scene::create();
    Label* label = Label::createWithTTF("MMMM", "arial", 40);
    label->setTextColor(Color4B(255, 0, 0, 255));
    label->setPosition(100, 50);
    scene->addChild(label);
    director->runWithScene(scene);
    director->stepFrame(1.0f / 60);

    Image frame;
    ASSERT_TRUE(backend.readPixels(frame));
    const Size size = label->getContentSize();
    int redInside = 0;
    int litOutside = 0;
    for (int row = 0; row < frame.height; ++row) {
        for (int column = 0; column < frame.width; ++column) {
            const uint8_t* p = frame.rgba.data() + (static_cast<size_t>(row) * frame.width + column) * 4;
            // Compares pixel centres with the label's centre at (100, 50). Rows count from the top
            // and design y from the bottom, so row 0 lies at 100 - 0.5 = 99.5.
            const bool inside = std::abs(column + 0.5f - 100) < size.width / 2 &&
                                std::abs(frame.height - row - 0.5f - 50) < size.height / 2;
            if (inside && p[0] > 200 && p[1] == 0 && p[2] == 0) ++redInside;
            // The clear colour is black, so any channel above zero here is ink outside the label.
            if (!inside && (p[0] | p[1] | p[2])) ++litOutside;
        }
    }
    // A low floor rather than an exact count, since the smoothed edges of glyphs are darker and
    // not counted.
    EXPECT_GT(redInside, 200);
    EXPECT_EQ(litOutside, 0);
}

}  // namespace
