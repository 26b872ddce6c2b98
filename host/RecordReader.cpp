/*
 * Turns a stream of bytes back into a header and entries, counting what it takes so that a message
 * can name the byte. Header fields come straight from the stream, while an entry's payload is
 * loaded whole and then decoded from memory, so its fields cannot run on into the next entry.
 * readHeader has to come first, then next until it returns false, when error() tells a plain end
 * from damage. The order and widths of the fields have to match what RecordWriter appends.
 */
#include "host/RecordReader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace {

using Entry = SessionRecord::Entry;
using Kind = Entry::Kind;

template <typename T>
T fromLittleEndian(const unsigned char* bytes) {
    // The copy avoids an unaligned read and leaves the source untouched when the bytes are
    // reversed. The bytes 2C 01 read as a uint16_t give 300 on either kind of machine.
    unsigned char copy[sizeof(T)];
    std::memcpy(copy, bytes, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) std::reverse(copy, copy + sizeof(T));
    T value;
    std::memcpy(&value, copy, sizeof(T));
    return value;
}

// The fields of one entry's payload, read front to back; a read past its end fails.
class Payload {
public:
    explicit Payload(const std::string& bytes) : bytes_(bytes) {}

    template <typename T>
    bool get(T& out) {
        // A field that does not fit leaves both `out` and the position as they were.
        if (left() < sizeof(T)) return false;
        out = fromLittleEndian<T>(reinterpret_cast<const unsigned char*>(bytes_.data()) + at_);
        at_ += sizeof(T);
        return true;
    }
    bool text(std::string& out) {
        uint16_t length = 0;
        // The length is compared with what is left before the bytes are copied; a length of 5 with
        // 3 bytes left fails.
        if (!get(length) || left() < length) return false;
        out.assign(bytes_, at_, length);
        at_ += length;
        return true;
    }
    std::vector<uint8_t> rest() {
        std::vector<uint8_t> out(bytes_.begin() + static_cast<std::ptrdiff_t>(at_), bytes_.end());
        at_ = bytes_.size();
        return out;
    }
    // Cannot wrap below zero, as `at_` moves only after a check that the bytes are there.
    size_t left() const { return bytes_.size() - at_; }

private:
    // Not a copy, so the string has to outlive the Payload.
    const std::string& bytes_;
    size_t at_ = 0;
};

// Accepts only 0 and 1; for 2 it returns false and leaves `out` false.
bool flagOf(uint8_t value, bool& out) {
    out = value == 1;
    return value <= 1;
}

// Tests the raw byte against the span from TOUCH_BEGAN to KEY_RELEASED, so an input type added
// outside that span would be refused.
bool isInputType(uint8_t type) {
    return type >= static_cast<uint8_t>(engine::InputEvent::Type::TOUCH_BEGAN) &&
           type <= static_cast<uint8_t>(engine::InputEvent::Type::KEY_RELEASED);
}

}  // namespace

// Returns false in every case, so that a caller can set the message and give up in one statement.
bool RecordReader::fail(std::string message) {
    error_ = std::move(message);
    return false;
}

bool RecordReader::take(void* out, size_t length, const char* where) {
    in_.read(static_cast<char*>(out), static_cast<std::streamsize>(length));
    const auto got = static_cast<uint64_t>(in_.gcount());
    // Counts the bytes that really came, so a cut is reported where the data ends: 4 bytes wanted
    // at byte 118 with 2 left gives "cut at byte 120".
    offset_ += got;
    if (got < length) return fail("cut at byte " + std::to_string(offset_) + " in " + where);
    return true;
}

template <typename T>
bool RecordReader::number(T& out, const char* where) {
    unsigned char bytes[sizeof(T)];
    if (!take(bytes, sizeof(T), where)) return false;
    out = fromLittleEndian<T>(bytes);
    return true;
}

