#pragma once

#include <string>

#include "host/SessionRecord.h"
#include "host/WholeAppendFile.h"

/// Writes a session record file: the header once, then the entries as they come. Each frame's
/// entries reach the file when the frame entry is written, so a host that dies leaves a file
/// that is whole up to its last frame. A write that fails (a full disk) stops the recording at
/// once, says so on stderr and cuts the file back to its last whole frame.
class RecordWriter {
public:
    RecordWriter() = default;
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;

    /// Creates the file at `path` and writes `header`; false with `error` set when it cannot,
    /// or when a file is there already (a record is never written over one).
    bool open(const std::string& path, const SessionRecord::Header& header, std::string& error);
    /// Appends one entry; after a failed write nothing more is written (see ok()).
    void write(const SessionRecord::Entry& entry);
    /// Writes what is pending and closes the file; false with `error` set when a write failed.
    bool close(std::string& error);
    /// False once a write has failed.
    bool ok() const { return !failed_; }
    /// Bytes in the file so far.
    uint64_t size() const { return file_.size(); }

private:
    /// Writes the pending bytes; on failure stops as described above.
    void flush();

    std::string path_;
    WholeAppendFile file_;
    std::string pending_;  // the entries of the frame under way
    bool failed_ = false;
};
