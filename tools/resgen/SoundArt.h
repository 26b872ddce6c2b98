#pragma once

#include <string>
#include <vector>

/// The table's sound effects under "audio/", synthesised sample by sample from fixed recipes (no
/// clock, no random device), written as 16-bit stereo WAV at 44.1 kHz; the card click is encoded
/// to stereo MP3 by lame. That is the format the engine opens the mixer in, so the sounds load
/// without conversion: SDL 2.26 on x86-64 has no sample converters on a CPU it does not see SSE2
/// on, and there any sound in another format fails to load.
class SoundArt {
public:
    /// Writes every sound into `dir`/audio; false on failure.
    static bool write(const std::string& dir);

    /// Writes mono samples (-1..1) at `rate` Hz as a 16-bit WAV file with the same samples on
    /// both channels; false on failure.
    static bool writeWav(const std::string& path, const std::vector<float>& samples, int rate);
};
