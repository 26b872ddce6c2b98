#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// Decoded picture: rows top to bottom, 4 bytes per pixel (R, G, B, A, not premultiplied).
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    /// True when the picture has pixels.
    bool valid() const {
        return width > 0 && height > 0 && rgba.size() == static_cast<size_t>(width) * height * 4;
    }
};

}  // namespace engine
