/*
 * Captures speech into memory through SDL's capture queue. start() opens the device, poll() drains
 * the queue into samples_, and stop() or cancel() closes the device and gives out or drops the
 * samples.
 */
#include "host/services/VoiceRecorder.h"

#include <SDL.h>

#include <utility>

VoiceRecorder::VoiceRecorder() : audio_(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {}

VoiceRecorder::~VoiceRecorder() {
    closeDevice();
    if (audio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool VoiceRecorder::start() {
    cancel();
    if (!audio_ || SDL_GetNumAudioDevices(1) == 0) return false;
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts whatever the microphone delivers to this format.
    device_ = SDL_OpenAudioDevice(nullptr, 1, &want, &have, 0);
    if (device_ == 0) return false;
    // SDL opens devices paused; capture begins here.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void VoiceRecorder::poll() {
    if (device_ == 0) return;
    int16_t chunk[4096];
    for (;;) {
        const Uint32 bytes = SDL_DequeueAudio(device_, chunk, sizeof chunk);
        if (bytes == 0) break;
        const size_t count = bytes / sizeof(int16_t);
        // At the limit of 960000 samples room is 0, so nothing is added, yet the device queue is
        // still emptied.
        const size_t room = kMaxSamples - samples_.size();
        samples_.insert(samples_.end(), chunk, chunk + (count < room ? count : room));
    }
}

std::vector<int16_t> VoiceRecorder::stop() {
    // Fetches the last samples first, because closing the device discards its queue.
    poll();
    closeDevice();
    return std::exchange(samples_, {});
}

void VoiceRecorder::cancel() {
    closeDevice();
    samples_.clear();
}

void VoiceRecorder::closeDevice() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
}
