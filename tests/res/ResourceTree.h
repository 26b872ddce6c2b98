#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

/// One frame of a sprite sheet as its frame file describes it.
struct SheetFrame {
    int x = 0, y = 0, w = 0, h = 0;
    std::string offset, sourceColorRect, sourceSize;
    bool rotated = true;
};

/// One sprite sheet: its frame file read with libplist (not with the generator's own code).
struct Sheet {
    bool loaded = false;
    int format = 0;
    std::string size, textureFileName, realTextureFileName;
    std::map<std::string, SheetFrame> frames;
};

/// The generated resource folder, read back for the tests.
class ResourceTree {
public:
    /// The sheets the loading layer registers (the last three are alternatives by language).
    static const std::vector<std::string>& sheetNames();

    /// Reads every sheet of `dir`.
    explicit ResourceTree(std::string dir);

    /// The folder.
    const std::string& dir() const { return m_dir; }
    /// A sheet by base name (an unloaded one when missing).
    const Sheet& sheet(const std::string& name) const;
    /// True when a sheet holds a frame of this name or the folder holds a file of this path.
    bool has(const std::string& name) const;

    /// The bytes of a file of the folder (empty when missing).
    std::string read(const std::string& path) const;
    /// Width and height from a PNG file's header; false when it is not a PNG.
    static bool pngSize(const std::string& bytes, int& w, int& h);
    /// Width and height from a JPEG file's frame header; false when it is not a JPEG.
    static bool jpegSize(const std::string& bytes, int& w, int& h);
    /// Parses "{{x,y},{w,h}}"; false on any other text.
    static bool parseRect(const std::string& text, int& x, int& y, int& w, int& h);

private:
    std::string m_dir;
    std::map<std::string, Sheet> m_sheets;
};
