#pragma once

#include <chrono>
#include <cstdint>

/// The --stats report of the desktop host: once, how long the table took from the start-up call
/// to its first frame with every sheet loaded, and once a second how many frames were drawn
/// and stepped so far, so that a benchmark can tell the frame rate of any stretch of a run.
class FrameStats {
public:
    using Clock = std::chrono::steady_clock;

    /// Counts from `launched`, the moment of the start-up call.
    explicit FrameStats(Clock::time_point launched);

    /// A step has run at `now`; `drew` tells whether it drew, `tableReady` whether every sheet is
    /// in. Writes the lines that are due.
    void stepped(Clock::time_point now, bool drew, bool tableReady, uint64_t drawn, uint64_t steps);
    /// Seconds from `now` until the next line a second is due.
    double secondsToNext(Clock::time_point now) const;

private:
    Clock::time_point launched_;
    Clock::time_point nextLine_;
    bool shown_ = false;
};
