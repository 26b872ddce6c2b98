#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// Reads the width and height of a PNG or baseline/progressive JPEG from its header bytes,
/// without decoding it; answers false for anything else.
bool readImageSize(const std::vector<uint8_t>& data, int& width, int& height);

}  // namespace engine
