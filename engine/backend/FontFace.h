#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_font_t;

namespace engine {

/// One font file (the first face of a .ttc collection) opened with FreeType at one pixel size,
/// shaped with HarfBuzz. Sizes, hinting and rounding are SDL_ttf's, the measures the table's
/// layouts are made for: the size in pixels at 72 dpi, FreeType's normal hinting (embedded
/// bitmaps where the font has them), ascent, descent and line skip rounded up from the scaled
/// font units, glyphs placed at whole pixels below their 26.6 pen positions.
class FontFace {
public:
    /// A shaped glyph: its index in the font and where its origin sits from the run's start, y
    /// downwards, at the whole pixel at or before its pen position.
    struct Glyph {
        unsigned index = 0;
        int x = 0;
        int y = 0;
    };

    /// A piece of text shaped in this font: its glyphs and its box in whole pixels from the
    /// start of the run, covering the ink and the advance (`left` is 0 unless ink reaches left of
    /// the start).
    struct Shaped {
        std::vector<Glyph> glyphs;
        int left = 0;
        int width = 0;
    };

    /// A glyph's coverage, one byte a pixel (0 to 255), rows top to bottom; `left` and `top` place
    /// it from the glyph's origin (top upwards).
    struct Bitmap {
        int left = 0;
        int top = 0;
        int width = 0;
        int rows = 0;
        std::vector<uint8_t> coverage;
    };

    /// Opens `file` at `pixelSize`; null, with FreeType's error code in `error`, when it cannot.
    static std::unique_ptr<FontFace> open(FT_LibraryRec_* library, const std::string& file, int pixelSize,
                                          int& error);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    /// True when the font maps `codePoint` to a glyph of its own.
    bool provides(char32_t codePoint) const;
    /// The font's family name ("Liberation Sans").
    const std::string& family() const { return family_; }
    /// Pixels from the top of a line to the baseline.
    int ascent() const { return ascent_; }
    /// Pixels from the baseline to the bottom, negative below it (as FreeType counts).
    int descent() const { return descent_; }
    /// Pixels from one baseline to the next.
    int lineSkip() const { return lineSkip_; }

    /// Shapes `text` left to right, its script found from its characters; kerning, ligatures and
    /// mark placement come from the font's own tables.
    Shaped shape(std::u32string_view text);
    /// The glyph `index` rendered with 256 levels of coverage, kept for the next call.
    const Bitmap& glyph(unsigned index) { return load(index, true); }

private:
    struct Cached {
        Bitmap bitmap;
        bool drawn = false;  // the coverage is there, not only the box
    };

    FontFace() = default;
    // The glyph's box, and with `draw` its coverage too.
    const Bitmap& load(unsigned index, bool draw);

    FT_FaceRec_* face_ = nullptr;
    hb_font_t* shaper_ = nullptr;
    std::string family_;
    int ascent_ = 0;
    int descent_ = 0;
    int lineSkip_ = 0;
    std::unordered_map<unsigned, Cached> glyphs_;
};

}  // namespace engine
