/*
 * Turns sprite-sheet dictionaries into named, shared frames. The file overloads read the sheet and
 * find or load its texture, then pass both to addSpriteFramesWithDictionary, which converts the
 * entries and stores them through addSpriteFrame. The map owns one reference per frame, so the
 * lookups return pointers the caller must retain to keep beyond a removal. A second map remembers
 * which missing names were already logged.
 */
#include "engine/SpriteFrameCache.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {
// The numbers of a sheet string such as "{{1,2},{3,4}}", in order.
std::vector<float> numbersIn(const std::string& text) {
    std::vector<float> numbers;
    const char* p = text.c_str();
    while (*p) {
        // Any character that can begin a number is offered to strtof, and the rest are skipped as
        // separators.
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            float v = std::strtof(p, &end);
            // A lone sign or dot parses as nothing; stepping over it keeps the loop from standing
            // still.
            if (end == p) {
                ++p;
                continue;
            }
            numbers.push_back(v);
            p = end;
        } else {
            ++p;
        }
    }
    return numbers;
}

Vec2 pointFrom(const Value& value) {
    std::vector<float> n = numbersIn(value.asString());
    // Too few numbers give zero rather than a half-read point, and extra ones are ignored.
    return n.size() >= 2 ? Vec2(n[0], n[1]) : Vec2::ZERO;
}

Size sizeFrom(const Value& value) {
    Vec2 p = pointFrom(value);
    return {p.x, p.y};
}

Rect rectFrom(const Value& value) {
    std::vector<float> n = numbersIn(value.asString());
    return n.size() >= 4 ? Rect(n[0], n[1], n[2], n[3]) : Rect::ZERO;
}

const Value& field(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    // A missing key reads as the shared null value, so callers can chain conversions without
    // testing for the key. The result refers into the map and must not outlive it.
    return it != map.end() ? it->second : Value::Null;
}

// One frame entry of a sheet, in any of its layouts.
SpriteFrame* frameFrom(const ValueMap& entry, Texture2D* texture) {
    if (entry.count("frame")) {  // formats 1, 2 and 3 written with the frame keys
        return SpriteFrame::create(texture, rectFrom(field(entry, "frame")), field(entry, "rotated").asBool(),
                                   pointFrom(field(entry, "offset")), sizeFrom(field(entry, "sourceSize")));
    }
    if (entry.count("textureRect")) {  // format 3 written with the sprite keys
        Rect rect = rectFrom(field(entry, "textureRect"));
        Size size = sizeFrom(field(entry, "spriteSize"));
        // A usable spriteSize replaces the size but not the origin: "{{4,6},{50,30}}" with
        // "{30,50}" gives a 30×50 region at (4, 6).
        if (size.width > 0 && size.height > 0) rect.size = size;
        return SpriteFrame::create(texture, rect, field(entry, "textureRotated").asBool(),
                                   pointFrom(field(entry, "spriteOffset")),
                                   sizeFrom(field(entry, "spriteSourceSize")));
    }
    if (entry.count("width")) {  // format 0
        Rect rect(field(entry, "x").asFloat(), field(entry, "y").asFloat(), field(entry, "width").asFloat(),
                  field(entry, "height").asFloat());
        // This layout has no turned frames. An original size of 0×0 makes SpriteFrame::create use
        // the region's own size.
        return SpriteFrame::create(
            texture, rect, false, Vec2(field(entry, "offsetX").asFloat(), field(entry, "offsetY").asFloat()),
            Size(field(entry, "originalWidth").asFloat(), field(entry, "originalHeight").asFloat()));
    }
    // No known rectangle key was found; the caller logs the entry and skips it.
    return nullptr;
}

// The sheet's picture: its metadata name next to the plist, on the search path, or the
// plist's own name with ".png".
std::string textureFileFor(const std::string& plist, const ValueMap& sheet) {
    const ValueMap& metadata = field(sheet, "metadata").asValueMap();
    std::string named = field(metadata, "textureFileName").asString();
    if (named.empty()) named = field(metadata, "realTextureFileName").asString();
    FileUtils* files = FileUtils::getInstance();
    if (!named.empty()) {
        // For "ui/hud.plist" naming "hud.png", "ui/hud.png" is tried first, then "hud.png" as
        // given. If neither exists, the plist's own path with ".png" is the last choice, and it is
        // returned unchecked.
        std::string beside = (std::filesystem::path(plist).parent_path() / named).string();
        if (files->isFileExist(beside)) return beside;
        if (files->isFileExist(named)) return named;
    }
    return std::filesystem::path(plist).replace_extension(".png").string();
}

// The sheet's root dict; empty, with one log line, when the file is missing or unreadable.
ValueMap readSheet(const std::string& plist) {
    ValueMap sheet = FileUtils::getInstance()->getValueMapFromFile(plist);
    if (sheet.empty()) log("SpriteFrameCache: sprite sheet \"%s\" not found or unreadable", plist.c_str());
    return sheet;
}
}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache* instance = new SpriteFrameCache();
    return instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    ValueMap sheet = readSheet(plist);
    if (sheet.empty()) return false;
    // The sheet has to be read first because it may name the picture. A missing picture yields the
    // placeholder texture, so the frames are still added.
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(textureFileFor(plist, sheet));
    return addSpriteFramesWithDictionary(sheet, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    // The picture is loaded before the sheet is read, so it can enter the texture cache even if
    // the answer is false.
    return addSpriteFramesWithFile(plist, Director::getInstance()->getTextureCache()->addImage(textureFile));
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    ValueMap sheet = readSheet(plist);
    return !sheet.empty() && addSpriteFramesWithDictionary(sheet, texture);
}

bool SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& dictionary, Texture2D* texture) {
    const Value& frames = field(dictionary, "frames");
    // Rejects a dictionary without a frame map before anything is added. Past this point the
    // answer is true, even if entries are skipped.
    if (frames.getType() != Value::Type::MAP || !texture) return false;
    for (const auto& [name, entry] : frames.asValueMap()) {
        SpriteFrame* frame = frameFrom(entry.asValueMap(), texture);
        if (!frame) {
            log("SpriteFrameCache: frame \"%s\" has no rectangle; skipped", name.c_str());
            continue;
        }
        addSpriteFrame(frame, name);
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // Retaining before the old frame is released keeps the object alive when the same frame is
    // added again under its own name.
    frame->retain();
    auto [it, inserted] = frames_.try_emplace(name, frame);
    if (!inserted) {
        it->second->release();
        it->second = frame;
    }
    // Once the name has been filled, a later loss of the frame may be logged again.
    reportedMissing_.erase(name);
}

SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name) const {
    auto it = frames_.find(name);
    return it != frames_.end() ? it->second : nullptr;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
    SpriteFrame* frame = findSpriteFrame(name);
    // emplace succeeds just the first time a name is missing, which limits the log to one line for
    // it.
    if (!frame && reportedMissing_.emplace(name, true).second) {
        log("SpriteFrameCache: sprite frame \"%s\" not found", name.c_str());
    }
    return frame;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it == frames_.end()) return;
    it->second->release();
    frames_.erase(it);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    std::erase_if(frames_, [](auto& entry) {
        // A count of one is the cache's own reference. Frames shown by a sprite have a higher
        // count and stay.
        if (entry.second->referenceCount() > 1) return false;
        entry.second->release();
        return true;
    });
}

void SpriteFrameCache::removeSpriteFrames() {
    for (auto& [name, frame] : frames_) frame->release();
    frames_.clear();
    // Names missing before the reset are reported afresh after it.
    reportedMissing_.clear();
}

}  // namespace engine
