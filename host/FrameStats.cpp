#include "host/FrameStats.h"

#include <algorithm>
#include <cstdio>

FrameStats::FrameStats(Clock::time_point launched) : launched_(launched), nextLine_(launched) {}

void FrameStats::stepped(Clock::time_point now, bool drew, bool tableReady, uint64_t drawn, uint64_t steps) {
    if (drew && tableReady && !shown_) {
        shown_ = true;
        std::fprintf(stderr, "host: stats: table shown %.1f ms after tarvinInit\n",
                     std::chrono::duration<double, std::milli>(now - launched_).count());
    }
    if (now < nextLine_) return;
    std::fprintf(stderr, "host: stats: %.3f s: %llu frames drawn, %llu steps\n",
                 std::chrono::duration<double>(now - launched_).count(),
                 static_cast<unsigned long long>(drawn), static_cast<unsigned long long>(steps));
    while (nextLine_ <= now) nextLine_ += std::chrono::seconds(1);
}

double FrameStats::secondsToNext(Clock::time_point now) const {
    return std::max(0.0, std::chrono::duration<double>(nextLine_ - now).count());
}
