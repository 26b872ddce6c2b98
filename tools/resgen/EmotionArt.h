#pragma once

#include "Atlas.h"

/// The "emotions" sheet: twelve faces "game_emotion_%02d.png" for the emotion strip and their
/// animations "face%d/game_emotion_%02d_%02d.png" (emotion number + 1 twice, then the frame 1..n).
class EmotionArt {
public:
    /// Frames of each emotion's animation, emotion 0 first.
    static constexpr int kFrames[12] = {10, 10, 7, 10, 9, 8, 10, 16, 8, 8, 6, 8};

    /// Adds the twelve pictures and all animation frames to `sheet`.
    static void build(Atlas& sheet);
};
