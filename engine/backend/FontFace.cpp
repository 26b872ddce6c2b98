#include "engine/backend/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cstdlib>

namespace engine {

namespace {

// SDL_ttf's loading: FreeType's normal hinting, embedded bitmaps where the font has them.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL;

// Whole pixels of a 26.6 value, rounded down and up.
int floorPixels(FT_Pos value) {
    return static_cast<int>((value & -64) / 64);
}

int ceilPixels(FT_Pos value) {
    return floorPixels(value + 63);
}

}  // namespace

std::unique_ptr<FontFace> FontFace::open(FT_LibraryRec_* library, const std::string& file, int pixelSize,
                                         int& error) {
    std::unique_ptr<FontFace> font(new FontFace);
    FT_Face face = nullptr;
    error = FT_New_Face(library, file.c_str(), 0, &face);
    if (error) return nullptr;
    font->face_ = face;
    if (FT_IS_SCALABLE(face)) {
        // A size in points at FreeType's default 72 dpi is a size in pixels.
        error = FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(pixelSize) * 64, 0, 0);
        if (error) return nullptr;
        const FT_Fixed scale = face->size->metrics.y_scale;
        font->ascent_ = ceilPixels(FT_MulFix(face->ascender, scale));
        font->descent_ = ceilPixels(FT_MulFix(face->descender, scale));
        font->lineSkip_ = ceilPixels(FT_MulFix(face->height, scale));
    } else {
        // Only bitmaps: the strike nearest the size.
        if (face->num_fixed_sizes <= 0) {
            error = FT_Err_Invalid_Pixel_Size;
            return nullptr;
        }
        int best = 0;
        for (int i = 1; i < face->num_fixed_sizes; ++i) {
            if (std::abs(face->available_sizes[i].height - pixelSize) <
                std::abs(face->available_sizes[best].height - pixelSize)) {
                best = i;
            }
        }
        error = FT_Select_Size(face, best);
        if (error) return nullptr;
        font->ascent_ = ceilPixels(face->size->metrics.ascender);
        font->descent_ = ceilPixels(face->size->metrics.descender);
        font->lineSkip_ = ceilPixels(face->size->metrics.height);
    }
    font->family_ = face->family_name ? face->family_name : "";
    font->shaper_ = hb_ft_font_create_referenced(face);
    // HarfBuzz's advances must be the hinted ones the glyphs are drawn with.
    hb_ft_font_set_load_flags(font->shaper_, kLoadFlags);
    return font;
}

FontFace::~FontFace() {
    if (shaper_) hb_font_destroy(shaper_);
    if (face_) FT_Done_Face(face_);
}

bool FontFace::provides(char32_t codePoint) const {
    return FT_Get_Char_Index(face_, codePoint) != 0;
}

FontFace::Shaped FontFace::shape(std::u32string_view text) {
    Shaped shaped;
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(text.size()),
                        0, static_cast<int>(text.size()));
    // A fixed language, not the process's locale, so that every machine shapes alike.
    static const hb_language_t language = hb_language_from_string("en", -1);
    hb_buffer_set_language(buffer, language);
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(shaper_, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    shaped.glyphs.reserve(count);
    // The box spans the advances and every glyph's ink, each glyph at the whole pixel below its
    // pen position; measuring needs only the glyphs' boxes, not their pixels.
    FT_Pos x = 0;
    FT_Pos y = 0;
    int minX = 0;
    int maxX = 0;
    for (unsigned i = 0; i < count; ++i) {
        const Glyph placed{infos[i].codepoint, floorPixels(x + positions[i].x_offset),
                           floorPixels(y - positions[i].y_offset)};
        const Bitmap& box = load(placed.index, false);
        const int left = placed.x + box.left;
        minX = std::min(minX, left);
        maxX = std::max(maxX, left + box.width);
        shaped.glyphs.push_back(placed);
        x += positions[i].x_advance;
        y -= positions[i].y_advance;
    }
    hb_buffer_destroy(buffer);
    maxX = std::max(maxX, floorPixels(x));
    shaped.left = minX;
    shaped.width = maxX - minX;
    return shaped;
}

const FontFace::Bitmap& FontFace::load(unsigned index, bool draw) {
    auto [found, added] = glyphs_.try_emplace(index);
    Cached& cached = found->second;
    Bitmap& bitmap = cached.bitmap;
    if (!added && (cached.drawn || !draw)) return bitmap;
    if (FT_Load_Glyph(face_, index, kLoadFlags) != 0) return bitmap;
    const FT_GlyphSlot slot = face_->glyph;
    // Loading sets the box the bitmap will have; an embedded bitmap is already there, an outline
    // is rendered with 256 levels.
    if (draw && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return bitmap;
    const FT_Bitmap& source = slot->bitmap;
    bitmap.left = slot->bitmap_left;
    bitmap.top = slot->bitmap_top;
    bitmap.width = static_cast<int>(source.width);
    bitmap.rows = bitmap.width > 0 ? static_cast<int>(source.rows) : 0;
    if (!draw) return bitmap;
    cached.drawn = true;
    bitmap.coverage.assign(static_cast<size_t>(bitmap.width) * bitmap.rows, 0);
    const bool mono = source.pixel_mode == FT_PIXEL_MODE_MONO;
    if (!mono && source.pixel_mode != FT_PIXEL_MODE_GRAY) return bitmap;  // colour or packed grey: blank
    const int levels = std::max(2, static_cast<int>(source.num_grays));
    for (int row = 0; row < bitmap.rows; ++row) {
        const unsigned char* from = source.buffer + static_cast<ptrdiff_t>(row) * source.pitch;
        uint8_t* to = bitmap.coverage.data() + static_cast<size_t>(row) * bitmap.width;
        for (int column = 0; column < bitmap.width; ++column) {
            if (mono) {
                to[column] = (from[column / 8] & (0x80 >> (column % 8))) ? 255 : 0;
            } else {
                to[column] = static_cast<uint8_t>(from[column] * 255 / (levels - 1));
            }
        }
    }
    return bitmap;
}

}  // namespace engine
