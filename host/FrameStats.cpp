/*
 * Writes progress to stderr as steps come in, with a count line only when frames were drawn since
 * the last one. The latest drawn count is stored even when no line is due, so that secondsToNext
 * can tell a still table from one with frames left to report. The closing line is written whatever
 * the counts.
 */
#include "host/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

FrameStats::FrameStats(Clock::time_point launched) : launched_(launched), nextLine_(launched) {}

void FrameStats::stepped(Clock::time_point now, bool drew, bool tableReady, uint64_t drawn, uint64_t steps) {
    if (drew && tableReady && !shown_) {
        shown_ = true;
        std::fprintf(stderr, "host: stats: table shown %.1f ms after tarvinInit\n",
                     std::chrono::duration<double, std::milli>(now - launched_).count());
    }
    drawn_ = drawn;
    if (now < nextLine_) return;
    // Without new frames the counts stand as the last line gave them.
    if (drawn == drawnByLine_) return;
    // One line covers all the seconds passed: with a line due at 1 s, a step at 3.4 s writes once
    // and the next falls due at 4 s.
    line(now, drawn, steps);
    drawnByLine_ = drawn;
    while (nextLine_ <= now) nextLine_ += std::chrono::seconds(1);
}

double FrameStats::secondsToNext(Clock::time_point now) const {
    if (drawn_ == drawnByLine_) return INFINITY;
    return std::max(0.0, std::chrono::duration<double>(nextLine_ - now).count());
}

void FrameStats::finished(Clock::time_point now, uint64_t drawn, uint64_t steps) const {
    line(now, drawn, steps);
}

void FrameStats::line(Clock::time_point now, uint64_t drawn, uint64_t steps) const {
    std::fprintf(stderr, "host: stats: %.3f s: %llu frames drawn, %llu steps\n",
                 std::chrono::duration<double>(now - launched_).count(),
                 static_cast<unsigned long long>(drawn), static_cast<unsigned long long>(steps));
}
