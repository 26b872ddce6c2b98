#pragma once

#include <string>

#include "engine/Backend.h"

namespace engine {

/// Where a backend without an audio device of its own sends the sound effects: a phone's host
/// plays them (SoundPool, MediaPlayer). Ids and paths are the backend's: a sound started as `id`
/// is stopped by that id; paths are full paths of files that exist.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;

    /// Loads the sound at `path` ahead of its first play.
    virtual void preload(const std::string& path) = 0;
    /// Starts the sound at `path` as `id`, over and over when `loop`, at `volume` from 0 to 1.
    virtual void play(SoundId id, const std::string& path, bool loop, float volume) = 0;
    /// Stops the sound `id`; one that has ended already is ignored.
    virtual void stop(SoundId id) = 0;
    /// Pauses every playing sound.
    virtual void pauseAll() = 0;
    /// Resumes every paused sound.
    virtual void resumeAll() = 0;
    /// Stops every sound and frees what was loaded.
    virtual void end() = 0;
};

}  // namespace engine