bool RecordReader::text(std::string& out, const char* where) {
    uint16_t length = 0;
    if (!number(length, where)) return false;
    // The 16-bit length keeps this allocation to 65535 bytes at most, even when the stream holds
    // fewer.
    out.assign(length, '\0');
    return take(out.data(), length, where);
}

bool RecordReader::readHeader(SessionRecord::Header& header) {
    const char* where = "the header";
    char magic[sizeof SessionRecord::kMagic];
    // On a short read `offset_` is the number of magic bytes that came, and just those are
    // compared. A file holding "PTRE" is reported as cut at byte 4, while an empty one or one
    // holding "PNG" is no session record.
    if (!take(magic, sizeof magic, where)) {
        // A file shorter than the magic is as likely not a record at all.
        if (offset_ == 0 || std::memcmp(magic, SessionRecord::kMagic, offset_) != 0)
            return fail("not a session record (it does not start with \"PTRECORD\")");
        return false;
    }
    if (std::memcmp(magic, SessionRecord::kMagic, sizeof magic) != 0)
        return fail("not a session record (it does not start with \"PTRECORD\")");
    // The version is settled before any later field is read, because the layout of those fields
    // depends on it.
    if (!number(header.version, where)) return false;
    if (header.version != SessionRecord::kVersion)
        return fail("format version " + std::to_string(header.version) + "; this build reads version " +
                    std::to_string(SessionRecord::kVersion));
    // Read as whole bytes, not as bools, so that values other than 0 and 1 can be refused below.
    uint8_t club = 0, voice = 0;
    uint16_t levels = 0;
    if (!text(header.build, where) || !number(header.width, where) || !number(header.height, where) ||
        !number(header.userId, where) || !text(header.nickName, where) || !number(header.tableId, where) ||
        !number(club, where) || !number(voice, where) || !number(header.language, where) ||
        !number(levels, where))
        return false;
    if (header.width == 0 || header.height == 0 || header.width > SessionRecord::kMaxSurfaceSide ||
        header.height > SessionRecord::kMaxSurfaceSide)
        return fail("bad surface size " + std::to_string(header.width) + "x" + std::to_string(header.height) +
                    " in the header");
    if (!flagOf(club, header.club) || !flagOf(voice, header.voice))
        return fail("bad club or sound flag in the header");
    // Checked before the list is sized, so a damaged count is refused without allocating for it.
    if (levels > SessionRecord::kMaxFeeLevels)
        return fail(std::to_string(levels) + " fee levels in the header, at most " +
                    std::to_string(SessionRecord::kMaxFeeLevels) + " allowed");
    header.feeLevels.assign(levels, {});
    for (HostInterface::FeeLevel& level : header.feeLevels) {
        if (!number(level.rangeMin, where) || !number(level.rangeMax, where) || !number(level.rate, where))
            return false;
        if (!std::isfinite(level.rate)) return fail("bad fee rate in the header");
    }
    return true;
}

bool RecordReader::next(SessionRecord::Entry& entry) {
    // Messages about the entry as a whole name the byte where it starts, not the one reached when
    // the fault was found.
    const uint64_t at = offset_;
    uint8_t kind = 0;
    // Read without take(), since finding no byte here is the normal end and must leave error()
    // empty. Running out anywhere later in the entry is a cut.
    in_.read(reinterpret_cast<char*>(&kind), 1);
    if (in_.gcount() == 0) return false;  // the end, between entries
    ++offset_;
    if (kind < 1 || kind > Entry::kLastKind)
        return fail("unknown entry kind " + std::to_string(kind) + " at byte " + std::to_string(at));
    const std::string where = std::string("a ") + SessionRecord::kindName(kind) + " entry";
    uint32_t length = 0;
    if (!number(length, where.c_str())) return false;
    // Has to precede the allocation below, or a damaged length could ask for nearly 4 GiB.
    if (length > SessionRecord::kMaxPayload)
        return fail(std::string(SessionRecord::kindName(kind)) + " entry at byte " + std::to_string(at) +
                    " is " + std::to_string(length) + " bytes long, more than the " +
                    std::to_string(SessionRecord::kMaxPayload) + " allowed");
    std::string payload(length, '\0');
    if (!take(payload.data(), length, where.c_str())) return false;
    // Clears what an earlier entry left behind, as decode sets only the fields of its own kind.
    entry = Entry();
    entry.kind = static_cast<Kind>(kind);
    return decode(entry, payload, at);
}

