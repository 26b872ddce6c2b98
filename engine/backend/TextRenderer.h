#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/Image.h"
#include "engine/TextRequest.h"
#include "engine/backend/FontFace.h"

struct FT_LibraryRec_;

namespace engine {

/// Lays out and renders label text with FreeType and HarfBuzz: the label's font first, then for
/// every character it lacks the fallback fonts of the FontTable, then a replacement glyph. Needs
/// no window system, so headless runs get the real metrics.
class TextRenderer {
public:
    /// A piece of a line drawn with one font, shaped as one.
    struct Run {
        FontFace* font = nullptr;  // null: no font was found, the text is drawn as boxes
        std::string utf8;
        std::vector<FontFace::Glyph> glyphs;
        int x = 0;       // left edge inside the line
        int origin = 0;  // the pen's start right of the left edge (ink left of the pen widens the run)
        int width = 0;
        int ascent = 0;
    };

    /// One line of a laid-out text.
    struct Line {
        std::vector<Run> runs;
        int x = 0;  // left edge inside the box
        int y = 0;  // top edge inside the box
        int width = 0;
        int height = 0;
        int ascent = 0;
    };

    /// A laid-out text: its lines and the size of its box.
    struct Layout {
        std::vector<Line> lines;
        int width = 0;
        int height = 0;
    };

    /// The renderer shared by every label; starts FreeType on first use.
    static TextRenderer& shared();

    /// Starts FreeType; fonts open when first asked for.
    TextRenderer();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    /// Breaks the text into lines and runs and places them in the request's box (sizes in pixels,
    /// one design unit each).
    Layout layout(const TextRequest& request);
    /// The width and height `layout` gives the request, remembered for the next request of the
    /// same text, font, size, box and alignments (the colour plays no part) until the font table
    /// changes: labels are measured on every change and drawn headless by their size alone.
    Size measure(const TextRequest& request);
    /// Draws a layout as white text on a transparent picture of the box's size, the glyphs'
    /// coverage as alpha (colour is applied when drawn); an empty picture when the layout is empty.
    Image render(const Layout& layout);
    /// Closes every font opened so far.
    void clear();

    /// Decodes UTF-8; each invalid byte, and each cut sequence as a whole, becomes U+FFFD.
    static std::u32string decodeUtf8(std::string_view text);
    /// Encodes one code point as UTF-8 onto `out`.
    static void appendUtf8(std::string& out, char32_t codePoint);

private:
    // The fonts tried for one request, main font first; kept for the next request of that font
    // and size until the font table changes (finding the files costs file system lookups).
    const std::vector<FontFace*>& fontChain(const std::string& name, int size);
    // Forgets the chains and sizes once the font table has changed since they were made.
    void followFontTable();
    FontFace* open(const std::string& file, int size);
    FontFace* fontFor(const std::vector<FontFace*>& chain, FontFace* current, char32_t& codePoint);
    // One line of text in `size` pixels; with no font at all, one run of replacement boxes.
    Line buildLine(const std::vector<FontFace*>& chain, std::u32string_view text, int size);
    std::vector<std::u32string_view> wrap(const std::vector<FontFace*>& chain, std::u32string_view paragraph,
                                          int width, int size);
    // Adds a white glyph's coverage to the white target, its top-left corner at (left, top).
    static void addCoverage(Image& target, const FontFace::Bitmap& glyph, int left, int top);
    // The width each replacement box takes in a line of `size` pixels.
    static int boxAdvance(int size);
    // Draws a run without a font as one outlined box per character (none for a space) from (x, y).
    static void drawBoxes(Image& target, const Run& run, int x, int y);

    FT_LibraryRec_* library_ = nullptr;
    std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> fonts_;
    std::map<std::pair<std::string, int>, std::vector<FontFace*>> chains_;
    using SizeKey = std::tuple<std::string, std::string, float, float, float, int, int>;
    std::map<SizeKey, Size> sizes_;
    unsigned generation_ = 0;  // the font table's generation the chains and sizes were made from
};

}  // namespace engine
