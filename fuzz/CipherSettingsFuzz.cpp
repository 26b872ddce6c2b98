// libFuzzer target: any text read as cipher settings is refused with a reason or accepted, and
// accepted settings write out and read back as the same keys.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "net/CipherSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CipherSettings settings;
    std::string error;
    if (!settings.parse(std::string(reinterpret_cast<const char*>(data), size), error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    CipherSettings again;
    if (!again.parse(settings.toXml("fuzz"), error) ||
        std::memcmp(settings.keyBlocks, again.keyBlocks, sizeof settings.keyBlocks) != 0 ||
        std::memcmp(settings.teaKey, again.teaKey, sizeof settings.teaKey) != 0 ||
        std::memcmp(settings.iv, again.iv, sizeof settings.iv) != 0)
        std::abort();
    return 0;
}
