/*
 * Encodes the header and entries in the layout RecordReader takes apart, and appends them to the
 * file a frame at a time. write collects encoded entries in `pending_` until a FRAME entry makes
 * flush hand them over in one append; close sends whatever is left. The first append that fails
 * there sets `failed_`, after which write ignores entries and close gives the reason.
 */
#include "host/RecordWriter.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

namespace {

// Little-endian fields appended to a byte string.
template <typename T>
void number(std::string& out, T value) {
    // The width in the file is the size of T, so callers name T where the value is a bool or an
    // enum.
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) std::reverse(bytes, bytes + sizeof(T));
    out.append(reinterpret_cast<const char*>(bytes), sizeof(T));
}

void text(std::string& out, const std::string& value) {
    // A longer string is cut to 65535 bytes, so that the length written always matches the bytes
    // that follow.
    const size_t length = std::min<size_t>(value.size(), UINT16_MAX);
    number<uint16_t>(out, static_cast<uint16_t>(length));
    out.append(value, 0, length);
}

// Gives the fields alone, as write puts the kind and length in front. The order has to match
// RecordReader::decode.
std::string payloadOf(const SessionRecord::Entry& entry) {
    using Kind = SessionRecord::Entry::Kind;
    std::string out;
    switch (entry.kind) {
        case Kind::FRAME:
            number(out, entry.seconds);
            break;
        case Kind::CONNECTED:
        case Kind::DISCONNECTED:
            break;
        case Kind::PACKET:
            out.assign(entry.bytes.begin(), entry.bytes.end());
            break;
        case Kind::INPUT:
            number<uint8_t>(out, static_cast<uint8_t>(entry.input.type));
            number<int32_t>(out, entry.input.touchId);
            number(out, entry.input.location.x);
            number(out, entry.input.location.y);
            number<uint8_t>(out, static_cast<uint8_t>(entry.input.key));
            break;
        case Kind::VOICE_STARTED:
            number(out, entry.userId);
            text(out, entry.text);
            break;
        case Kind::VOICE_ENDED:
            number(out, entry.userId);
            break;
        case Kind::HEAD_IMAGE:
            number(out, entry.userId);
            text(out, entry.text);
            // The picture has no length of its own and runs to the end of the payload, so it has
            // to stay last.
            out.append(entry.bytes.begin(), entry.bytes.end());
            break;
        case Kind::FRIEND:
            number(out, entry.userId);
            number<uint8_t>(out, entry.flag);
            break;
        case Kind::HISTORY_AUDIO:
            number<uint8_t>(out, entry.flag);
            break;
        case Kind::SENT:
            number(out, entry.length);
            number(out, entry.hash);
            break;
    }
    return out;
}

}  // namespace

bool RecordWriter::open(const std::string& path, const SessionRecord::Header& header, std::string& error) {
    struct stat there = {};
    // Only a regular file is refused; a device or a pipe at `path` goes on to be opened.
    if (::stat(path.c_str(), &there) == 0 && S_ISREG(there.st_mode)) {
        error = "the file exists already; a record is never written over another file";
        return false;
    }
    if (!file_.open(path, O_WRONLY | O_CREAT | O_TRUNC, error)) return false;
    path_ = path;
    std::string& out = pending_;
    out.assign(SessionRecord::kMagic, sizeof SessionRecord::kMagic);
    number(out, header.version);
    text(out, header.build);
    number(out, header.width);
    number(out, header.height);
    number(out, header.userId);
    text(out, header.nickName);
    number(out, header.tableId);
    number<uint8_t>(out, header.club);
    number<uint8_t>(out, header.voice);
    number(out, header.language);
    // Kept to the most the reader accepts: of 1025 levels the first 1024 are written, and the
    // count says 1024.
    const size_t levels = std::min<size_t>(header.feeLevels.size(), SessionRecord::kMaxFeeLevels);
    number<uint16_t>(out, static_cast<uint16_t>(levels));
    for (size_t i = 0; i < levels; ++i) {
        number(out, header.feeLevels[i].rangeMin);
        number(out, header.feeLevels[i].rangeMax);
        number(out, header.feeLevels[i].rate);
    }
    const bool written = file_.append(pending_);
    // Without this the header would be written again with the first frame.
    pending_.clear();
    if (written) return true;
    error = file_.reason();
    file_.close();
    return false;
}

void RecordWriter::write(const SessionRecord::Entry& entry) {
    if (failed_ || !file_.isOpen()) return;
    const std::string payload = payloadOf(entry);
    // Tested before anything is added to `pending_`, so an oversized entry is left out whole.
    if (payload.size() > SessionRecord::kMaxPayload) return;  // cannot come from a host's services
    number<uint8_t>(pending_, static_cast<uint8_t>(entry.kind));
    number<uint32_t>(pending_, static_cast<uint32_t>(payload.size()));
    pending_ += payload;
    // The frame entry ends its group: a connected entry, a packet and a frame reach the file in
    // one append.
    if (entry.kind == SessionRecord::Entry::Kind::FRAME) flush();
}

void RecordWriter::flush() {
    const bool written = file_.append(pending_);
    pending_.clear();
    if (written) return;
    // The file keeps its whole frames; the host plays on without recording.
    failed_ = true;
    file_.close();
    std::fprintf(stderr,
                 "host: recording into %s stopped: %s; it keeps the session up to its last whole frame "
                 "(%llu bytes)\n",
                 path_.c_str(), file_.reason().c_str(), static_cast<unsigned long long>(file_.size()));
}

bool RecordWriter::close(std::string& error) {
    // Entries that came after the last frame are still waiting here. flush may set `failed_`, so
    // the result is judged only afterwards.
    if (file_.isOpen() && !pending_.empty()) flush();
    file_.close();
    if (failed_) error = file_.reason();
    return !failed_;
}
