#pragma once

#include <cstdio>
#include <string>

#include "host/SessionRecord.h"

/// Writes a session record file: the header once, then the entries as they come. Each frame's
/// entries reach the file when the frame entry is written, so a host that dies leaves a file
/// that is whole up to its last frame.
class RecordWriter {
public:
    RecordWriter() = default;
    ~RecordWriter();
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;

    /// Creates (or empties) the file at `path` and writes `header`; false with `error` set when
    /// it cannot.
    bool open(const std::string& path, const SessionRecord::Header& header, std::string& error);
    /// Appends one entry; after a failed write nothing more is written (see ok()).
    void write(const SessionRecord::Entry& entry);
    /// Writes what is buffered and closes the file; false with `error` set when a write failed.
    bool close(std::string& error);
    /// False once a write has failed.
    bool ok() const { return !failed_; }
    /// Bytes written so far.
    uint64_t size() const { return size_; }

private:
    void put(const std::string& bytes);
    void failed();

    std::FILE* file_ = nullptr;
    bool failed_ = false;
    int failure_ = 0;  // errno of the failed write
    uint64_t size_ = 0;
};
