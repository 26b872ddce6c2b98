/*
 * Composes sprite frame names from an effect's number and a table of frame counts, and strings
 * them into an animation.
 */
#include "view/table/EffectFrames.h"

#include <cstdio>
#include <span>

#include "engine/Animation.h"

namespace {

constexpr int kEmotionFrames[] = {10, 10, 7, 10, 9, 8, 10, 16, 8, 8, 6, 8};
constexpr int kItemFrames[] = {6, 8, 7, 12, 10, 5, 20, 6, 12, 19};

// `format` is filled with (id + 1, id + 1, frame) for each frame from 1.
engine::Animation* framesOf(const char* format, uint32_t id, std::span<const int> counts) {
    engine::Animation* animation = engine::Animation::create({}, EffectFrames::kFrameSeconds);
    // An id beyond the table counts as 0 frames and leaves the animation empty. Emotion 2 has 7
    // frames: face3/game_emotion_03_01.png to face3/game_emotion_03_07.png.
    const int count = id < counts.size() ? counts[id] : 0;
    const int n = static_cast<int>(id) + 1;
    for (int frame = 1; frame <= count; ++frame) {
        char name[64];
        std::snprintf(name, sizeof name, format, n, n, frame);
        animation->addSpriteFrameWithName(name);
    }
    return animation;
}

}  // namespace

engine::Animation* EffectFrames::emotion(uint32_t id) {
    return framesOf("face%d/game_emotion_%02d_%02d.png", id, kEmotionFrames);
}

engine::Animation* EffectFrames::item(uint32_t id) {
    return framesOf("item%d/game_property_%02d_%02d.png", id, kItemFrames);
}
