#pragma once

#include <string>
#include <unordered_map>

#include "engine/Value.h"

namespace engine {

class SpriteFrame;
class Texture2D;

/// Sprite frames by name, filled from sprite-sheet property lists: a root dict with "frames"
/// {name: {frame "{{x,y},{w,h}}", offset "{x,y}", rotated, sourceColorRect, sourceSize "{w,h}"}}
/// and "metadata" {format, size, textureFileName}.
class SpriteFrameCache {
public:
    /// The one instance.
    static SpriteFrameCache* getInstance();

    /// Adds the frames of `plist`; the texture is the metadata's textureFileName, or the plist's
    /// name with ".png". Answers false when the file is missing or not a sheet.
    bool addSpriteFramesWithFile(const std::string& plist);
    /// Adds the frames of `plist` on the picture `textureFile`.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    /// Adds the frames of `plist` on `texture`.
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    /// Adds the frames of a sheet dict on `texture`.
    bool addSpriteFramesWithDictionary(const ValueMap& dictionary, Texture2D* texture);
    /// Adds (retains) one frame under `name`, replacing one of the same name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    /// The frame called `name`, or nullptr (logged once per name).
    SpriteFrame* getSpriteFrameByName(const std::string& name);
    /// The frame called `name`, or nullptr, silently.
    SpriteFrame* findSpriteFrame(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    /// Drops frames nobody else holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    size_t getSpriteFrameCount() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    std::unordered_map<std::string, SpriteFrame*> frames_;
    std::unordered_map<std::string, bool> reportedMissing_;
};

}  // namespace engine
