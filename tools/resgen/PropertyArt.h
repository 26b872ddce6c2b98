#pragma once

#include "Atlas.h"

/// The "properties" sheet: ten throwable items. Each has its picture
/// "item%d/game_property_%02d.png" (item id + 1 twice), the picture that flies across the table
/// "item%d/game_property_%02d_fly.png" and its impact animation "item%d/game_property_%02d_%02d.png".
class PropertyArt {
public:
    /// Frames of each item's animation, item 0 first.
    static constexpr int kFrames[10] = {6, 8, 7, 12, 10, 5, 20, 6, 12, 19};

    /// Adds the pictures, flight pictures and animation frames of all ten items to `sheet`.
    static void build(Atlas& sheet);
};
