#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "server/TableSettings.h"

namespace srv {

/// Reads tables from a text file: each "[table]" line starts a table, followed by "key = value"
/// lines; "#" starts a comment. Unknown keys, bad numbers and out-of-range values are errors.
class SettingsFile {
public:
    /// Parses text; on failure returns false and error names the line and the fault.
    static bool parse(std::string_view text, std::vector<TableSettings>& tables, std::string& error);
    /// Reads and parses a file.
    static bool load(const std::string& path, std::vector<TableSettings>& tables, std::string& error);
};

}  // namespace srv
