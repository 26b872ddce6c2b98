// libFuzzer target: any bytes given as a picture yield a positive size or a refusal, and the
// PNG and JPEG header readers never read past the data.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/ImageSize.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> picture(data, data + size);
    int width = 0, height = 0;
    if (engine::readImageSize(picture, width, height) && (width <= 0 || height <= 0)) std::abort();
    return 0;
}
