/*
 * Passes sound calls to the director's backend when there is one, and keeps a record of them while
 * recording is on. File names are resolved to full paths for the backend, but records keep the
 * name the caller gave. Recording does not depend on the backend, so calls are recorded even when
 * nothing can play.
 */
#include "engine/AudioEngine.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

namespace engine {

namespace {

Backend* backend() {
    return Director::getInstance()->getBackend();
}

// The full path of a sound, or "" with one log line when it is nowhere on the search path.
std::string locate(const std::string& file) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) log("AudioEngine: sound not found: %s", file.c_str());
    return path;
}

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    static AudioEngine engine;
    return &engine;
}

void AudioEngine::record(Event event, const std::string& file, SoundId id, bool loop) {
    if (!recording_) return;
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    // Without a scheduler the record gets time 0.
    records_.push_back(Record{scheduler ? scheduler->getTime() : 0, event, file, id, loop});
}

void AudioEngine::preloadEffect(const std::string& file) {
    // Recorded before the lookup, so preloading a missing file still shows up.
    record(Event::PRELOAD, file, 0, false);
    Backend* sound = backend();
    if (!sound) return;
    std::string path = locate(file);
    if (!path.empty()) sound->preloadSound(path);
}

SoundId AudioEngine::playEffect(const std::string& file, bool loop, float volume) {
    Backend* sound = backend();
    // Without a backend the path stays empty and nothing is looked up or logged; the play then
    // fails with id 0, just as for a missing file.
    std::string path = sound ? locate(file) : std::string();
    const SoundId id = path.empty() ? 0 : sound->playSound(path, loop, volume);
    // Recorded after the attempt because the record needs the id.
    record(Event::PLAY, file, id, loop);
    return id;
}

void AudioEngine::stopEffect(SoundId id) {
    record(Event::STOP, {}, id, false);
    if (Backend* sound = backend()) sound->stopSound(id);
}

void AudioEngine::pauseAllEffects() {
    record(Event::PAUSE_ALL, {}, 0, false);
    if (Backend* sound = backend()) sound->pauseAllSounds();
}

void AudioEngine::resumeAllEffects() {
    record(Event::RESUME_ALL, {}, 0, false);
    if (Backend* sound = backend()) sound->resumeAllSounds();
}

void AudioEngine::end() {
    record(Event::END, {}, 0, false);
    if (Backend* sound = backend()) sound->endSounds();
}

}  // namespace engine
