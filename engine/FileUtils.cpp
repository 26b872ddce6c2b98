/*
 * Turns resource names into absolute paths, reads the files behind them and converts property
 * lists to and from the engine's Value trees. Reading is one chain: getValueMapFromFile takes its
 * bytes from getDataFromFile, which asks fullPathForFilename, which builds its candidates with
 * resolve; the bytes then go through libplist to toValue. Writing goes the other way through
 * toPlist and uses the path as given, with no search. The search paths and the root are shared
 * state, which the setters and the lookup guard with mutex_. An absent or unparsable file gives an
 * empty result.
 */
#include "engine/FileUtils.h"

#include <plist/plist.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

namespace engine {

namespace fs = std::filesystem;

namespace {
bool isRegularFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// Property lists go through libplist's C nodes: its C++ wrappers (2.2) lose the children of
// nested arrays and leak them.
Value toValue(plist_t node) {
    if (!node) return {};
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            uint8_t v = 0;
            plist_get_bool_val(node, &v);
            return Value(v != 0);
        }
        case PLIST_UINT: {
            uint64_t v = 0;
            plist_get_uint_val(node, &v);
            // Stored as 64 bits; negative numbers come back in two's complement.
            return Value(static_cast<long long>(v));
        }
        case PLIST_REAL: {
            double v = 0;
            plist_get_real_val(node, &v);
            return Value(v);
        }
        case PLIST_STRING: {
            // plist_get_string_val aborts on a string holding a zero byte; the text ends there.
            uint64_t length = 0;
            const char* v = plist_get_string_ptr(node, &length);
            // The string is in memory, so its length fits a size_t on 32 bits too.
            return Value(v ? std::string(v, strnlen(v, static_cast<size_t>(length))) : std::string());
        }
        case PLIST_ARRAY: {
            ValueVector items;
            uint32_t count = plist_array_get_size(node);
            // The item nodes belong to the array, so they are read here and not freed; the caller
            // frees the whole tree at its root.
            for (uint32_t i = 0; i < count; ++i) items.push_back(toValue(plist_array_get_item(node, i)));
            return Value(std::move(items));
        }
        case PLIST_DICT: {
            ValueMap map;
            plist_dict_iter it = nullptr;
            plist_dict_new_iter(node, &it);
            for (;;) {
                char* key = nullptr;
                plist_t item = nullptr;
                plist_dict_next_item(node, it, &key, &item);
                // libplist marks the end of the dict by leaving the key null. A key it hands out
                // is a copy that has to be freed here, while the item still belongs to the dict.
                if (!key) break;
                map.emplace(key, toValue(item));
                free(key);
            }
            free(it);
            return Value(std::move(map));
        }
        default:
            return {};
    }
}

// A new C node for `value` (owned by the caller), or nullptr for an empty value.
plist_t toPlist(const Value& value) {
    switch (value.getType()) {
        case Value::Type::BOOLEAN:
            return plist_new_bool(value.asBool() ? 1 : 0);
        case Value::Type::INTEGER:
            // The 64 bits are kept as they are, so -1 goes in as 18446744073709551615 and the cast
            // in toValue makes it -1 again.
            return plist_new_uint(static_cast<uint64_t>(value.asInt64()));
        case Value::Type::DOUBLE:
            return plist_new_real(value.asDouble());
        case Value::Type::STRING:
            return plist_new_string(value.asString().c_str());
        case Value::Type::VECTOR: {
            plist_t array = plist_new_array();
            for (const Value& item : value.asValueVector()) {
                // Empty values have no node and are left out, so later items move up: 1, empty, 3
                // is written as 1, 3. Appending hands the node to the array, which frees it
                // together with itself.
                if (plist_t node = toPlist(item)) plist_array_append_item(array, node);
            }
            return array;
        }
        case Value::Type::MAP: {
            plist_t dict = plist_new_dict();
            for (const auto& [key, item] : value.asValueMap()) {
                if (plist_t node = toPlist(item)) plist_dict_set_item(dict, key.c_str(), node);
            }
            return dict;
        }
        default:
            return nullptr;
    }
}

// True when a key or string of `node` holds a zero byte. libplist aborts on reading such a key,
// which only the binary form can carry; its XML writer keeps the byte, so it shows there.
bool holdsZeroByte(plist_t node) {
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(node, &xml, &length);
    const bool found = xml && std::memchr(xml, 0, length) != nullptr;
    plist_to_xml_free(xml);
    return found;
}

