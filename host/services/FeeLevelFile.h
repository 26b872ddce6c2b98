#pragma once

#include <string>
#include <vector>

#include "bridge/HostInterface.h"

/// Reads the fee levels the seat reservation panel charges from a small text file. One level a
/// line, "MIN MAX RATE": the smallest and largest buy-in the level applies to (MAX -1 for no upper
/// bound) and the fee as a fraction of the buy-in (0.05 is five per cent). '#' starts a comment;
/// blank lines are skipped; the order of the lines is kept.
class FeeLevelFile {
public:
    /// Parses the text; on the first bad line returns false with its number and reason in error.
    static bool parse(const std::string& text, std::vector<HostInterface::FeeLevel>& levels,
                      std::string& error);
    /// Reads and parses a file; false with a reason when it cannot be read or parsed.
    static bool load(const std::string& path, std::vector<HostInterface::FeeLevel>& levels,
                     std::string& error);
};
