#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/backend/ImageFile.h"

namespace {

struct Pixel {
    int r, g, b, a;
};

Pixel at(const engine::Image& image, int x, int y) {
    const uint8_t* p = image.rgba.data() + (static_cast<size_t>(y) * image.width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Checks the picture the example wrote (its path comes from the ctest run that made it).
TEST(ExamplePng, ShowsTheTableTheCardAndTheTitle) {
    const char* path = std::getenv("PT_EXAMPLE_PNG");
    ASSERT_NE(path, nullptr) << "PT_EXAMPLE_PNG names the picture; ctest -R engine_example sets it";
    engine::Image png;
    ASSERT_TRUE(engine::decodeImageFile(path, png));
    ASSERT_EQ(png.width, 750);
    ASSERT_EQ(png.height, 1334);

    // The felt fills the corners.
    for (const auto& [x, y] : {std::pair{5, 5}, {744, 5}, {5, 1328}, {744, 1328}}) {
        const Pixel felt = at(png, x, y);
        EXPECT_GT(felt.g, felt.r + 40) << x << ", " << y;
        EXPECT_EQ(felt.a, 255);
    }
    // The card has slid to the middle: white at its edge, red in its diamond (rotated 15 degrees
    // about its centre, so look near the centre).
    const Pixel cardEdge = at(png, 375 - 30, 667 + 40);
    EXPECT_GT(cardEdge.r + cardEdge.g + cardEdge.b, 3 * 230);
    const Pixel diamond = at(png, 375, 667);
    EXPECT_GT(diamond.r, 150);
    EXPECT_LT(diamond.g, 80);
    // The title is light text across the top: some bright pixels in its row.
    int bright = 0;
    for (int x = 150; x < 600; ++x) {
        const Pixel p = at(png, x, 120);
        if (p.r > 200 && p.g > 200 && p.b > 200) ++bright;
    }
    EXPECT_GT(bright, 10);
}

}  // namespace
