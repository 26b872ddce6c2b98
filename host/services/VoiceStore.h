#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/UserId.h"

/// The last voice clip of each user, kept as a 16-bit mono WAV file in one folder
/// ("voice_<userId>.wav"); a new clip replaces the user's previous one.
class VoiceStore {
public:
    /// Clips live in folder (created on the first save).
    explicit VoiceStore(std::string folder);

    /// Writes samples as the user's clip; false (and the old clip kept) when there are none or
    /// the file cannot be written.
    bool save(UserId userId, const std::vector<int16_t>& samples, int sampleRate);
    /// Whether the user has a clip to replay.
    bool has(UserId userId) const;
    /// The file of the user's clip (whether or not it exists).
    std::string pathOf(UserId userId) const;

private:
    std::string folder_;
};
