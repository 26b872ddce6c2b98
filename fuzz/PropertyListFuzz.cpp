// libFuzzer target: any bytes read as a property list (XML or binary) give a value map or
// nothing, and every value reads as every type without a fault, as the consumers read them.
#include <cstdint>
#include <cstdlib>

#include "engine/FileUtils.h"

namespace {
size_t readAll(const engine::Value& value) {
    size_t sink = value.asBool() + value.asString().size();
    sink += static_cast<size_t>(value.asInt64()) + static_cast<size_t>(value.asInt()) + value.asUnsignedInt();
    sink += static_cast<size_t>(value.asDouble() > 0) + static_cast<size_t>(value.asFloat() > 0);
    for (const engine::Value& item : value.asValueVector()) sink += readAll(item);
    for (const auto& [key, item] : value.asValueMap()) sink += key.size() + readAll(item);
    return sink;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const engine::ValueMap map = engine::FileUtils::getInstance()->getValueMapFromData(data, size);
    volatile size_t sink = readAll(engine::Value(map));
    (void)sink;
    return 0;
}
