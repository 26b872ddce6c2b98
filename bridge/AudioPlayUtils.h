#pragma once

#include <string>

/// Voice messages: recording goes to the host, playback events come back from it.
class AudioPlayUtils {
public:
    /// The singleton, created on first use and never destroyed.
    static AudioPlayUtils* shareInstance();

    /// Asks the host to start recording.
    void startRecord();
    /// Asks the host to stop recording and send the message to the room.
    void stopRecord(int roomId);
    /// Asks the host to discard the recording.
    void cancelReord();

    /// The host started playing a user's voice message; `text` is its transcript, if any.
    void onAudioPlayStart(unsigned long userId, std::string text);
    /// The host finished playing a user's voice message.
    void onAudioPlayEnd(unsigned long userId);
};
