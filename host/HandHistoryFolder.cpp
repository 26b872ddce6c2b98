#include "host/HandHistoryFolder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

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
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << text << '\n';
    out.flush();
    if (out) return true;
    error = "cannot write " + path + (failed ? ": " + failed.message() : "");
    return false;
}
