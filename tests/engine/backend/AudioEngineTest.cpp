/*
 * Checks sound playback and its record from two sides. The parameterised tests run the audio
 * engine on a null backend and on an off-screen SDL one, and expect the same behaviour and records
 * from both. The last test speaks to the SDL backend directly and watches when its audio device is
 * open. The sounds are tiny WAVE files written into a temporary folder first, and the recorded
 * time moves by stepFrame, so expected times are sums of the steps.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/backend/NullBackend.h"
#include "engine/backend/SdlBackend.h"

namespace {

using namespace engine;
using Event = AudioEngine::Event;

// A tenth of a second of 8-bit mono silence as a RIFF WAVE file.
void writeWave(const std::filesystem::path& path) {
    // At 22050 samples a second, 2205 make a tenth of a second; with one byte a sample this is
    // also the size of the data.
    const uint32_t samples = 2205;
    // WAVE numbers are stored low byte first, whatever the machine's own order.
    auto u32 = [](std::ofstream& out, uint32_t v) {
        for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [](std::ofstream& out, uint16_t v) {
        out.put(static_cast<char>(v & 0xFF));
        out.put(static_cast<char>(v >> 8));
    };
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size counts all after itself: 4 for WAVE, 8 + 16 for the fmt chunk, 8 for the data
    // header, then the samples.
    u32(out, 36 + samples);
    out.write("WAVEfmt ", 8);
    u32(out, 16);
    u16(out, 1);  // PCM
    u16(out, 1);  // mono
    u32(out, 22050);
    // Bytes a second, the same as the rate above because a sample takes one byte.
    u32(out, 22050);
    u16(out, 1);
    u16(out, 8);
    out.write("data", 4);
    u32(out, samples);
    // 8-bit samples are unsigned, so silence is the middle value 128, not 0.
    for (uint32_t i = 0; i < samples; ++i) out.put(static_cast<char>(128));
}

// On the null backend (false) and off-screen (true).
class AudioEngineTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("pt_audio_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "audio");
        writeWave(dir / "audio" / "audio_check.wav");
        writeWave(dir / "audio" / "audio_fold.wav");
        FileUtils::getInstance()->addSearchPath(dir.string(), true);
        if (GetParam())
            backend =
                std::make_unique<SdlBackend>(SdlBackend::Config{SdlBackend::Mode::OFFSCREEN, 64, 64, "test"});
        else
            backend = std::make_unique<NullBackend>(64, 64);
        Director::getInstance()->setBackend(backend.get());
        // The engine is shared by the tests of the process and may still hold records of an
        // earlier one.
        AudioEngine::getInstance()->clearRecords();
    }
    void TearDown() override {
        AudioEngine::getInstance()->end();
        Director::getInstance()->reset();
        std::filesystem::remove_all(dir);
    }

    std::filesystem::path dir;
    std::unique_ptr<Backend> backend;
};

TEST_P(AudioEngineTest, RecordsWhatPlayedWhen) {
    AudioEngine* audio = AudioEngine::getInstance();
    ASSERT_TRUE(audio->isRecording());
    Director* director = Director::getInstance();
    audio->preloadEffect("audio/audio_check.wav");
    const SoundId check = audio->playEffect("audio/audio_check.wav");
    director->stepFrame(0.5f);
    const SoundId fold = audio->playEffect("audio/audio_fold.wav", true);
    // A file that is not there gives id 0, but the attempt is still recorded as a PLAY.
    const SoundId missing = audio->playEffect("audio/no_such_sound.wav");
    director->stepFrame(0.25f);
    audio->stopEffect(fold);
    audio->pauseAllEffects();
    audio->resumeAllEffects();

    EXPECT_NE(check, 0u);
    EXPECT_NE(fold, 0u);
    EXPECT_NE(check, fold);
    EXPECT_EQ(missing, 0u);
    // Steps of 0.5 and 0.25 put the last three calls at 0.75. PRELOAD and the calls on all sounds
    // carry id 0; STOP names the sound by its id and leaves the file empty.
    const struct {
        double time;
        Event event;
        const char* file;
        SoundId id;
        bool loop;
    } expected[] = {
        {0, Event::PRELOAD, "audio/audio_check.wav", 0, false},
        {0, Event::PLAY, "audio/audio_check.wav", check, false},
        {0.5, Event::PLAY, "audio/audio_fold.wav", fold, true},
        {0.5, Event::PLAY, "audio/no_such_sound.wav", 0, false},
        {0.75, Event::STOP, "", fold, false},
        {0.75, Event::PAUSE_ALL, "", 0, false},
        {0.75, Event::RESUME_ALL, "", 0, false},
    };
    const auto& records = audio->getRecords();
    ASSERT_EQ(records.size(), std::size(expected));
    // Times are taken from the first record because the clock need not stand at 0 when this test
    // starts.
    const double start = records[0].time;
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_NEAR(records[i].time - start, expected[i].time, 1e-6) << i;
        EXPECT_EQ(records[i].event, expected[i].event) << i;
        EXPECT_EQ(records[i].file, expected[i].file) << i;
        EXPECT_EQ(records[i].id, expected[i].id) << i;
        EXPECT_EQ(records[i].loop, expected[i].loop) << i;
    }
}

TEST_P(AudioEngineTest, PlaysAgainAfterEnd) {
    AudioEngine* audio = AudioEngine::getInstance();
    const SoundId first = audio->playEffect("audio/audio_check.wav");
    audio->end();
    // Ending the sounds must not start the ids over, or an old id could stop a newer sound.
    const SoundId second = audio->playEffect("audio/audio_check.wav");
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    audio->stopEffect(12345);  // never given: ignored
}

INSTANTIATE_TEST_SUITE_P(Modes, AudioEngineTest, ::testing::Values(false, true));

// The mixer's device is open only while a sound plays or is paused, and for a while after: a
// looped sound keeps it open, and the next sound after it closed plays from what was loaded.
TEST(SdlBackendSounds, TheDeviceClosesWhenNothingPlaysAndOpensForTheNextSound) {
    const auto dir = std::filesystem::temp_directory_path() / ("pt_quiet_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string sound = (dir / "loop.wav").string();
    writeWave(sound);
    SdlBackend backend({SdlBackend::Mode::OFFSCREEN, 64, 64, "test"});
    Director* director = Director::getInstance();
    director->setBackend(&backend);
    ASSERT_TRUE(backend.preloadSound(sound));
    // SDL_WasInit answers for the whole process: non-zero means the audio subsystem is up.
    ASSERT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    const SoundId looped = backend.playSound(sound, true, 1);
    ASSERT_NE(looped, 0u);
    // A paused loop still counts as in use, so a long step leaves the device open. The step of 10
    // is only a number handed to the frame; the test does not wait for it.
    backend.pauseAllSounds();
    director->stepFrame(10);
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    backend.resumeAllSounds();
    backend.stopSound(looped);
    director->stepFrame(10);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    std::filesystem::remove(sound);  // the next play takes the loaded sound, not the file
    EXPECT_NE(backend.playSound(sound, false, 1), 0u);
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    backend.endSounds();
    director->reset();
    director->setBackend(nullptr);
    std::filesystem::remove_all(dir);
}

}  // namespace
