/*
 * Walks the library's source folders once, on the first call, and keeps the file contents for
 * later callers.
 */
#include "content/SourceFiles.h"

#include <filesystem>
#include <fstream>
#include <sstream>

const std::vector<std::string>& SourceFiles::texts() {
    static const std::vector<std::string> out = [] {
        std::vector<std::string> files;
        const std::string root = PT_SOURCE_DIR;
        for (const char* dir :
             {"app", "bridge", "lang", "net", "model", "controller", "logic", "view", "panels"}) {
            // The recursive iterator throws on a folder that does not exist, so such a folder is
            // skipped.
            if (!std::filesystem::is_directory(root + "/" + dir)) continue;
            for (const auto& entry : std::filesystem::recursive_directory_iterator(root + "/" + dir)) {
                const auto ext = entry.path().extension();
                if (ext != ".cpp" && ext != ".h") continue;
                std::ifstream in(entry.path());
                std::stringstream text;
                text << in.rdbuf();
                // Only the contents are kept, without paths, in whatever order the directory walk
                // yields.
                files.push_back(text.str());
            }
        }
        return files;
    }();
    return out;
}
