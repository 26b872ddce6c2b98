#pragma once

#include <string>
#include <vector>

#include "engine/Backend.h"

namespace engine {

/// Sound effects through the director's backend: preload, play with an id, stop by id, pause and
/// resume all, end. File names are found on the FileUtils search path. When recording is on (the
/// off-screen and headless backends turn it on) every call is also kept with the scheduler's time,
/// so a test can ask what played when.
class AudioEngine {
public:
    /// What a record is of.
    enum class Event { PRELOAD, PLAY, STOP, PAUSE_ALL, RESUME_ALL, END };

    /// One call, at the scheduler's time in seconds.
    struct Record {
        double time = 0;
        Event event = Event::PLAY;
        std::string file;  ///< as the caller named it (PRELOAD, PLAY)
        SoundId id = 0;    ///< the sound played or stopped; 0 when a play failed
        bool loop = false;
    };

    /// The one sound engine.
    static AudioEngine* getInstance();

    /// Loads `file` ahead of its first play.
    void preloadEffect(const std::string& file);
    /// Starts `file`; answers its id, 0 when it cannot play.
    SoundId playEffect(const std::string& file, bool loop = false, float volume = 1.0f);
    /// Stops the sound `id`; an id that has finished or was never given is ignored.
    void stopEffect(SoundId id);
    /// Pauses every playing sound.
    void pauseAllEffects();
    /// Resumes every paused sound.
    void resumeAllEffects();
    /// Stops everything and frees the sounds; a later play opens the sound system again.
    void end();

    /// Turns keeping records on or off.
    void setRecording(bool on) { recording_ = on; }
    bool isRecording() const { return recording_; }
    /// The records since the last clearRecords(), oldest first.
    const std::vector<Record>& getRecords() const { return records_; }
    void clearRecords() { records_.clear(); }

private:
    AudioEngine() = default;
    void record(Event event, const std::string& file, SoundId id, bool loop);

    bool recording_ = false;
    std::vector<Record> records_;
};

}  // namespace engine
