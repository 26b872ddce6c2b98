// libFuzzer target: any text read as the server's table settings is refused with the line and
// the fault, or gives tables that keep the file's bounds.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "server/SettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<srv::TableSettings> tables;
    std::string error;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!srv::SettingsFile::parse(text, tables, error)) {
        if (error.empty() || !tables.empty()) std::abort();
        return 0;
    }
    for (const srv::TableSettings& t : tables) {
        if (t.name.empty() || t.name.size() > 31 || t.smallBlind > t.bigBlind || t.minBuyIn > t.maxBuyIn ||
            t.minBuyIn < t.bigBlind || t.bots > 8)
            std::abort();
    }
    return 0;
}
