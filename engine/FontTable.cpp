/*
 * Finds the font files behind the names that labels ask for. fileFor and fallbackFiles read the
 * mapping tables and the host's own files, then leave the disk work to findFontFile, which walks
 * the trees listed by fontDirectories and remembers the answers. The setters change the tables and
 * raise generation_, by which a user can tell that earlier answers are out of date. Font names are
 * lower-cased both when stored and when looked up; file names keep their case.
 */
#include "engine/FontTable.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr const char* kDefaultName = "arial";
constexpr const char* kPhoneFontDirectory = "/system/fonts";

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool isFile(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_regular_file(path, error);
}

// Walks one directory tree for files of those names; unreadable folders are skipped. Answers the
// path of the earliest name found.
std::string searchTree(const std::string& root, const std::vector<std::string>& fileNames) {
    std::error_code error;
    if (!fs::is_directory(root, error)) return {};
    // One slot per wanted name, in order of preference. The whole tree is walked because the best
    // name may turn up last: with A.ttf and B.ttf wanted, a B.ttf met first still loses to a later
    // A.ttf.
    std::vector<std::string> found(fileNames.size());
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error);
    for (const fs::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
        auto name = std::find(fileNames.begin(), fileNames.end(), it->path().filename().string());
        if (name == fileNames.end() || !it->is_regular_file(error)) continue;
        std::string& path = found[static_cast<size_t>(name - fileNames.begin())];
        if (path.empty()) path = it->path().string();
    }
    for (const std::string& path : found) {
        if (!path.empty()) return path;
    }
    return {};
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) text += part + '\n';
    return text;
}

}  // namespace

FontTable& FontTable::shared() {
    static FontTable table;
    return table;
}

FontTable::FontTable()
    : fileNames_{{kDefaultName, {"LiberationSans-Regular.ttf", "Roboto-Regular.ttf"}}},
      // DejaVu Sans last: the only one with the replacement glyph U+FFFD.
      fallbackFileNames_{{"Loma.ttf", "NotoSansThai-Regular.ttf"},
                         {"wqy-zenhei.ttc", "NotoSansCJK-Regular.ttc", "DroidSansFallback.ttf"},
                         {"DejaVuSans.ttf"}} {}

std::string FontTable::fileFor(const std::string& name) const {
    // A mapped name wins over a file of the same name in the working directory.
    if (fileNames_.find(lowerCase(name)) == fileNames_.end() && isFile(name)) return name;
    // "fonts/Arial.ttf" names the same font as "arial".
    for (const std::string& key : {lowerCase(name), lowerCase(fs::path(name).stem().string())}) {
        // The default name leaves the loop at once, so that the host's first file can stand in for
        // it before the table's own is searched.
        if (key == kDefaultName) break;
        auto found = fileNames_.find(key);
        if (found == fileNames_.end()) continue;
        std::string file = findFontFile(found->second);
        if (!file.empty()) return file;
    }
    if (!hostFiles_.empty()) return hostFiles_.front();
    // The lookup cannot fail: the constructor adds this entry, and setFileName may replace it but
    // nothing removes it.
    return findFontFile(fileNames_.at(kDefaultName));
}

std::vector<std::string> FontTable::fallbackFiles() const {
    std::vector<std::string> files;
    // The first host file is left out because it is the default font that fileFor answers.
    if (!hostFiles_.empty()) files.assign(hostFiles_.begin() + 1, hostFiles_.end());
    for (const std::vector<std::string>& fileNames : fallbackFileNames_) {
        std::string file = findFontFile(fileNames);
        if (!file.empty()) files.push_back(file);
    }
    return files;
}

void FontTable::setFileName(const std::string& name, const std::string& fileName) {
    fileNames_[lowerCase(name)] = {fileName};
    ++generation_;
}

void FontTable::setFallbackFileNames(const std::vector<std::string>& fileNames) {
    fallbackFileNames_.clear();
    for (const std::string& fileName : fileNames) fallbackFileNames_.push_back({fileName});
    ++generation_;
}

void FontTable::setHostFiles(const std::vector<std::string>& paths) {
    hostFiles_.clear();
    for (const std::string& path : paths) {
        if (isFile(path)) {
            hostFiles_.push_back(path);
        } else {
            log("FontTable: the host's font file %s is not there", path.c_str());
        }
    }
    ++generation_;
}

std::string FontTable::findFontFile(const std::string& fileName) {
    return findFontFile(std::vector<std::string>{fileName});
}

std::string FontTable::findFontFile(const std::vector<std::string>& fileNames) {
    for (const std::string& fileName : fileNames) {
        // A name with a slash is a path and is tried before any directory, even when a plain name
        // stands ahead of it in the list.
        if (fileName.find('/') != std::string::npos && isFile(fileName)) return fileName;
    }
    const std::vector<std::string> dirs = fontDirectories();
    // Walking the font trees is slow; the answer for the same names in the same directories does
    // not change while we run.
    static std::mutex mutex;
    static std::map<std::string, std::string> cache;
    // The blank line keeps the two lists apart, so that a name at the end of one cannot pass for a
    // directory at the start of the other. A search path added later changes the key and so brings
    // a new search.
    const std::string key = joined(fileNames) + '\n' + joined(dirs);
    // Held through the walk, so a second thread asking for the same font waits and then takes the
    // stored answer.
    std::lock_guard<std::mutex> lock(mutex);
    auto cached = cache.find(key);
    if (cached != cache.end()) return cached->second;
    std::vector<std::string> bare;
    for (const std::string& fileName : fileNames) {
        if (!fileName.empty() && fileName.find('/') == std::string::npos) bare.push_back(fileName);
    }
    std::string path;
    for (const std::string& dir : dirs) {
        if (bare.empty()) break;
        path = searchTree(dir, bare);
        if (!path.empty()) break;
    }
    // A failed search is stored as well, as an empty path, so that a missing font costs one walk
    // and not one per request.
    cache.emplace(key, path);
    return path;
}

std::vector<std::string> FontTable::fontDirectories() {
    std::vector<std::string> dirs;
    // The fonts the app brings with its content first, then the phone's own.
    const FileUtils* files = FileUtils::getInstance();
    for (const std::string& searchPath : files->getSearchPaths())
        dirs.push_back(files->resolve(searchPath, "fonts"));
    dirs.push_back(kPhoneFontDirectory);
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
    // For "/a::/b" this adds /a/fonts and /b/fonts: the empty part has end equal to start and is
    // skipped. After the last part start becomes the size plus one, which ends the loop.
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
