#include "engine/FileUtils.h"

#include <plist/plist++.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace engine {

namespace fs = std::filesystem;

namespace {
bool isRegularFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// Converts through the C nodes under the C++ wrappers: the wrappers' own child lists are not
// always filled for nested arrays.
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
            char* v = nullptr;
            plist_get_string_val(node, &v);
            Value value(v ? std::string(v) : std::string());
            free(v);
            return value;
        }
        case PLIST_ARRAY: {
            ValueVector items;
            uint32_t count = plist_array_get_size(node);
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

std::unique_ptr<PList::Node> toPlist(const Value& value) {
    switch (value.getType()) {
        case Value::Type::BOOLEAN:
            return std::make_unique<PList::Boolean>(value.asBool());
        case Value::Type::INTEGER:
            return std::make_unique<PList::Integer>(static_cast<uint64_t>(value.asInt64()));
        case Value::Type::DOUBLE:
            return std::make_unique<PList::Real>(value.asDouble());
        case Value::Type::STRING:
            return std::make_unique<PList::String>(value.asString());
        case Value::Type::VECTOR: {
            auto array = std::make_unique<PList::Array>();
            for (const Value& item : value.asValueVector()) {
                if (auto node = toPlist(item)) array->Append(node.release());
            }
            return array;
        }
        case Value::Type::MAP: {
            auto dict = std::make_unique<PList::Dictionary>();
            for (const auto& [key, item] : value.asValueMap()) {
                if (auto node = toPlist(item)) dict->Set(key, node.get());
            }
            return dict;
        }
        default:
            return nullptr;
    }
}
}  // namespace

FileUtils* FileUtils::getInstance() {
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

std::string FileUtils::resolve(const std::string& directory, const std::string& filename) const {
    fs::path dir(directory);
    if (dir.is_relative() && !root_.empty()) dir = fs::path(root_) / dir;
    std::error_code error;
    fs::path full = fs::absolute(dir / filename, error);
    return (error ? dir / filename : full).lexically_normal().string();
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return "";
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
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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
    std::unique_ptr<PList::Structure> root;
    if (size >= 8 && std::equal(binaryMagic, binaryMagic + 8, data)) {
        root.reset(PList::Structure::FromBin(std::vector<char>(data, data + size)));
    } else {
        root.reset(PList::Structure::FromXml(std::string(data, data + size)));
    }
    if (!root || root->GetType() != PLIST_DICT) return {};
    return toValue(root->GetPlist()).asValueMap();
}

bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& fullPath) const {
    std::unique_ptr<PList::Node> root = toPlist(Value(map));
    auto* dict = dynamic_cast<PList::Structure*>(root.get());
    if (!dict) return false;
    std::ofstream out(fullPath, std::ios::binary);
    out << dict->ToXml();
    return static_cast<bool>(out);
}

}  // namespace engine
