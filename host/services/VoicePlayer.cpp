/*
 * Plays one WAV clip at a time through SDL's audio queue. play() opens a device in the clip's own
 * format and queues the whole clip; poll() ends it once the queue is empty and hands over the
 * gathered events.
 */
#include "host/services/VoicePlayer.h"

#include <SDL.h>

#include <utility>

VoicePlayer::VoicePlayer() : audio_(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {}

VoicePlayer::~VoicePlayer() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (audio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool VoicePlayer::play(UserId userId, const std::string& wavPath) {
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(wavPath.c_str(), &spec, &data, &length) == nullptr) return false;
    // Comes after the load, so an unreadable file leaves the current replay running, and before
    // userId_ changes, because the Ended event takes its user from there.
    end();
    userId_ = userId;
    playing_ = true;
    events_.push_back({Event::Kind::Started, userId});
    if (audio_) device_ = SDL_OpenAudioDevice(nullptr, 0, &spec, nullptr, 0);
    if (device_ != 0) {
        SDL_QueueAudio(device_, data, length);
        SDL_PauseAudioDevice(device_, 0);
    }
    SDL_FreeWAV(data);
    return true;
}

void VoicePlayer::end() {
    if (!playing_) return;
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
    playing_ = false;
    events_.push_back({Event::Kind::Ended, userId_});
}

std::vector<VoicePlayer::Event> VoicePlayer::poll() {
    if (playing_ && (device_ == 0 || SDL_GetQueuedAudioSize(device_) == 0)) end();
    return std::exchange(events_, {});
}
