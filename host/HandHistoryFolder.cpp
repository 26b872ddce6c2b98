#include "host/HandHistoryFolder.h"

#include <fcntl.h>

#include <cstdio>
#include <filesystem>

#include "host/WholeAppendFile.h"

namespace fs = std::filesystem;

namespace {

// What must come before a new hand so that it starts after a blank line: nothing in an empty
// file or after a whole hand, else the end of the line and the blank line a cut hand lacks.
std::string separatorAfter(const std::string& tail) {
    if (tail.empty() || tail == "\n" || tail == "\n\n") return {};
    return tail.back() == '\n' ? "\n" : "\n\n";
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
    WholeAppendFile file;
    if (!file.open(path, O_RDWR | O_APPEND | O_CREAT, error)) {
        error = "cannot write " + path + ": " + (failed ? failed.message() : error);
        return false;
    }
    // Trackers read a file as hands apart by blank lines: half a hand would spoil two.
    if (file.append(separatorAfter(file.tail(2)) + text + '\n')) return true;
    error = "cannot write " + path + ": " + file.reason();
    return false;
}
