/*
 * Takes a voice clip along its whole path: the recorder gathers 16-bit samples, the store keeps
 * them as one WAV file per user id, and the player replays that file and reports its start and end
 * through poll(). With SDL's disk driver, files stand in for microphone and speaker, so the
 * samples are known in advance. With no audio driver, recording must fail and a replay must still
 * report both events. The driver has to be chosen before a recorder or player is used.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "host/services/VoicePlayer.h"
#include "host/services/VoiceRecorder.h"
#include "host/services/VoiceStore.h"

namespace fs = std::filesystem;

namespace {

using Kind = VoicePlayer::Event::Kind;

// Each test picks SDL's audio driver before the voice objects start SDL audio: "none" (no audio
// at all) or "disk", whose microphone reads a raw file and whose speaker writes one.
class VoiceTest : public testing::Test {
protected:
    void SetUp() override {
        folder = fs::path(PT_BINARY_DIR) / "host_services_voice" /
                 testing::UnitTest::GetInstance()->current_test_info()->name();
        // Clips left by an earlier run would make has() true for users the test has saved nothing
        // for.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        // The environment belongs to the whole process, so a later test run in it would otherwise
        // inherit this driver and these files.
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILEIN");
        unsetenv("SDL_DISKAUDIOFILE");
    }

    void useDiskAudio(const std::vector<int16_t>& microphone) {
        const std::string in = (folder / "microphone.raw").string();
        // The file is bare samples without a header, two bytes each: 8000 samples make 16000
        // bytes. The temporary stream closes at the end of the statement, so the data is on disk
        // before SDL opens it.
        std::ofstream(in, std::ios::binary)
            .write(reinterpret_cast<const char*>(microphone.data()), std::streamsize(microphone.size() * 2));
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILEIN", in.c_str(), 1);
        setenv("SDL_DISKAUDIOFILE", (folder / "speaker.raw").string().c_str(), 1);
    }

    // Polls the player until a replay ended (a bounded number of times).
    std::vector<VoicePlayer::Event> playToEnd(VoicePlayer& player) {
        std::vector<VoicePlayer::Event> all;
        for (int i = 0; i < 1000; ++i) {
            for (const auto& e : player.poll()) all.push_back(e);
            // Looks at the end only after a poll's events have all been added, so Started and
            // Ended may come from the same poll. The bound is 1000 rounds of 5 ms, at least five
            // seconds.
            if (!all.empty() && all.back().kind == Kind::Ended) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return all;
    }

    fs::path folder;
};

TEST_F(VoiceTest, WithoutAudioNothingIsRecordedAndAReplayEndsAtOnce) {
    setenv("SDL_AUDIODRIVER", "none", 1);
    VoiceRecorder recorder;
    EXPECT_FALSE(recorder.start());
    recorder.poll();
    EXPECT_TRUE(recorder.stop().empty());

    VoiceStore store(folder.string());
    EXPECT_FALSE(store.save(4, {}, VoiceRecorder::kSampleRate));  // an empty clip is no clip
    EXPECT_FALSE(store.has(4));
    ASSERT_TRUE(store.save(4, {1, 2, 3}, VoiceRecorder::kSampleRate));
    VoicePlayer player;
    ASSERT_TRUE(player.play(4, store.pathOf(4)));
    // A single poll must bring both events, so whoever waits for the end of a replay is not left
    // hanging without a device.
    const auto events = player.poll();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, Kind::Started);
    EXPECT_EQ(events[1].kind, Kind::Ended);
    EXPECT_EQ(events[1].userId, 4);
    EXPECT_FALSE(player.play(5, store.pathOf(5)));  // no clip: nothing starts
    EXPECT_TRUE(player.poll().empty());
}

TEST_F(VoiceTest, RecordsTheMicrophoneKeepsTheClipAsWavAndReplaysIt) {
    std::vector<int16_t> microphone;
    // Alternating signs make silence, a shifted start or swapped bytes visible in the first few
    // samples.
    for (int i = 0; i < 8000; ++i) microphone.push_back(static_cast<int16_t>(i % 2 ? -1200 : 1200));
    useDiskAudio(microphone);
    VoiceRecorder recorder;
    ASSERT_TRUE(recorder.start());
    // Records for at least 300 ms, polling throughout.
    for (int i = 0; i < 60; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        recorder.poll();
    }
    const std::vector<int16_t> clip = recorder.stop();
    // How much gets recorded depends on timing, so only a minimum length and the first four
    // samples are fixed.
    ASSERT_GE(clip.size(), 1024u);
    EXPECT_EQ(std::vector<int16_t>(clip.begin(), clip.begin() + 4),
              (std::vector<int16_t>{1200, -1200, 1200, -1200}));

    VoiceStore store(folder.string());
    ASSERT_TRUE(store.save(11, clip, VoiceRecorder::kSampleRate));
    EXPECT_TRUE(store.has(11));
    EXPECT_FALSE(store.has(12));
    // SDL's own reader sees the same samples in the format they were written.
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    ASSERT_NE(SDL_LoadWAV(store.pathOf(11).c_str(), &spec, &data, &length), nullptr) << SDL_GetError();
    EXPECT_EQ(spec.freq, VoiceRecorder::kSampleRate);
    EXPECT_EQ(spec.channels, 1);
    EXPECT_EQ(spec.format, AUDIO_S16LSB);
    // The length is in bytes, two per mono sample. It is asserted before memcmp, which would
    // otherwise read past the shorter buffer.
    ASSERT_EQ(length, clip.size() * 2);
    EXPECT_EQ(std::memcmp(data, clip.data(), length), 0);
    SDL_FreeWAV(data);

    VoicePlayer player;
    ASSERT_TRUE(player.play(11, store.pathOf(11)));
    EXPECT_TRUE(player.isPlaying());
    const auto events = playToEnd(player);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, Kind::Started);
    EXPECT_EQ(events[0].userId, 11);
    EXPECT_EQ(events[1].kind, Kind::Ended);
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(VoiceTest, CancelDiscardsAndANewClipReplacesTheOld) {
    // After a cancel, stop() must return an empty clip, just as if nothing had been recorded.
    useDiskAudio(std::vector<int16_t>(4000, 300));
    VoiceRecorder recorder;
    ASSERT_TRUE(recorder.start());
    recorder.cancel();
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_TRUE(recorder.stop().empty());

    VoiceStore store(folder.string());
    ASSERT_TRUE(store.save(3, std::vector<int16_t>(10, 1), 8000));
    ASSERT_TRUE(store.save(3, std::vector<int16_t>(20, 2), 8000));
    // A 44-byte WAV header and 20 samples of two bytes. Had the second clip been added to the
    // first, there would be 60 bytes of samples instead of 40.
    EXPECT_EQ(fs::file_size(store.pathOf(3)), 44u + 40u);
}

}  // namespace
