#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

/// Maps the font names labels ask for ("arial") to font files found on this machine, and lists the
/// fallback fonts that supply glyphs the main font lacks (Thai, then CJK, then DejaVu Sans for
/// symbols and the replacement glyph). Each font is a list of file names, the desktop's and the
/// phone's, looked for in the font directories in order; a host may name files of its own.
class FontTable {
public:
    /// The table every label uses.
    static FontTable& shared();

    /// Builds the default table: "arial" is Liberation Sans, on a phone Roboto; the fallbacks are
    /// TLWG Loma or Noto Sans Thai (Thai), WenQuanYi Zen Hei, Noto Sans CJK or Droid Sans Fallback
    /// (CJK), and DejaVu Sans.
    FontTable();

    /// Font file for `name`: a mapped name (case-insensitive), else `name` itself when it is an
    /// existing font file, else the mapped name of its stem ("fonts/Arial.ttf" is "arial"), else
    /// the default font (the host's first file when it named any). Empty when not even the default
    /// font is there.
    std::string fileFor(const std::string& name) const;
    /// Fallback font files in the order they are tried: the host's other files, then those of the
    /// table that are there.
    std::vector<std::string> fallbackFiles() const;

    /// Maps `name` (case-insensitive) to a font file name searched in the font directories, or to a
    /// path.
    void setFileName(const std::string& name, const std::string& fileName);
    /// Replaces the fallback font file names, tried in order.
    void setFallbackFileNames(const std::vector<std::string>& fileNames);
    /// Font files (paths) the host names: the first that exists is the default font, the others
    /// come before the fallbacks. Missing files are left out; an empty list restores the table's own.
    void setHostFiles(const std::vector<std::string>& paths);
    /// Counts the changes made by the setters, so that a user may keep what it looked up.
    unsigned generation() const { return generation_; }

    /// Finds a font by file name ("LiberationSans-Regular.ttf") in the font directories, searching
    /// sub-directories; an absolute or relative path to an existing file is returned as is. Empty
    /// when not found.
    static std::string findFontFile(const std::string& fileName);
    /// The first of `fileNames` found, every name tried in a directory before the next directory.
    static std::string findFontFile(const std::vector<std::string>& fileNames);
    /// Directories fonts are searched in: "fonts" in each resource search path, the phone's system
    /// font folder, then the user's and the system's XDG data directories.
    static std::vector<std::string> fontDirectories();

private:
    std::map<std::string, std::vector<std::string>> fileNames_;  // lower-case name -> file names
    std::vector<std::vector<std::string>> fallbackFileNames_;
    std::vector<std::string> hostFiles_;
    unsigned generation_ = 0;
};

}  // namespace engine
