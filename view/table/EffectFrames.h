#pragma once

#include <cstdint>

namespace engine {
class Animation;
}

/// The frame animations of the emotions (0-11) and of the thrown items (0-9), 0.2 s a frame, as
/// the seats and the table play them.
class EffectFrames {
public:
    /// Seconds each frame stays.
    static constexpr float kFrameSeconds = 0.2f;

    /// Emotion `id`'s frames; an animation without frames for another number. Autoreleased.
    static engine::Animation* emotion(uint32_t id);
    /// Thrown item `id`'s frames; an animation without frames for another number. Autoreleased.
    static engine::Animation* item(uint32_t id);
};
