#include "net/CPMessage.h"

#include <algorithm>

// Defined here, not defaulted in the class: a constructor the class provides makes `new
// CPMessage()` run only the members' own zeroing, not a whole-object memset before it as well.
CPMessage::CPMessage() = default;

int CPMessage::bodyParts(Direction direction, BodyPart (&parts)[3]) {
    // Lists the given members as parts, in order, and answers how many.
    auto list = [&parts](auto&... records) {
        static_assert(sizeof...(records) <= 3, "a type carries at most three records");
        int n = 0;
        ((parts[n++] = BodyPart{&records, static_cast<unsigned>(sizeof(records))}), ...);
        return n;
    };
    const bool out = direction == Direction::ToServer;
    switch (cmdHeader.type) {
#define PT_MESSAGE(type, name, handler, toServer, fromServer) \
    case name:                                                \
        return out ? list toServer : list fromServer;
#include "net/MessageTypes.def"
        default:
            return 0;
    }
}

// Counts the body alone, without either header; an unknown type gives 0.
unsigned CPMessage::bodyLength(Direction direction) {
    BodyPart parts[3];
    const int n = bodyParts(direction, parts);
    unsigned total = 0;
    for (int i = 0; i < n; ++i) total += parts[i].size;
    return total;
}

unsigned CPMessage::writePlain(Direction direction, uint8_t* out, unsigned capacity) {
    BodyPart parts[3];
    const int n = bodyParts(direction, parts);
    // The output starts at the command header; packetHead is not written, although readUnpacked
    // expects it in front.
    unsigned length = sizeof(PCMD_HEADER);
    for (int i = 0; i < n; ++i) length += parts[i].size;
    // Checked before the first copy, so a buffer that is too small is left untouched. A written
    // message is at least one header long, so 0 can only mean failure.
    if (out == nullptr || length > capacity) return 0;
    std::memcpy(out, &cmdHeader, sizeof(PCMD_HEADER));
    unsigned at = sizeof(PCMD_HEADER);
    for (int i = 0; i < n; ++i) {
        std::memcpy(out + at, parts[i].data, parts[i].size);
        at += parts[i].size;
    }
    return length;
}

void CPMessage::readUnpacked(Direction direction, const uint8_t* unpacked, unsigned length) {
    // With length 0 every copy below turns into pure zeroing, so null input clears the headers.
    if (unpacked == nullptr) length = 0;
    // Copies the bytes of [at, at + size) that lie within length and zeroes the rest of the member.
    auto copy = [&](void* to, unsigned at, unsigned size) {
        // Testing `at` first keeps the unsigned subtraction from wrapping. For a 10-byte record at
        // offset 20 of 24 bytes, 4 are copied and the other 6 zeroed.
        const unsigned have = at < length ? std::min(size, length - at) : 0;
        if (have > 0) std::memcpy(to, unpacked + at, have);
        std::memset(static_cast<uint8_t*>(to) + have, 0, size - have);
    };
    copy(&packetHead, 0, sizeof(PCMD_PACKET_HEAD));
    // Has to come before bodyParts, which reads the type just copied here to choose the records.
    copy(&cmdHeader, sizeof(PCMD_PACKET_HEAD), sizeof(PCMD_HEADER));
    BodyPart parts[3];
    const int n = bodyParts(direction, parts);
    unsigned at = sizeof(PCMD_PACKET_HEAD) + sizeof(PCMD_HEADER);
    for (int i = 0; i < n; ++i) {
        copy(parts[i].data, at, parts[i].size);
        // Advances by the full record size even when the input ran out, so later records are
        // zeroed instead of being filled from the wrong offset. Bytes beyond the last record are
        // ignored.
        at += parts[i].size;
    }
}