// Two things can go wrong: `whole` turns false when the payload is too short for its fields, and
// `problem` describes a value out of range. Both are turned into one message at the end.
bool RecordReader::decode(SessionRecord::Entry& entry, const std::string& bytes, uint64_t at) {
    Payload payload(bytes);
    std::string problem;
    bool whole = true;  // the fields read fitted the payload
    uint8_t flag = 0;
    switch (entry.kind) {
        case Kind::FRAME:
            whole = payload.get(entry.seconds);
            // Written as a negated range so that NaN, for which both comparisons are false, is
            // refused too. Both 0 and the limit itself pass.
            if (whole && !(entry.seconds >= 0 && entry.seconds <= SessionRecord::kMaxFrameSeconds))
                problem = "frame time " + std::to_string(entry.seconds) + " s";
            break;
        case Kind::CONNECTED:
        case Kind::DISCONNECTED:
            break;
        case Kind::PACKET:
            // Takes all that is left, so a packet of any length, even 0, passes the check for
            // surplus bytes.
            entry.bytes = payload.rest();
            break;
        case Kind::INPUT: {
            uint8_t type = 0, key = 0;
            whole = payload.get(type) && payload.get(entry.input.touchId) &&
                    payload.get(entry.input.location.x) && payload.get(entry.input.location.y) &&
                    payload.get(key);
            // Leaves before the range checks, which would otherwise judge fields that were never
            // read.
            if (!whole) break;
            entry.input.type = static_cast<engine::InputEvent::Type>(type);
            entry.input.key = static_cast<engine::KeyCode>(key);
            if (!isInputType(type))
                problem = "input type " + std::to_string(type);
            else if (key > static_cast<uint8_t>(engine::KeyCode::MENU))
                problem = "key " + std::to_string(key);
            else if (!std::isfinite(entry.input.location.x) || !std::isfinite(entry.input.location.y))
                problem = "touch point not a number";
            break;
        }
        case Kind::VOICE_STARTED:
            whole = payload.get(entry.userId) && payload.text(entry.text);
            break;
        case Kind::VOICE_ENDED:
            whole = payload.get(entry.userId);
            break;
        case Kind::HEAD_IMAGE:
            whole = payload.get(entry.userId) && payload.text(entry.text);
            // A bad extension leaves the picture unread in the payload. The check after the switch
            // therefore looks for surplus bytes only when `problem` is empty, or it would replace
            // this message.
            if (whole && !SessionRecord::isExtension(entry.text))
                problem = "file extension \"" + entry.text + "\"";
            else
                entry.bytes = payload.rest();
            break;
        case Kind::FRIEND:
            whole = payload.get(entry.userId) && payload.get(flag);
            if (whole && !flagOf(flag, entry.flag)) problem = "flag " + std::to_string(flag);
            break;
        case Kind::HISTORY_AUDIO:
            whole = payload.get(flag);
            if (whole && !flagOf(flag, entry.flag)) problem = "flag " + std::to_string(flag);
            break;
        case Kind::SENT:
            whole = payload.get(entry.length) && payload.get(entry.hash);
            break;
    }
    // A frame's payload is one 8-byte double, so 5 bytes are reported as less than its fields and
    // 10 as more.
    if (!whole || (problem.empty() && payload.left() != 0))
        problem =
            std::to_string(bytes.size()) + " bytes long, " + (whole ? "more" : "less") + " than its fields";
    if (problem.empty()) return true;
    return fail("bad " + std::string(SessionRecord::kindName(static_cast<uint8_t>(entry.kind))) +
                " entry at byte " + std::to_string(at) + ": " + problem);
}
