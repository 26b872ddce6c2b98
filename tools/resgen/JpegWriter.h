#pragma once

#include "Canvas.h"

#include <string>

/// Writes pictures as baseline JPEG files (the table background is a photo-like picture that
/// ships as JPEG). The encoder adds no time or machine data, so the bytes depend on the pixels only.
class JpegWriter {
public:
    /// Writes `picture` (alpha ignored) to `path` at the given quality (1..100); false on failure.
    static bool write(const Canvas& picture, const std::string& path, int quality);
};
