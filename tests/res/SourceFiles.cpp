/*
 * Loads the library's C++ sources as text, once per process, and picks the string literals out of
 * a text with one forward scan. The halves share no state: the cached texts can be passed to the
 * scanner one by one.
 */
#include "SourceFiles.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

const std::vector<std::string>& SourceFiles::texts() {
    static const std::vector<std::string> out = [] {
        std::vector<std::string> files;
        const std::string root = PT_SOURCE_DIR;
        for (const char* dir :
             {"app", "bridge", "lang", "net", "model", "controller", "logic", "view", "panels"}) {
            // The directory iterator would throw on a folder that does not exist.
            if (!std::filesystem::is_directory(root + "/" + dir)) continue;
            for (const auto& entry : std::filesystem::recursive_directory_iterator(root + "/" + dir)) {
                const auto ext = entry.path().extension();
                if (ext != ".cpp" && ext != ".h") continue;
                std::ifstream in(entry.path());
                std::stringstream text;
                text << in.rdbuf();
                files.push_back(text.str());
            }
        }
        return files;
    }();
    return out;
}

std::vector<SourceFiles::Literal> SourceFiles::literals(const std::string& s) {
    std::vector<Literal> out;
    // Index just past the quoted text that opens at `i` with `quote`: escapes skipped, never
    // beyond the end of the line.
    auto closing = [&s](size_t i, char quote) {
        for (++i; i < s.size() && s[i] != quote && s[i] != '\n'; ++i) {
            if (s[i] == '\\') ++i;
        }
        return i;
    };
    for (size_t i = 0; i < s.size(); ++i) {
        if (s.compare(i, 2, "//") == 0) {
            i = s.find('\n', i);
            // npos + 1 wraps to 0, so without the break the scan would start over.
            if (i == std::string::npos) break;
        } else if (s.compare(i, 2, "/*") == 0) {
            i = s.find("*/", i + 2);
            if (i == std::string::npos) break;
            // Steps onto the slash, so that it cannot pair with the next character and open
            // another comment.
            ++i;
        } else if (s[i] == '\'' && !(i > 0 && std::isalnum(static_cast<unsigned char>(s[i - 1])))) {
            i = closing(i, '\'');  // a character literal, not a digit separator
        } else if (s[i] == '"') {
            const size_t close = closing(i, '"');
            // Unclosed quotes give no literal, and a final backslash can leave `close` at s.size()
            // + 1. In `f("ab")` the quotes stand at 2 and 5, giving substr(3, 2).
            if (close < s.size() && s[close] == '"')
                out.push_back({s.substr(i + 1, close - i - 1), i, close});
            i = close;
        }
    }
    return out;
}
