#pragma once

#include "Atlas.h"

#include <string>

/// The "game" sheet (everything on the table surface without words: seats, chips, tips' holders,
/// the table buttons and the action bar), the table background and the digit pictures.
class TableArt {
public:
    /// Adds the table and action-bar frames to `sheet`.
    static void build(Atlas& sheet);
    /// The table background picture.
    static Canvas background();
    /// The white character map "game_chips_num.png" (the others differ only in colour).
    static Canvas digits();
    /// Writes "game_desk_bg_6p.jpg", the 750 x 1334 portrait felt table, into `dir`, and a PNG copy
    /// for review into `reviewDir` unless it is empty.
    static bool writeBackground(const std::string& dir, const std::string& reviewDir);
    /// Writes the three character maps (one row of 18 x 26 cells from "0") into `dir`.
    static bool writeDigits(const std::string& dir);
};
