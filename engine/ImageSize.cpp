/*
 * Reads picture dimensions straight from PNG and JPEG header bytes. readImageSize tries the PNG
 * layout first and then walks the JPEG segments; width and height may have been overwritten even
 * when it answers false.
 */
#include "engine/ImageSize.h"

#include <cstddef>

namespace engine {

namespace {
uint32_t bigEndian(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

bool pngSize(const std::vector<uint8_t>& d, int& width, int& height) {
    static const uint8_t magic[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (d.size() < 24) return false;
    for (int i = 0; i < 8; ++i) {
        if (d[i] != magic[i]) return false;
    }
    // After the 8-byte signature come the length and type of the first chunk, 4 bytes each, so the
    // width starts at 16 and the height at 20.
    width = static_cast<int>(bigEndian(&d[16], 4));
    height = static_cast<int>(bigEndian(&d[20], 4));
    return width > 0 && height > 0;
}

bool jpegSize(const std::vector<uint8_t>& d, int& width, int& height) {
    if (d.size() < 4 || d[0] != 0xFF || d[1] != 0xD8) return false;
    size_t i = 2;
    while (i + 4 <= d.size()) {
        if (d[i] != 0xFF) return false;
        uint8_t marker = d[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        size_t length = bigEndian(&d[i + 2], 2);
        // Start-of-frame markers (not DHT C4, JPG C8, DAC CC) carry the size.
        bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            if (i + 9 > d.size()) return false;
            height = static_cast<int>(bigEndian(&d[i + 5], 2));
            width = static_cast<int>(bigEndian(&d[i + 7], 2));
            return width > 0 && height > 0;
        }
        if (length < 2) return false;
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // puts the next one at 20.
        i += 2 + length;
    }
    return false;
}
}  // namespace

bool readImageSize(const std::vector<uint8_t>& data, int& width, int& height) {
    return pngSize(data, width, height) || jpegSize(data, width, height);
}

}  // namespace engine
