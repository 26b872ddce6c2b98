#pragma once

#include <string>
#include <vector>

/// The table's sound effects under "audio/", synthesised sample by sample from fixed recipes (no
/// clock, no random device), written as 16-bit mono WAV; the card click is encoded to MP3 by lame.
class SoundArt {
public:
    /// Writes every sound into `dir`/audio; false on failure.
    static bool write(const std::string& dir);

    /// Writes mono 16-bit samples (-1..1) at `rate` Hz as a WAV file; false on failure.
    static bool writeWav(const std::string& path, const std::vector<float>& samples, int rate);
};
