/*
 * Translates between the message's record members and flat byte buffers. The command type and the
 * direction together select which records form the body, and bodyParts holds that choice for
 * measuring, writing and reading alike, so the three cannot disagree on layout. Records are copied
 * byte for byte with no conversion, which makes their memory layout the wire layout. The type in
 * cmdHeader must therefore be set before any body is measured or written.
 */
#include "net/CPMessage.h"

#include <algorithm>

namespace {

// Takes the record by reference because the part keeps a pointer to it: the pointer leads into the
// message itself and is valid only as long as the message is.
template <typename Record>
CPMessage::BodyPart part(Record& record) {
    return {&record, static_cast<unsigned>(sizeof(Record))};
}

}  // namespace

// Defined here, not defaulted in the class: a constructor the class provides makes `new
// CPMessage()` run only the members' own zeroing, not a whole-object memset before it as well.
CPMessage::CPMessage() = default;

// Fills `parts` in wire order and returns how many were set. The array holds three, the most any
// case adds (the reply to entering a room), so a case with a fourth record needs a larger array
// here and in the callers.
int CPMessage::bodyParts(Direction direction, BodyPart (&parts)[3]) {
    const bool out = direction == Direction::ToServer;
    int n = 0;
    auto add = [&](BodyPart p) { parts[n++] = p; };
    switch (cmdHeader.type) {
        case PCMD_ENTER_ROOM:
            if (out) {
                add(part(enterReq));
            } else {
                add(part(room));
                add(part(player));
                add(part(hand));
            }
            break;
        case PCMD_OCCUPY:
        case PCMD_CANCEL_OCCUPY:
            add(out ? part(seatReq) : part(occupy));
            break;
        case PCMD_SIT_DOWN:
            add(out ? part(sitReq) : part(player));
            break;
        case PCMD_STAND_UP:
        case PCMD_QUIT:
            add(out ? part(sitReq) : part(leave));
            break;
        case PCMD_TABLE_START:
            add(out ? part(tableReq) : part(tableStart));
            break;
        case PCMD_GAME_START:
            // The comma keeps both calls under the one `if`. Towards the server this command has
            // no body, so the count stays 0.
            if (!out) add(part(pot)), add(part(deal));
            break;
        case PCMD_FLOP:
        case PCMD_TURN:
        case PCMD_RIVER:
            if (!out) add(part(pot)), add(part(board));
            break;
        case PCMD_CHECK:
        case PCMD_CALL:
        case PCMD_RAISE:
        case PCMD_FOLD:
            if (out) {
                add(part(actionReq));
            } else {
                add(part(pot));
                add(part(action));
            }
            break;
        case PCMD_GAME_END:
            if (!out) add(part(pot)), add(part(gameResult));
            break;
        case PCMD_EMOTION:
            add(out ? part(emotionReq) : part(emotion));
            break;
        case PCMD_PROPERTY:
            add(out ? part(propertyReq) : part(property));
            break;
        case PCMD_DELAY:
            add(out ? part(delayReq) : part(delay));
            break;
        case PCMD_PRE_RECORD:
            add(out ? part(recordReq) : part(preRecord));
            break;
        case PCMD_COLLECT_RECORD:
            add(out ? part(recordReq) : part(collect));
            break;
        case PCMD_LIVE_STATUS:
            add(out ? part(liveReq) : part(liveStatus));
            break;
        case PCMD_SHOW_CARDS:
            add(out ? part(showReq) : part(showCards));
            break;
        case PCMD_TABLE_END:
            if (!out) add(part(tableEnd));
            break;
        case PCMD_RESET_GAME_STATUS:
            add(out ? part(statusReq) : part(gameStatus));
            break;
        case PCMD_UPDATE_BRING_IN_TIMES:
            add(out ? part(bringInReq) : part(bringIn));
            break;
        default:
            break;
    }
    return n;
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