// plist_free on the root frees the nodes below it as well, so one PlistPtr owns a whole tree.
struct PlistDeleter {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;
}  // namespace

FileUtils* FileUtils::getInstance() {
    // Allocated once and not deleted, so it can still be used while other static objects are torn
    // down at exit.
    static FileUtils* instance = new FileUtils();
    return instance;
}

void FileUtils::setDefaultResourceRootPath(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    root_ = path;
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), path);
    } else {
        searchPaths_.push_back(path);
    }
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(mutex_);
    searchPaths_ = paths;
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return searchPaths_;
}

// Takes no lock, because fullPathForFilename calls it with mutex_ held and one thread cannot lock
// a std::mutex twice. With the root "/app", the directory "res/../img" and the name "a.png" give
// "/app/img/a.png": the ".." is resolved in the text alone, without looking at the disk.
std::string FileUtils::resolve(const std::string& directory, const std::string& filename) const {
    fs::path dir(directory);
    if (dir.is_relative() && !root_.empty()) dir = fs::path(root_) / dir;
    std::error_code error;
    fs::path full = fs::absolute(dir / filename, error);
    return (error ? dir / filename : full).lexically_normal().string();
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return "";
    // An absolute name skips the search paths and the lock, and comes back as it was given, not
    // normalised.
    if (fs::path(filename).is_absolute()) return isRegularFile(filename) ? filename : "";
    std::lock_guard<std::mutex> lock(mutex_);
    for (const std::string& directory : searchPaths_) {
        std::string candidate = resolve(directory, filename);
        if (isRegularFile(candidate)) return candidate;
    }
    std::string candidate = resolve("", filename);
    return isRegularFile(candidate) ? candidate : "";
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
    std::string path = fullPathForFilename(filename);
    if (path.empty()) return {};
    std::ifstream in(path, std::ios::binary);
    // Read in blocks: a character at a time through a stream iterator made loading the sprite
    // sheets and pictures several times slower. Blocks also serve files whose size is unknown.
    constexpr size_t kBlock = 64 * 1024;
    std::vector<uint8_t> data;
    // The last block comes up short, which sets the stream's fail state and ends the loop; gcount
    // trims the vector to what was read. A file of 100000 bytes arrives as 65536 and then 34464.
    while (in) {
        const size_t used = data.size();
        data.resize(used + kBlock);
        in.read(reinterpret_cast<char*>(data.data() + used), kBlock);
        data.resize(used + static_cast<size_t>(in.gcount()));
    }
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::vector<uint8_t> data = getDataFromFile(filename);
    return std::string(data.begin(), data.end());
}

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const {
    std::vector<uint8_t> data = getDataFromFile(filename);
    return getValueMapFromData(data.data(), data.size());
}

ValueMap FileUtils::getValueMapFromData(const uint8_t* data, size_t size) const {
    if (!data || size == 0) return {};
    static const char binaryMagic[] = "bplist00";
    // libplist takes 32-bit lengths; a larger size would be cut by the casts below.
    if (size > UINT32_MAX) return {};
    plist_t parsed = nullptr;
    const char* bytes = reinterpret_cast<const char*>(data);
    if (size >= 8 && std::equal(binaryMagic, binaryMagic + 8, bytes)) {
        plist_from_bin(bytes, static_cast<uint32_t>(size), &parsed);
        if (parsed && holdsZeroByte(parsed)) {
            plist_free(parsed);
            parsed = nullptr;
        }
    } else {
        plist_from_xml(bytes, static_cast<uint32_t>(size), &parsed);
    }
    PlistPtr root(parsed);
    // The parsers leave the node null when they fail, so one test covers bad data and the
    // zero-byte case above.
    if (!root || plist_get_node_type(root.get()) != PLIST_DICT) return {};
    return toValue(root.get()).asValueMap();
}

bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& fullPath) const {
    PlistPtr root(toPlist(Value(map)));
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root.get(), &xml, &length);
    // Without XML nothing is written, and a file already at that path stays untouched because it
    // is opened only afterwards.
    if (!xml) return false;
    std::ofstream out(fullPath, std::ios::binary);
    out.write(xml, length);
    plist_to_xml_free(xml);
    return static_cast<bool>(out);
}

}  // namespace engine
