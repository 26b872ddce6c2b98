#pragma once

#include <cstdint>
#include <istream>
#include <string>

#include "host/SessionRecord.h"

/// Reads a session record file from a stream: the header, then one entry at a time. Every
/// length is checked against the limits and against what the stream still holds, so a cut or
/// damaged file ends with a message that names the byte and what is wrong there, never with a
/// read beyond the data.
class RecordReader {
public:
    /// Reads from `in` (not owned), which must outlive the reader.
    explicit RecordReader(std::istream& in) : in_(in) {}

    /// Reads the header; false with error() set when the stream does not start with a whole,
    /// readable header.
    bool readHeader(SessionRecord::Header& header);
    /// Reads the next entry; false at the end of the stream (error() empty) or at a damaged or
    /// cut entry (error() says where and what).
    bool next(SessionRecord::Entry& entry);
    /// "" while all is well; else e.g. "cut at byte 120 in a packet entry".
    const std::string& error() const { return error_; }
    /// Bytes read so far.
    uint64_t offset() const { return offset_; }

private:
    bool take(void* out, size_t length, const char* where);
    template <typename T>
    bool number(T& out, const char* where);
    bool text(std::string& out, const char* where);
    bool decode(SessionRecord::Entry& entry, const std::string& payload, uint64_t at);
    bool fail(std::string message);

    std::istream& in_;
    uint64_t offset_ = 0;
    std::string error_;
};
