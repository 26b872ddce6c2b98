#include "engine/FontTable.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr const char* kDefaultName = "arial";

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool isFile(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_regular_file(path, error);
}

// Walks one directory tree for a file of that name; unreadable folders are skipped.
std::string searchTree(const std::string& root, const std::string& fileName) {
    std::error_code error;
    if (!fs::is_directory(root, error)) return {};
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error);
    for (const fs::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
        if (it->path().filename() == fileName && it->is_regular_file(error)) return it->path().string();
    }
    return {};
}

}  // namespace

FontTable& FontTable::shared() {
    static FontTable table;
    return table;
}

FontTable::FontTable()
    : fileNames_{{kDefaultName, "LiberationSans-Regular.ttf"}},
      // DejaVu Sans last: the only one with the replacement glyph U+FFFD.
      fallbackFileNames_{"Loma.ttf", "wqy-zenhei.ttc", "DejaVuSans.ttf"} {}

std::string FontTable::fileFor(const std::string& name) const {
    if (fileNames_.find(lowerCase(name)) == fileNames_.end() && isFile(name)) return name;
    // "fonts/Arial.ttf" names the same font as "arial".
    for (const std::string& key : {lowerCase(name), lowerCase(fs::path(name).stem().string())}) {
        auto found = fileNames_.find(key);
        if (found == fileNames_.end()) continue;
        std::string file = findFontFile(found->second);
        if (!file.empty()) return file;
    }
    return findFontFile(fileNames_.at(kDefaultName));
}

std::vector<std::string> FontTable::fallbackFiles() const {
    std::vector<std::string> files;
    for (const std::string& fileName : fallbackFileNames_) {
        std::string file = findFontFile(fileName);
        if (!file.empty()) files.push_back(file);
    }
    return files;
}

void FontTable::setFileName(const std::string& name, const std::string& fileName) {
    fileNames_[lowerCase(name)] = fileName;
    ++generation_;
}

void FontTable::setFallbackFileNames(std::vector<std::string> fileNames) {
    fallbackFileNames_ = std::move(fileNames);
    ++generation_;
}

std::string FontTable::findFontFile(const std::string& fileName) {
    if (fileName.empty()) return {};
    if (fileName.find('/') != std::string::npos) return isFile(fileName) ? fileName : std::string();
    // Walking the font trees is slow; the answer for a file name does not change while we run.
    static std::mutex mutex;
    static std::map<std::string, std::string> cache;
    std::lock_guard<std::mutex> lock(mutex);
    auto cached = cache.find(fileName);
    if (cached != cache.end()) return cached->second;
    std::string path;
    for (const std::string& dir : fontDirectories()) {
        path = searchTree(dir, fileName);
        if (!path.empty()) break;
    }
    cache.emplace(fileName, path);
    return path;
}

std::vector<std::string> FontTable::fontDirectories() {
    std::vector<std::string> dirs;
    const char* home = std::getenv("HOME");
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome) {
        dirs.push_back(std::string(dataHome) + "/fonts");
    } else if (home && *home) {
        dirs.push_back(std::string(home) + "/.local/share/fonts");
    }
    if (home && *home) dirs.push_back(std::string(home) + "/.fonts");
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    std::string list = dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share";
    for (std::size_t start = 0; start <= list.size();) {
        std::size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        if (end > start) dirs.push_back(list.substr(start, end - start) + "/fonts");
        start = end + 1;
    }
    // The system font folder even when XDG_DATA_DIRS leaves it out.
    if (std::find(dirs.begin(), dirs.end(), "/usr/share/fonts") == dirs.end()) {
        dirs.push_back("/usr/share/fonts");
    }
    return dirs;
}

}  // namespace engine
