#include "host/HandHistoryFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Writes all of `bytes` at the end of `fd`; false with errno set when the file takes no more.
bool writeAll(int fd, const std::string& bytes) {
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// What must come before a new hand so that it starts after a blank line: nothing in an empty
// file or after a whole hand, else the end of the line and the blank line a cut hand lacks.
std::string separatorAfter(int fd, off_t size) {
    if (size == 0) return {};
    char tail[2] = {};
    const off_t want = size < 2 ? 1 : 2;
    if (::pread(fd, tail, static_cast<size_t>(want), size - want) != want) return "\n\n";
    const bool lineEnds = tail[want - 1] == '\n';
    const bool blankLine = lineEnds && (want == 1 || tail[0] == '\n');
    return blankLine ? "" : lineEnds ? "\n" : "\n\n";
}

}  // namespace

std::string HandHistoryFolder::fileFor(int32_t roomId, std::time_t when) const {
    std::tm local = {};
    localtime_r(&when, &local);
    char day[16];
    std::strftime(day, sizeof day, "%Y-%m-%d", &local);
    // The room id as the library's unsigned id, so that no name carries a minus sign.
    const std::string name = "table-" + std::to_string(static_cast<uint32_t>(roomId)) + "-" + day + ".txt";
    return (fs::path(folder_) / name).string();
}

bool HandHistoryFolder::append(int32_t roomId, const std::string& text, std::time_t when,
                               std::string& error) const {
    std::error_code failed;
    fs::create_directories(folder_, failed);
    const std::string path = fileFor(roomId, when);
    const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot write " + path + ": " + (failed ? failed.message() : std::strerror(errno));
        return false;
    }
    // A hand is written whole or not at all: one that does not fit (a full disk) is cut off
    // again, so that the trackers reading the file never meet half a hand.
    struct stat before = {};
    const off_t size = ::fstat(fd, &before) == 0 && S_ISREG(before.st_mode) ? before.st_size : 0;
    const bool written = writeAll(fd, separatorAfter(fd, size) + text + '\n');
    const int reason = errno;
    if (!written && S_ISREG(before.st_mode)) (void)::ftruncate(fd, size);
    ::close(fd);
    if (written) return true;
    error = "cannot write " + path + ": " + std::strerror(reason);
    return false;
}
