// libFuzzer target: any bytes given as a picture yield a positive size or a refusal, the PNG and
// JPEG header readers never read past the data, and the PNG and JPEG decoders either give pixels
// of a positive size or refuse, without crashing or leaking.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/ImageSize.h"
#include "engine/Log.h"
#include "engine/backend/ImageFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Nearly every input is refused, each with a line.
    engine::setLogWriter([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> picture(data, data + size);
    int width = 0, height = 0;
    if (engine::readImageSize(picture, width, height) && (width <= 0 || height <= 0)) std::abort();
    engine::Image decoded;
    if (engine::decodeImageBytes(data, size, "fuzz", decoded) && !decoded.valid()) std::abort();
    return 0;
}
