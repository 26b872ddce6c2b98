#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/UserId.h"

/// Replays voice clips (WAV files) on the default output device with SDL audio and reports when
/// each starts and ends. Without an output device a clip starts and ends at once, so the table
/// never waits for a replay that cannot sound.
class VoicePlayer {
public:
    /// A replay started or ended.
    struct Event {
        enum class Kind { Started, Ended };
        Kind kind = Kind::Started;
        UserId userId = 0;
    };

    VoicePlayer();
    ~VoicePlayer();
    VoicePlayer(const VoicePlayer&) = delete;
    VoicePlayer& operator=(const VoicePlayer&) = delete;

    /// Plays the user's clip, ending a replay still running; false when the file is no WAV.
    bool play(UserId userId, const std::string& wavPath);
    /// Returns what started and ended since the last call; call it once per frame.
    std::vector<Event> poll();
    /// True while a clip sounds.
    bool isPlaying() const { return playing_; }

private:
    void end();

    bool audio_ = false;
    uint32_t device_ = 0;
    bool playing_ = false;
    UserId userId_ = 0;
    std::vector<Event> events_;
};
