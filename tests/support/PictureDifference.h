#pragma once

#include <algorithm>
#include <cstdlib>

#include "engine/Image.h"

/// How far two frames of one size drawn by SDL's software renderer and by the GL ES 2 renderer
/// are apart, and how far they may be. They differ where they should: GL filters pictures
/// linearly where the software renderer takes the nearest texel (pictures drawn at another scale,
/// above all at 375 x 667, and rotated ones), and GL covers a pixel by its centre where the
/// software renderer rounds corners to whole pixels (edges of text strokes and clipped circles).
struct PictureDifference {
    /// A pixel whose largest channel difference passes this counts as far apart.
    static constexpr int kFar = 64;

    /// The share of pixels far apart and the mean difference over every channel (levels of 255).
    double farShare = 0;
    double mean = 0;

    /// The difference of two frames of the same size.
    static PictureDifference between(const engine::Image& a, const engine::Image& b) {
        PictureDifference d;
        long long far = 0, sum = 0;
        for (size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4) {
            int largest = 0;
            for (size_t c = 0; c < 4; ++c) {
                const int step = std::abs(a.rgba[i + c] - b.rgba[i + c]);
                largest = std::max(largest, step);
                sum += step;
            }
            far += largest > kFar;
        }
        const double pixels = static_cast<double>(std::max<size_t>(a.rgba.size() / 4, 1));
        d.farShare = far / pixels;
        d.mean = sum / (pixels * 4);
        return d;
    }

    /// Whether the difference is within the tolerance for frames drawn at `pixelsPerUnit`, a
    /// little above the largest measured on the table's scenes. One pixel a design unit: at most
    /// 2 % of the pixels far apart and a mean of 2.5 levels. Fewer (375 x 667 is half), where
    /// every picture is scaled and linear filtering and the nearest texel part most: 4.5 % and
    /// 4.5 levels.
    bool within(float pixelsPerUnit) const {
        const bool fullScale = pixelsPerUnit >= 1;
        return farShare <= (fullScale ? 0.02 : 0.045) && mean <= (fullScale ? 2.5 : 4.5);
    }
};
