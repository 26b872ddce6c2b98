// libFuzzer target: any text read as the host's fee levels is refused with the line and the
// fault, or gives levels within their bounds.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/services/FeeLevelFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<HostInterface::FeeLevel> levels;
    std::string error;
    if (!FeeLevelFile::parse(std::string(reinterpret_cast<const char*>(data), size), levels, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    for (const HostInterface::FeeLevel& level : levels) {
        if (level.rangeMin < 0 || (level.rangeMax != -1 && level.rangeMax < level.rangeMin) ||
            !(level.rate >= 0 && level.rate <= 1))
            std::abort();
    }
    return 0;
}
