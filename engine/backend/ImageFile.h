#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Image.h"

namespace engine {

/// Decodes PNG (any colour type and depth, interlaced, with tRNS) or baseline or progressive
/// JPEG bytes, told apart by their signature, into RGBA pixels with libpng and libjpeg; logs with
/// `name` and answers false when it cannot (nothing is kept then). Thread-safe.
bool decodeImageBytes(const uint8_t* data, size_t size, const std::string& name, Image& out);
/// Decodes the PNG or JPEG file at `path` (a full path) as decodeImageBytes does. Thread-safe.
bool decodeImageFile(const std::string& path, Image& out);
/// Encodes `image` as the bytes of an 8-bit RGBA PNG file (not interlaced) into `out`; logs and
/// answers false when it cannot.
bool encodePngBytes(const Image& image, std::vector<uint8_t>& out);
/// Writes `image` as a PNG file at `path`; logs and answers false when it cannot.
bool writePngFile(const Image& image, const std::string& path);

}  // namespace engine
