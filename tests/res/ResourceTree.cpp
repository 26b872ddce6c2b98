/*
 * Parses the sprite sheets of a folder once, in the constructor, and then answers lookups by
 * sheet, frame name or path. A sheet's XML goes through readSheet into a Sheet, which is kept
 * under its base name. Other files are read from disk on each call. The static size readers work
 * on bytes the caller already holds, usually from read(). A missing file gives empty bytes and a
 * broken frame file an unloaded sheet, so callers have to check for these.
 */
#include "ResourceTree.h"

#include <plist/plist.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// A null dictionary, a missing key and a value of another type all give an empty string, so
// callers can pass "metadata" without checking it.
std::string stringOf(plist_t dict, const char* key) {
    plist_t node = dict ? plist_dict_get_item(dict, key) : nullptr;
    if (!node || plist_get_node_type(node) != PLIST_STRING) return {};
    char* value = nullptr;
    plist_get_string_val(node, &value);
    std::string out = value ? value : "";
    std::free(value);
    return out;
}

Sheet readSheet(const std::string& xml) {
    Sheet sheet;
    plist_t root = nullptr;
    plist_from_xml(xml.data(), static_cast<uint32_t>(xml.size()), &root);
    if (!root || plist_get_node_type(root) != PLIST_DICT) {
        if (root) plist_free(root);
        return sheet;
    }
    plist_t meta = plist_dict_get_item(root, "metadata");
    plist_t format = meta ? plist_dict_get_item(meta, "format") : nullptr;
    if (format && plist_get_node_type(format) == PLIST_UINT) {
        uint64_t value = 0;
        plist_get_uint_val(format, &value);
        sheet.format = static_cast<int>(value);
    }
    sheet.size = stringOf(meta, "size");
    sheet.textureFileName = stringOf(meta, "textureFileName");
    sheet.realTextureFileName = stringOf(meta, "realTextureFileName");
    plist_t frames = plist_dict_get_item(root, "frames");
    if (frames && plist_get_node_type(frames) == PLIST_DICT) {
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(frames, &it);
        for (;;) {
            char* key = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(frames, it, &key, &value);
            // libplist marks the end of the dictionary by leaving the key null.
            if (!key) break;
            SheetFrame f;
            ResourceTree::parseRect(stringOf(value, "frame"), f.x, f.y, f.w, f.h);
            f.offset = stringOf(value, "offset");
            f.sourceColorRect = stringOf(value, "sourceColorRect");
            f.sourceSize = stringOf(value, "sourceSize");
            // A frame starts as rotated, and just an explicit boolean false clears that, so a file
            // without the key does not pass for unrotated.
            plist_t rotated = plist_dict_get_item(value, "rotated");
            if (rotated && plist_get_node_type(rotated) == PLIST_BOOLEAN) {
                uint8_t b = 1;
                plist_get_bool_val(rotated, &b);
                f.rotated = b != 0;
            }
            sheet.frames[key] = f;
            std::free(key);
        }
        std::free(it);
    }
    // Set for any dictionary, even one without frames; callers have to check the frames
    // themselves.
    sheet.loaded = true;
    plist_free(root);
    return sheet;
}

// Needs i + 1 inside the string. The casts keep bytes from 0x80 up from turning negative.
unsigned be16(const std::string& b, size_t i) {
    return (static_cast<unsigned char>(b[i]) << 8) | static_cast<unsigned char>(b[i + 1]);
}

}  // namespace

const std::vector<std::string>& ResourceTree::sheetNames() {
    static const std::vector<std::string> names = {"game",     "game_cards",  "properties",  "emotions",
                                                   "GameMain", "GameMain_en", "GameMain_th", "GameMain_cn"};
    return names;
}

ResourceTree::ResourceTree(std::string dir) : m_dir(std::move(dir)) {
    for (const auto& name : sheetNames()) {
        const std::string xml = read(name + ".plist");
        // A missing file gets no entry, and sheet() then returns its shared empty one.
        if (!xml.empty()) m_sheets[name] = readSheet(xml);
    }
}

const Sheet& ResourceTree::sheet(const std::string& name) const {
    static const Sheet missing;
    auto it = m_sheets.find(name);
    return it == m_sheets.end() ? missing : it->second;
}

bool ResourceTree::has(const std::string& name) const {
    for (const auto& [sheetName, sheet] : m_sheets) {
        if (sheet.frames.count(name)) return true;
    }
    return std::filesystem::is_regular_file(m_dir + "/" + name);
}

std::string ResourceTree::read(const std::string& path) const {
    std::ifstream in(m_dir + "/" + path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool ResourceTree::pngSize(const std::string& b, int& w, int& h) {
    // 24 bytes cover the signature (8), the chunk length (4), "IHDR" (4), the width (4) and the
    // height (4).
    if (b.size() < 24 || b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || b.compare(12, 4, "IHDR") != 0)
        return false;
    w = static_cast<int>(be16(b, 16) << 16 | be16(b, 18));
    h = static_cast<int>(be16(b, 20) << 16 | be16(b, 22));
    return true;
}

bool ResourceTree::jpegSize(const std::string& b, int& w, int& h) {
    if (b.size() < 4 || be16(b, 0) != 0xFFD8) return false;
    // i stands on a marker's 0xFF. The bound keeps the reads below, up to i + 8, inside the data.
    for (size_t i = 2; i + 9 < b.size();) {
        if (static_cast<unsigned char>(b[i]) != 0xFF) return false;
        const unsigned marker = static_cast<unsigned char>(b[i + 1]);
        // These frame headers hold length, precision, height and width in this order, so the
        // height comes first.
        if (marker >= 0xC0 && marker <= 0xC3) {
            h = static_cast<int>(be16(b, i + 5));
            w = static_cast<int>(be16(b, i + 7));
            return true;
        }
        // The length counts its own two bytes but not the marker's: a segment of length 16 moves i
        // by 18.
        i += 2 + be16(b, i + 2);
    }
    return false;
}

bool ResourceTree::parseRect(const std::string& text, int& x, int& y, int& w, int& h) {
    // tail takes the brace after the last number. sscanf cannot report whether the final brace
    // matched, so the text's end is compared too: "{{1,2},{3,4}" gives five values but fails
    // there. On failure some outputs may already be set.
    char tail = 0;
    return std::sscanf(text.c_str(), "{{%d,%d},{%d,%d}%c", &x, &y, &w, &h, &tail) == 5 && tail == '}' &&
           text.size() >= 2 && text.substr(text.size() - 2) == "}}";
}
