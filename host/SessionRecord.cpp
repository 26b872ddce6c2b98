/*
 * Holds the small rules that reader and writer share: kind names, the packet hash and the check of
 * file extensions.
 */
#include "host/SessionRecord.h"

#include <algorithm>
#include <iterator>

namespace {

// In the order of Entry::Kind, from 1.
constexpr const char* kKindNames[] = {"frame",         "connected",         "disconnected", "packet",
                                      "input",         "voice start",       "voice end",    "head image",
                                      "friend answer", "voice clip answer", "sent packet"};
// Stops the build when a kind is added at the end without a name.
static_assert(std::size(kKindNames) == SessionRecord::Entry::kLastKind);

}  // namespace

const char* SessionRecord::kindName(uint8_t kind) {
    return kind >= 1 && kind <= Entry::kLastKind ? kKindNames[kind - 1] : "unknown";
}

uint64_t SessionRecord::hashOf(const uint8_t* data, size_t length) {
    // An empty packet hashes to this starting value.
    uint64_t hash = 0xcbf29ce484222325ull;
    for (size_t i = 0; i < length; ++i) {
        hash ^= data[i];
        hash *= 0x100000001b3ull;
    }
    return hash;
}

bool SessionRecord::isExtension(const std::string& text) {
    // "jpg" and an empty string pass; "JPG" and "../x" do not.
    return text.size() <= 8 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
           });
}
