/*
 * Feeds hand-built image headers to readImageSize() and checks that it either reports the right
 * width and height or refuses the data. The png() and jpeg() helpers build just enough bytes to
 * reach the size fields, and truncated() cuts such a header short. No pixel data is ever present,
 * so success must depend on the header alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ImageSize.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes png(uint32_t w, uint32_t h) {
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // Writes the width and then the height, high byte first: 750 becomes 0, 0, 2, 238. The result
    // is 16 + 8 = 24 bytes long.
    for (uint32_t v : {w, h}) {
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<uint8_t>(v >> shift));
    }
    return b;
}

// Start of image, a JFIF segment, a table segment, then a start-of-frame of `marker`.
Bytes jpeg(uint8_t marker, uint16_t w, uint16_t h) {
    Bytes b = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
    b.insert(b.end(), {0xFF, 0xC4, 0x00, 0x03, 0x00});  // a (tiny) huffman table: not a frame
    // In this segment height comes before width, the reverse of PNG. It starts at byte 25, behind
    // segments the reader has to skip.
    b.insert(b.end(),
             {0xFF, marker, 0x00, 0x11, 0x08, uint8_t(h >> 8), uint8_t(h), uint8_t(w >> 8), uint8_t(w), 3});
    return b;
}

struct SizeCase {
    const char* name;
    Bytes data;
    bool ok;
    int width, height;
};

class ImageSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ImageSize, ReadsTheHeaderOrRefuses) {
    const SizeCase& c = GetParam();
    int w = 0, h = 0;
    EXPECT_EQ(engine::readImageSize(c.data, w, h), c.ok);
    // The sizes of refused cases are placeholders and are not compared.
    if (c.ok) {
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
    }
}

// Keeping 20 bytes of a PNG leaves the width but no height; keeping 28 of a JPEG ends three bytes
// into the frame segment.
Bytes truncated(Bytes b, size_t keep) {
    b.resize(keep);
    return b;
}

INSTANTIATE_TEST_SUITE_P(Headers, ImageSize,
                         ::testing::Values(SizeCase{"png", png(750, 1334), true, 750, 1334},
                                           SizeCase{"baselineJpeg", jpeg(0xC0, 640, 480), true, 640, 480},
                                           SizeCase{"progressiveJpeg", jpeg(0xC2, 100, 50), true, 100, 50},
                                           SizeCase{"pngCutShort", truncated(png(8, 8), 20), false, 0, 0},
                                           SizeCase{"jpegCutInTheFrame", truncated(jpeg(0xC0, 8, 8), 28),
                                                    false, 0, 0},
                                           SizeCase{"emptyPng", png(0, 0), false, 0, 0},
                                           SizeCase{"text", Bytes{'h', 'e', 'l', 'l', 'o'}, false, 0, 0},
                                           SizeCase{"nothing", Bytes{}, false, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
