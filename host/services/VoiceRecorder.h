#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

/// Records a voice message from the default microphone with SDL audio capture. Without a
/// microphone (or without audio at all) it records nothing and stop() returns no samples.
class VoiceRecorder {
public:
    /// Samples a second of every recording: 16-bit mono.
    static constexpr int kSampleRate = 16000;
    /// Longest recording kept; later samples are dropped.
    static constexpr size_t kMaxSamples = kSampleRate * 60;

    VoiceRecorder();
    ~VoiceRecorder();
    VoiceRecorder(const VoiceRecorder&) = delete;
    VoiceRecorder& operator=(const VoiceRecorder&) = delete;

    /// Opens the default capture device and starts recording; false when there is none. A
    /// recording already running is discarded first.
    bool start();
    /// Moves what the device captured so far into the recording; call it once per frame.
    void poll();
    /// Ends the recording and returns its samples (empty when nothing was recorded).
    std::vector<int16_t> stop();
    /// Ends the recording and discards it.
    void cancel();
    /// True while recording.
    bool isRecording() const { return device_ != 0; }

private:
    void closeDevice();

    bool audio_ = false;
    uint32_t device_ = 0;
    std::vector<int16_t> samples_;
};
