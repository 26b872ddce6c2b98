// The generated pictures and sounds decode with the libraries the app plays them with.
#include "ResourceTree.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/backend/ImageFile.h"

namespace {

// Walks the resource directory by file extension and puts each file found through the decoder for
// its kind: pictures through the engine's image reader, sounds through SDL_mixer. Picture sizes
// are checked against those read separately from the file's header.
std::vector<std::string> filesEndingIn(const std::string& ext) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(PT_RES_DIR)) {
        if (e.is_regular_file() && e.path().extension() == ext) out.push_back(e.path().string());
    }
    return out;
}

}  // namespace

TEST(Decode, EveryPictureLoadsWithItsHeaderSize) {
    const ResourceTree tree(PT_RES_DIR);
    for (const char* ext : {".png", ".jpg"}) {
        const auto files = filesEndingIn(ext);
        // Without this, a missing directory of pictures would let the loop run zero times and the
        // test pass.
        ASSERT_FALSE(files.empty()) << ext;
        for (const auto& path : files) {
            engine::Image image;
            ASSERT_TRUE(engine::decodeImageFile(path, image)) << path;
            int w = 0, h = 0;
            const std::string bytes =
                ResourceTree(PT_RES_DIR).read(std::filesystem::relative(path, PT_RES_DIR));
            const bool sized = ext == std::string(".png") ? ResourceTree::pngSize(bytes, w, h)
                                                          : ResourceTree::jpegSize(bytes, w, h);
            EXPECT_TRUE(sized) << path;
            EXPECT_EQ(image.width, w) << path;
            EXPECT_EQ(image.height, h) << path;
        }
    }
}

TEST(Decode, EverySoundLoadsInTheMixer) {
    // Must precede SDL_Init, which picks the audio driver; the dummy one needs no sound device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_MP3);
    ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
    for (const char* ext : {".wav", ".mp3"}) {
        const auto files = filesEndingIn(ext);
        ASSERT_FALSE(files.empty()) << ext;
        for (const auto& path : files) {
            // Needs the opened mixer, since samples are converted to its output format; despite
            // its name it also decodes MP3.
            Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
            ASSERT_NE(chunk, nullptr) << path << ": " << Mix_GetError();
            EXPECT_GT(chunk->alen, 0u) << path;
            Mix_FreeChunk(chunk);
        }
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
}
