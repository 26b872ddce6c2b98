#pragma once

#include <string>

namespace engine {
class Backend;
}

/// Writes the table's frames into a folder as numbered PNGs ("table-00001.png" and on): one
/// of the first frame, one after each frame in which the server's events arrived, and one a second
/// while none do.
class ScreenshotSeries {
public:
    /// Pictures of `backend`'s frames go to `folder`, created when missing.
    ScreenshotSeries(engine::Backend& backend, std::string folder);

    /// Creates the folder; false with a reason on stderr when it cannot be made.
    bool open();
    /// A server event has been handed to the library; the next frame is written.
    void eventArrived() { eventPending_ = true; }
    /// A frame of `seconds` has passed (drawn, or kept when nothing changed): writes it when an
    /// event came or a second has passed.
    void frameDrawn(double seconds);
    /// Seconds until the next picture is due without an event (0 when one is due now).
    double secondsToNext() const;
    /// Pictures written so far.
    unsigned written() const { return written_; }
    /// False once a picture could not be written (none are tried after that).
    bool ok() const { return !failed_; }

private:
    engine::Backend& backend_;
    std::string folder_;
    bool eventPending_ = false;
    double sinceLast_;
    unsigned written_ = 0;
    bool failed_ = false;
};
