/*
 * Keeps size_ as the end of the last complete piece: append moves it on only after a full write
 * and otherwise cuts a plain file back to it.
 */
#include "host/WholeAppendFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

WholeAppendFile::~WholeAppendFile() {
    close();
}

bool WholeAppendFile::open(const std::string& path, int flags, std::string& error) {
    close();
    fd_ = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat opened = {};
    regular_ = ::fstat(fd_, &opened) == 0 && S_ISREG(opened.st_mode);
    size_ = regular_ ? static_cast<uint64_t>(opened.st_size) : 0;
    return true;
}

bool WholeAppendFile::append(const std::string& bytes) {
    if (fd_ < 0) return false;
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Taken before the calls below can change errno; a write of 0 bytes counts as a full
            // disk.
            reason_ = std::strerror(n < 0 ? errno : ENOSPC);
            // With size_ 100 and 20 of 50 bytes written, the file is cut back to 100. Truncating
            // leaves the offset at 120, so without the seek a later write could leave a gap.
            if (regular_ && ::ftruncate(fd_, static_cast<off_t>(size_)) == 0)
                (void)::lseek(fd_, static_cast<off_t>(size_), SEEK_SET);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    size_ += bytes.size();
    return true;
}

std::string WholeAppendFile::tail(size_t count) const {
    // With size_ 10, a count of 4 reads from 6 and a count of 20 from 0.
    const uint64_t from = size_ < count ? 0 : size_ - count;
    std::string bytes(static_cast<size_t>(size_ - from), '\0');
    const ssize_t n = ::pread(fd_, bytes.data(), bytes.size(), static_cast<off_t>(from));
    return n == static_cast<ssize_t>(bytes.size()) ? bytes : std::string();
}

void WholeAppendFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}
