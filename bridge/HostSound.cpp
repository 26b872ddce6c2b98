/*
 * Forwards the engine's sound calls one for one to whichever host is current at the moment of each
 * call, so a newly installed host takes over from the next call.
 */
#include "bridge/HostSound.h"

#include "bridge/HostInterface.h"
#include "bridge/LogSink.h"

namespace {

// The host's ids are Java ints.
int32_t hostId(engine::SoundId id) {
    return static_cast<int32_t>(id);
}

}  // namespace

void HostSound::preload(const std::string& path) {
    HostInterface::current().preloadSound(path);
}

void HostSound::play(engine::SoundId id, const std::string& path, bool loop, float volume) {
    // The host is asked first on each play; only the log line is limited to once per object.
    if (HostInterface::current().playSound(hostId(id), path, loop, volume) || silenceLogged_) return;
    silenceLogged_ = true;
    LogSink::debug("the host has no playSound: the table's sounds are not heard");
}

void HostSound::stop(engine::SoundId id) {
    HostInterface::current().stopSound(hostId(id));
}

void HostSound::pauseAll() {
    HostInterface::current().pauseSounds();
}

void HostSound::resumeAll() {
    HostInterface::current().resumeSounds();
}

void HostSound::end() {
    HostInterface::current().endSounds();
}
