#pragma once

#include <cstdint>
#include <string>

/// A file written in whole pieces: each append lands entirely or, when the file takes no more
/// (a full disk), is cut off again, so a reader never meets half a piece.
class WholeAppendFile {
public:
    WholeAppendFile() = default;
    ~WholeAppendFile();
    WholeAppendFile(const WholeAppendFile&) = delete;
    WholeAppendFile& operator=(const WholeAppendFile&) = delete;

    /// Opens `path` with the open(2) `flags` (O_CREAT files get mode 0644); false with `error`
    /// set to the reason when it cannot.
    bool open(const std::string& path, int flags, std::string& error);
    /// Writes all of `bytes` at the end; false, with nothing of them left in a plain file and
    /// reason() set, when they do not fit.
    bool append(const std::string& bytes);
    /// Up to `count` bytes at the end of the file (empty when it cannot be read).
    std::string tail(size_t count) const;
    /// Closes the file.
    void close();
    /// True while open.
    bool isOpen() const { return fd_ >= 0; }
    /// Bytes in the file (0 for a device or a pipe).
    uint64_t size() const { return size_; }
    /// Why the last append failed.
    const std::string& reason() const { return reason_; }

private:
    int fd_ = -1;
    bool regular_ = false;  // a plain file, which can be cut back (not a device or a pipe)
    uint64_t size_ = 0;
    std::string reason_;
};
