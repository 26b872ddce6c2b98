#pragma once

#include <chrono>
#include <cstdint>

/// The --stats report of the desktop host: once, how long the table took from the start-up call
/// to its first frame with every sheet loaded, and how many frames were drawn and stepped so far,
/// once a second while frames are drawn, a second after the last one and at the end, so that a
/// benchmark can tell the frame rate of any stretch of a run without waking a still table.
class FrameStats {
public:
    using Clock = std::chrono::steady_clock;

    /// Counts from `launched`, the moment of the start-up call.
    explicit FrameStats(Clock::time_point launched);

    /// A step has run at `now`; `drew` tells whether it drew, `tableReady` whether every sheet is
    /// in. Writes the lines that are due.
    void stepped(Clock::time_point now, bool drew, bool tableReady, uint64_t drawn, uint64_t steps);
    /// Seconds from `now` until the next line is due: infinity when no frame was drawn since the
    /// last line.
    double secondsToNext(Clock::time_point now) const;
    /// Writes the last line, at the end of the run.
    void finished(Clock::time_point now, uint64_t drawn, uint64_t steps) const;

private:
    void line(Clock::time_point now, uint64_t drawn, uint64_t steps) const;

    Clock::time_point launched_;
    Clock::time_point nextLine_;
    uint64_t drawnByLine_ = 0;  // frames drawn by the last line
    uint64_t drawn_ = 0;        // frames drawn by the last step
    bool shown_ = false;
};
