#pragma once

#include "Atlas.h"

/// The "GameMain" sheet: the panels' frames and bars, the switch pictures and the panel buttons
/// without words (close, back, friend request, voice replay, markers).
class PanelArt {
public:
    /// Adds every panel frame to `sheet`.
    static void build(Atlas& sheet);
};
