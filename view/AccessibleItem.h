#pragma once

#include <string>

/// One thing of the table a screen reader offers: a control a player can touch or a text a player
/// reads, as a phone host hands it to its accessibility service (one virtual view).
struct AccessibleItem {
    enum class Kind { BUTTON, SLIDER, TEXT };

    int id = 0;  ///< stable while the thing it names is on screen
    /// The rectangle in the surface's pixels, from its top-left corner, y down.
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    std::string words;  ///< what is read, in the table's language
    Kind kind = Kind::TEXT;
    bool enabled = false;
    int checked = -1;  ///< -1 not a check box; 0 or 1 for the automatic boxes

    bool operator==(const AccessibleItem&) const = default;
};
