#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Value.h"

namespace engine {

/// Finds resource files on an ordered list of search paths and reads them. Relative search
/// paths are taken from the resource root (the working directory unless set).
class FileUtils {
public:
    /// The one instance.
    static FileUtils* getInstance();

    /// Directory that relative search paths start from.
    void setDefaultResourceRootPath(const std::string& path);
    const std::string& getDefaultResourceRootPath() const { return root_; }
    /// Adds a directory to search, after the others (or before them with `front`).
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    /// The search paths as given.
    std::vector<std::string> getSearchPaths() const;

    /// The absolute path of `filename`: itself when absolute and present, else from the first
    /// search path holding it, else from the resource root; "" when it is nowhere.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    /// The whole file as text; "" when absent.
    std::string getStringFromFile(const std::string& filename) const;
    /// The whole file as bytes; empty when absent.
    std::vector<uint8_t> getDataFromFile(const std::string& filename) const;
    /// The root dict of a property-list file (XML or binary); empty when absent or not a dict.
    ValueMap getValueMapFromFile(const std::string& filename) const;
    /// The root dict of property-list bytes; empty when they are not one.
    ValueMap getValueMapFromData(const uint8_t* data, size_t size) const;
    /// Writes `map` as an XML property list; answers success.
    bool writeValueMapToFile(const ValueMap& map, const std::string& fullPath) const;

    /// `filename` inside `directory` as an absolute path; a relative directory is taken from the
    /// resource root. The file need not exist.
    std::string resolve(const std::string& directory, const std::string& filename) const;

private:
    FileUtils() = default;

    mutable std::mutex mutex_;  // the texture cache's worker resolves paths too
    std::string root_;
    std::vector<std::string> searchPaths_;
};

}  // namespace engine
