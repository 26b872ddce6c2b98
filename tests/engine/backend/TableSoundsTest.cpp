// The table's generated sounds on the off-screen backend: every one plays, and every one is stored
// in the mixer's own format. SDL 2.26 on x86-64 has no sample converters on a CPU where it does not
// detect SSE2, so a sound that needs converting fails to load there.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/backend/SdlBackend.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

struct Spec {
    int rate = 0;
    int channels = 0;
};

// Rate and channels of an MPEG-1 Layer III file from its first frame head.
Spec mp3Spec(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> head((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (head.size() < 4 || head[0] != 0xFF || (head[1] & 0xFE) != 0xFA) return {};
    const int rates[] = {44100, 48000, 32000, 0};
    return {rates[(head[2] >> 2) & 3], (head[3] >> 6) == 3 ? 1 : 2};
}

TEST(TableSounds, EverySoundPlaysAndIsStoredInTheMixersFormat) {
    SdlBackend backend({SdlBackend::Mode::OFFSCREEN, 64, 64, "test"});
    Director::getInstance()->setBackend(&backend);
    FileUtils* files = FileUtils::getInstance();
    const std::vector<std::string> searchPaths = files->getSearchPaths();
    files->addSearchPath(PT_RES_DIR, true);
    AudioEngine* audio = AudioEngine::getInstance();

    std::vector<fs::path> sounds;
    for (const auto& entry : fs::directory_iterator(fs::path(PT_RES_DIR) / "audio"))
        sounds.push_back(entry.path());
    ASSERT_FALSE(sounds.empty());
    for (const fs::path& sound : sounds)
        EXPECT_NE(audio->playEffect("audio/" + sound.filename().string()), 0u) << sound;

    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1) << "the mixer did not open";
    for (const fs::path& sound : sounds) {
        Spec stored;
        if (sound.extension() == ".wav") {
            SDL_AudioSpec spec;
            Uint8* samples = nullptr;
            Uint32 length = 0;
            ASSERT_NE(SDL_LoadWAV(sound.c_str(), &spec, &samples, &length), nullptr) << sound;
            SDL_FreeWAV(samples);
            EXPECT_EQ(spec.format, format) << sound;
            stored = {spec.freq, spec.channels};
        } else {
            ASSERT_EQ(sound.extension(), ".mp3");
            stored = mp3Spec(sound);  // mpg123 hands the frames over as 16-bit samples
        }
        EXPECT_EQ(stored.rate, rate) << sound;
        EXPECT_EQ(stored.channels, channels) << sound;
    }
    audio->end();
    Director::getInstance()->reset();
    files->setSearchPaths(searchPaths);
}

}  // namespace
