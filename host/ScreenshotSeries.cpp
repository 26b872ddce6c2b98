/*
 * Decides after each frame whether to save the backend's picture, from a pending event or the time
 * since the last one. open has to make the folder before frames are reported.
 */
#include "host/ScreenshotSeries.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/Backend.h"

namespace fs = std::filesystem;

namespace {

constexpr double kInterval = 1.0;

}  // namespace

ScreenshotSeries::ScreenshotSeries(engine::Backend& backend, std::string folder)
    : backend_(backend), folder_(std::move(folder)), sinceLast_(kInterval) {}

bool ScreenshotSeries::open() {
    std::error_code error;
    fs::create_directories(folder_, error);
    if (error || !fs::is_directory(folder_)) {
        std::fprintf(stderr, "host: cannot create %s: %s\n", folder_.c_str(), error.message().c_str());
        return false;
    }
    return true;
}

double ScreenshotSeries::secondsToNext() const {
    return eventPending_ || sinceLast_ >= kInterval ? 0 : kInterval - sinceLast_;
}

void ScreenshotSeries::frameDrawn(double seconds) {
    sinceLast_ += seconds;
    if (failed_ || (!eventPending_ && sinceLast_ < kInterval)) return;
    eventPending_ = false;
    // Restarts from zero without carrying over the excess: with frames of 0.4 s the third is
    // written at 1.2 s, and the next at 2.4 s.
    sinceLast_ = 0;
    char name[32];
    std::snprintf(name, sizeof name, "table-%05u.png", written_ + 1);
    const std::string path = (fs::path(folder_) / name).string();
    if (!backend_.savePng(path)) {
        std::fprintf(stderr, "host: cannot write %s; no more screenshots\n", path.c_str());
        failed_ = true;
        return;
    }
    ++written_;
}
