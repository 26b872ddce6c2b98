#pragma once

#include <string>

/// Speaks sentences aloud on the desktop through speech-dispatcher's `spd-say`, when it is
/// installed; otherwise does nothing. Each sentence runs as its own process, left to finish on
/// its own; those that have finished are reaped at the next sentence.
class SpeechOutput {
public:
    /// Looks `spd-say` up on PATH once.
    SpeechOutput();
    /// True when `spd-say` was found.
    bool available() const { return !program_.empty(); }
    /// Starts speaking `sentence` (UTF-8) without waiting for it.
    void say(const std::string& sentence);

private:
    std::string program_;
};
