#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

/// Maps the font names labels ask for ("arial") to font files found on this machine, and lists the
/// fallback fonts that supply glyphs the main font lacks (Thai, then CJK, then DejaVu Sans for
/// symbols and the replacement glyph).
class FontTable {
public:
    /// The table every label uses.
    static FontTable& shared();

    /// Builds the default table: "arial" is Liberation Sans; the fallbacks are TLWG Loma (Thai),
    /// WenQuanYi Zen Hei (CJK) and DejaVu Sans.
    FontTable();

    /// Font file for `name`: a mapped name (case-insensitive), else `name` itself when it is an
    /// existing font file, else the mapped name of its stem ("fonts/Arial.ttf" is "arial"), else
    /// the default font. Empty when not even the default font is installed.
    std::string fileFor(const std::string& name) const;
    /// Fallback font files in the order they are tried; only those installed.
    std::vector<std::string> fallbackFiles() const;

    /// Maps `name` (case-insensitive) to a font file name searched in the font directories, or to a
    /// path.
    void setFileName(const std::string& name, const std::string& fileName);
    /// Replaces the fallback font file names, tried in order.
    void setFallbackFileNames(std::vector<std::string> fileNames);
    /// Counts the changes made by the two setters, so that a user may keep what it looked up.
    unsigned generation() const { return generation_; }

    /// Finds a font by file name ("LiberationSans-Regular.ttf") in the font directories, searching
    /// sub-directories; an absolute or relative path to an existing file is returned as is. Empty
    /// when not found.
    static std::string findFontFile(const std::string& fileName);
    /// Directories fonts are searched in: the user's and the system's XDG data directories.
    static std::vector<std::string> fontDirectories();

private:
    std::map<std::string, std::string> fileNames_;  // lower-case name -> file name
    std::vector<std::string> fallbackFileNames_;
    unsigned generation_ = 0;
};

}  // namespace engine
