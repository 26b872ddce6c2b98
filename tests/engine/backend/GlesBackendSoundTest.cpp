// The GL backend has no audio of its own: it gives each sound an id and hands the sound to its
// output (a phone's host) with its file, loop and volume.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/backend/GlesBackend.h"
#include "engine/backend/SoundOutput.h"

namespace {

using namespace engine;

struct RecordingOutput : SoundOutput {
    std::vector<std::string> calls;
    void preload(const std::string& path) override { calls.push_back("preload " + path); }
    void play(SoundId id, const std::string& path, bool loop, float volume) override {
        char line[64];
        std::snprintf(line, sizeof line, "play %u %s %.2f ", id, loop ? "loop" : "once", volume);
        calls.push_back(line + path);
    }
    void stop(SoundId id) override { calls.push_back("stop " + std::to_string(id)); }
    void pauseAll() override { calls.push_back("pause"); }
    void resumeAll() override { calls.push_back("resume"); }
    void end() override { calls.push_back("end"); }
};

std::string soundFile() {
    const std::string path = testing::TempDir() + "gles-backend-sound.wav";
    std::ofstream(path) << "RIFF";
    return path;
}

TEST(GlesBackendSound, EverySoundCallReachesTheOutputInOrderWithItsId) {
    RecordingOutput output;
    const std::string file = soundFile();
    {
        GlesBackend backend({GlesBackend::Mode::PBUFFER, 8, 8}, &output);
        EXPECT_TRUE(backend.preloadSound(file));
        const SoundId looped = backend.playSound(file, true, 1.5f);
        const SoundId once = backend.playSound(file, false, 0.25f);
        EXPECT_NE(looped, 0u);
        EXPECT_NE(once, looped);
        // A file that is not there is not handed on.
        EXPECT_FALSE(backend.preloadSound(file + ".missing"));
        EXPECT_EQ(backend.playSound(file + ".missing", false, 1), 0u);
        backend.stopSound(looped);
        backend.stopSound(0);
        backend.pauseAllSounds();
        backend.resumeAllSounds();
        backend.endSounds();
        // Ended already: neither a second end nor the backend's own end at its close says it again.
        backend.endSounds();
    }
    const std::vector<std::string> expected = {"preload " + file,
                                               "play 1 loop 1.00 " + file,
                                               "play 2 once 0.25 " + file,
                                               "stop 1",
                                               "pause",
                                               "resume",
                                               "end"};
    EXPECT_EQ(output.calls, expected);
    std::remove(file.c_str());
}

}  // namespace
