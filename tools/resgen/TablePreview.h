#pragma once

#include "Atlas.h"

#include <string>
#include <vector>

/// A review picture of the whole table in the middle of a hand, composed from the generated
/// frames at the places the table layer, the seats and the action bar put them (750 x 1334), to
/// judge sizes and legibility together.
class TablePreview {
public:
    /// Composes the table from `sheets` and writes it as a PNG to `path`; false on failure.
    static bool write(const std::vector<Atlas>& sheets, const std::string& path);
};
