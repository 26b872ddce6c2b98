/*
 * Checks how a View fits screens of different shapes under the fixed-width policy: the scale comes
 * from the width alone, and the visible height follows from it, whatever design height was asked
 * for.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/View.h"

using namespace engine;

namespace {
struct ScreenCase {
    const char* name;
    Size frame;
    float contentScale;
    Size visible;
};

class FixedWidthPolicy : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(FixedWidthPolicy, ScreenWidthIsAlways750Units) {
    const ScreenCase& c = GetParam();
    View view;
    view.setFrameSize(c.frame);
    view.setDesignResolutionSize(750, 1334, ResolutionPolicy::FIXED_WIDTH);
    // The scale is frame width / 750. For 1080 × 1920 that is 1.44, leaving 1920 / 1.44 = 1333.3
    // units of height; for 1536 × 2048 it is 2.048, leaving 1000, well short of 1334.
    EXPECT_FLOAT_EQ(view.getContentScaleFactor(), c.contentScale);
    EXPECT_FLOAT_EQ(view.getVisibleSize().width, c.visible.width);
    EXPECT_FLOAT_EQ(view.getVisibleSize().height, c.visible.height);
    EXPECT_FLOAT_EQ(view.getScaleX(), view.getScaleY());
    // The top-left pixel is the top-left corner of the visible design area.
    Vec2 topLeft = view.pixelsToDesign(Vec2(0, 0));
    EXPECT_FLOAT_EQ(topLeft.x, 0);
    // Pixel y counts down from the top and design y up from the bottom, so pixel row 0 maps to the
    // full visible height.
    EXPECT_FLOAT_EQ(topLeft.y, c.visible.height);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FixedWidthPolicy,
    ::testing::Values(ScreenCase{"fullHd", {1080, 1920}, 1.44f, {750, 1920.0f * 750 / 1080}},
                      ScreenCase{"quadHd", {1440, 2560}, 1.92f, {750, 2560.0f * 750 / 1440}},
                      ScreenCase{"plus", {1242, 2208}, 1.656f, {750, 2208.0f * 750 / 1242}},
                      ScreenCase{"threeByFour", {1536, 2048}, 2.048f, {750, 1000}},
                      ScreenCase{"design", {750, 1334}, 1, {750, 1334}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
