#pragma once

#include "Canvas.h"

#include <map>
#include <string>
#include <vector>

/// A sprite sheet under construction: named pictures packed into one texture and described by a
/// property-list frame file in the common sprite-sheet format (format 2).
class Atlas {
public:
    /// An empty sheet whose files will be `name`.png and `name`.plist.
    explicit Atlas(std::string name);

    /// The base name of the sheet's files.
    const std::string& name() const { return m_name; }
    /// Adds a frame; a second frame with the same name replaces the first.
    void add(const std::string& frameName, Canvas&& picture);
    /// The picture of a frame, or nullptr.
    const Canvas* find(const std::string& frameName) const;
    /// The frame names, sorted.
    std::vector<std::string> frameNames() const;

    /// Packs the frames and writes `dir`/name.png and `dir`/name.plist; false on failure.
    bool write(const std::string& dir) const;
    /// Writes a review picture of every frame with its name under it, in cells of `cell` pixels,
    /// in as many columns as fit `maxWidth`.
    bool writeContactSheet(const std::string& path, int cell, int maxWidth) const;

private:
    struct Placement {
        const std::string* name;
        const Canvas* picture;
        int x, y;
    };
    std::vector<Placement> pack(int& width, int& height) const;

    std::string m_name;
    std::map<std::string, Canvas> m_frames;
};
