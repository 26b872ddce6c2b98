/*
 * Lays out text with a chain of fonts and draws it as white pixels whose alpha is the glyphs'
 * coverage. layout() decodes the UTF-8, splits it at line feeds, wraps it when the box has a
 * width, and has buildLine() cut each line into runs of one font; render() then places the runs'
 * glyphs on the lines' baselines. measure() takes its sizes from the same layout(), so they agree
 * with what is drawn. Faces, font chains and sizes are cached, and a Layout points at cached
 * faces, so it must be rendered before clear() is called.
 */
#include "engine/backend/TextRenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

#include "engine/FontTable.h"
#include "engine/Log.h"

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Marks drawn on the previous character; they stay in that character's font when it has them.
bool isCombining(char32_t c) {
    // The last two ranges are zero-width characters and variation selectors: they show nothing
    // themselves, but a change of font at one would split the run and its shaping.
    return (c >= 0x0300 && c <= 0x036F) || c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) ||
           (c >= 0x0E47 && c <= 0x0E4E) || (c >= 0x200B && c <= 0x200D) || (c >= 0xFE00 && c <= 0xFE0F);
}

// Thai vowels written before the consonant they follow in speech.
bool isLeadingVowel(char32_t c) {
    return c >= 0x0E40 && c <= 0x0E44;
}

std::u32string_view trimRight(std::u32string_view text) {
    while (!text.empty() && text.back() == U' ') text.remove_suffix(1);
    return text;
}

}  // namespace

TextRenderer& TextRenderer::shared() {
    static TextRenderer renderer;
    return renderer;
}

TextRenderer::TextRenderer() {
    const FT_Error error = FT_Init_FreeType(&library_);
    if (error) {
        // fontChain() takes the null library as "no fonts", so text still gets a size and is drawn
        // as boxes.
        library_ = nullptr;
        log("TextRenderer: cannot start FreeType: error %d", error);
    }
}

// The faces were opened from library_ and must go first: FT_Done_FreeType also destroys the faces
// a library still has.
TextRenderer::~TextRenderer() {
    clear();
    if (library_) FT_Done_FreeType(library_);
}

// chains_ holds bare pointers to the faces fonts_ owns, so the two are emptied together.
void TextRenderer::clear() {
    fonts_.clear();
    chains_.clear();
    sizes_.clear();
}

std::u32string TextRenderer::decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Continuation bytes, 0xC0, 0xC1 and everything above 0xF4 cannot start a character:
        // length 0 skips the loop below and gives one replacement for that single byte.
        const int length = lead < 0x80                    ? 1
                           : lead >= 0xC2 && lead <= 0xDF ? 2
                           : lead >= 0xE0 && lead <= 0xEF ? 3
                           : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                          : 0;
        char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        // The second byte's range also rules out overlong forms, surrogates and values past U+10FFFF.
        unsigned char low = 0x80, high = 0xBF;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
        int used = 1;
        // E2 82 AC gives 0x2, then 0x82, then 0x20AC. In E2 82 41 the loop stops at 41 with two
        // bytes used: one replacement comes out and decoding goes on at 41, so the "A" is not
        // lost.
        while (used < length && i + used < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + used]);
            if (next < low || next > high) break;
            c = (c << 6) | (next & 0x3F);
            low = 0x80, high = 0xBF;
            ++used;
        }
        // A cut or broken sequence is one replacement character, however many of its bytes are there.
        out.push_back(length > 0 && used == length ? c : kReplacement);
        // `used` is at least 1, so broken input cannot stall the loop.
        i += used;
    }
    return out;
}

// The reverse of decodeUtf8() for one character. It checks no range, so `c` must be a valid code
// point, as decoded text and the replacements of fontFor() are.
void TextRenderer::appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// A failed open stays in the map as a null entry, so a missing file is tried and logged once per
// size until clear(). The returned pointer belongs to fonts_.
FontFace* TextRenderer::open(const std::string& file, int size) {
    auto [found, added] = fonts_.try_emplace(std::make_pair(file, size));
    if (!added) return found->second.get();
    int error = 0;
    found->second = FontFace::open(library_, file, size, error);
    if (!found->second) log("TextRenderer: cannot open font %s: FreeType error %d", file.c_str(), error);
    return found->second.get();
}

// Names may lead to other files once the table has changed, so whatever was found by name is
// dropped. The faces stay: they are keyed by file and size, and layouts made earlier still point
// at them.
void TextRenderer::followFontTable() {
    const unsigned generation = FontTable::shared().generation();
    if (generation == generation_) return;
    chains_.clear();
    sizes_.clear();
    generation_ = generation;
}

// The faces to try for `name`, best first. The reference is into chains_ and ends when
// followFontTable() or clear() empties it; the chain is empty when FreeType did not start or no
// file opens.
const std::vector<FontFace*>& TextRenderer::fontChain(const std::string& name, int size) {
    static const std::vector<FontFace*> none;
    if (!library_) return none;
    followFontTable();
    const FontTable& table = FontTable::shared();
    auto [found, added] = chains_.try_emplace(std::make_pair(name, size));
    std::vector<FontFace*>& chain = found->second;
    if (!added) return chain;
    std::vector<std::string> files = table.fallbackFiles();
    // The font asked for goes before the fallbacks, since fontFor() takes the first face that has
    // the character.
    files.insert(files.begin(), table.fileFor(name));
    for (const std::string& file : files) {
        if (file.empty()) continue;
        FontFace* font = open(file, size);
        if (font) chain.push_back(font);
    }
    static bool told = false;
    if (chain.empty() && !told) {
        told = true;
        std::string dirs;
        for (const std::string& dir : FontTable::fontDirectories()) dirs += (dirs.empty() ? "" : ", ") + dir;
        log("TextRenderer: no font for \"%s\" in %s: text is drawn as replacement boxes", name.c_str(),
            dirs.c_str());
    }
    return chain;
}

// Picks the face for `c` and rewrites `c` when a substitute has to be drawn. Needs a chain that is
// not empty.
FontFace* TextRenderer::fontFor(const std::vector<FontFace*>& chain, FontFace* current, char32_t& c) {
    if (current && isCombining(c) && current->provides(c)) return current;
    // The whole chain is asked for one candidate before the next is tried, so a fallback font with
    // the real character wins over a replacement in the first font.
    for (char32_t candidate : {c, kReplacement, U'?'}) {
        for (FontFace* font : chain) {
            if (font->provides(candidate)) {
                c = candidate;
                return font;
            }
        }
    }
    c = U'?';
    return chain.front();
}

TextRenderer::Line TextRenderer::buildLine(const std::vector<FontFace*>& chain, std::u32string_view text,
                                           int size) {
    Line line;
    if (chain.empty()) {
        // No font at all: each character is the replacement glyph, a box drawn by render().
        Run boxes;
        // At size 20, "ab" is 2 boxes of 10: width 20, ascent 16, line height 20. The run's
        // missing font is what makes render() draw boxes.
        boxes.width = boxAdvance(size) * static_cast<int>(text.size());
        boxes.ascent = size * 4 / 5;
        for (char32_t c : text) appendUtf8(boxes.utf8, c);
        line.width = boxes.width;
        line.height = size;
        line.ascent = boxes.ascent;
        line.runs.push_back(std::move(boxes));
        return line;
    }
    // Each run keeps the characters it was made of, so that it is shaped as a whole.
    std::vector<std::u32string> texts;
    FontFace* current = nullptr;
    for (char32_t c : text) {
        // Control characters such as tabs take the width of a space.
        if (c < 0x20) c = U' ';
        FontFace* font = fontFor(chain, current, c);
        // A new run starts at each change of font; `texts` grows in step with line.runs, so index
        // i means the same run in both.
        if (font != current) {
            Run run;
            run.font = font;
            run.ascent = font->ascent();
            line.runs.push_back(std::move(run));
            texts.emplace_back();
            current = font;
        }
        appendUtf8(line.runs.back().utf8, c);
        texts.back().push_back(c);
    }
    // Starting from the first font gives a line without characters its normal height.
    line.height = chain.front()->lineSkip();
    line.ascent = chain.front()->ascent();
    int descent = -chain.front()->descent();
    for (size_t i = 0; i < line.runs.size(); ++i) {
        Run& run = line.runs[i];
        FontFace::Shaped shaped = run.font->shape(texts[i]);
        run.glyphs = std::move(shaped.glyphs);
        // Moves the pen so that what the shaping put at `left` lands on the run's x.
        run.origin = -shaped.left;
        run.x = line.width;
        run.width = shaped.width;
        line.width += run.width;
        line.height = std::max(line.height, run.font->lineSkip());
        line.ascent = std::max(line.ascent, run.ascent);
        descent = std::max(descent, -run.font->descent());
    }
    // Runs share one baseline; the line holds the tallest ascent and the deepest descent.
    line.height = std::max(line.height, line.ascent + descent);
    return line;
}

// Breaks a paragraph greedily into lines no wider than `width` where it can. The results are views
// into `paragraph`, whose text must outlive them.
std::vector<std::u32string_view> TextRenderer::wrap(const std::vector<FontFace*>& chain,
                                                    std::u32string_view paragraph, int width, int size) {
    std::vector<std::u32string_view> lines;
    // The piece is shaped anew each time, because its width depends on the shaping and the fonts
    // and is no plain sum over characters. Trailing spaces do not count.
    auto fits = [&](std::size_t start, std::size_t end) {
        return buildLine(chain, trimRight(paragraph.substr(start, end - start)), size).width <= width;
    };
    std::size_t start = 0;
    while (start < paragraph.size()) {
        std::size_t end = paragraph.size();
        if (!fits(start, end)) {
            // The last space that still fits ends the line; a word wider than the box is cut.
            std::size_t best = start;
            for (std::size_t i = start + 1; i < paragraph.size(); ++i) {
                // Tries a break only where a word begins. In "aa bb  cc" that is at 3 and 7; a
                // line ending at 7 is trimmed to "aa bb".
                if (paragraph[i - 1] != U' ' || paragraph[i] == U' ') continue;
                if (!fits(start, i)) break;
                best = i;
            }
            if (best == start) {
                // One character is taken even if it is too wide, or `start` would never advance.
                best = start + 1;
                while (best < paragraph.size() && fits(start, best + 1)) ++best;
                // A cut keeps a character's marks with it, and a Thai leading vowel with the
                // consonant it is written before.
                while (best < paragraph.size() && isCombining(paragraph[best])) ++best;
                // The vowel moves to the next line, unless it is all this line has.
                if (best - start > 1 && isLeadingVowel(paragraph[best - 1])) --best;
            }
            end = best;
        }
        lines.push_back(trimRight(paragraph.substr(start, end - start)));
        start = end;
        while (start < paragraph.size() && paragraph[start] == U' ') ++start;
    }
    // An empty paragraph is still one line, so blank lines keep their height.
    if (lines.empty()) lines.push_back({});
    return lines;
}

Size TextRenderer::measure(const TextRequest& request) {
    // Enough for every text a table shows at once; a run of new texts starts the list again.
    constexpr size_t kSizesKept = 4096;
    followFontTable();
    // The key holds each field layout() reads. The colour is left out because it does not change
    // the size.
    SizeKey key(request.text, request.fontName, request.fontSize, request.dimensions.width,
                request.dimensions.height, static_cast<int>(request.hAlign),
                static_cast<int>(request.vAlign));
    if (auto found = sizes_.find(key); found != sizes_.end()) return found->second;
    const Layout laidOut = layout(request);
    const Size size(static_cast<float>(laidOut.width), static_cast<float>(laidOut.height));
    if (sizes_.size() >= kSizesKept) sizes_.clear();
    sizes_.emplace(std::move(key), size);
    return size;
}

TextRenderer::Layout TextRenderer::layout(const TextRequest& request) {
    Layout result;
    const int size = std::max(1, static_cast<int>(std::lround(request.fontSize)));
    const std::vector<FontFace*>& chain = fontChain(request.fontName, size);
    const int boxWidth = std::max(0, static_cast<int>(std::lround(request.dimensions.width)));
    const int boxHeight = std::max(0, static_cast<int>(std::lround(request.dimensions.height)));
    if (!request.text.empty()) {
        std::u32string text = decodeUtf8(request.text);
        // Without this the "\r" of a "\r\n" would become a visible space in buildLine().
        std::erase(text, U'\r');
        std::u32string_view rest(text);
        int width = 0;
        int height = 0;
        for (;;) {
            std::size_t cut = rest.find(U'\n');
            std::u32string_view paragraph = rest.substr(0, cut);
            std::vector<std::u32string_view> pieces;
            if (boxWidth > 0) {
                pieces = wrap(chain, paragraph, boxWidth, size);
            } else {
                pieces.push_back(paragraph);
            }
            for (std::u32string_view piece : pieces) {
                Line line = buildLine(chain, piece, size);
                line.y = height;
                height += line.height;
                width = std::max(width, line.width);
                result.lines.push_back(std::move(line));
            }
            // The check comes after the piece is added, so text ending in a line feed gets an
            // empty last line.
            if (cut == std::u32string_view::npos) break;
            rest.remove_prefix(cut + 1);
        }
        result.width = boxWidth > 0 ? boxWidth : width;
        result.height = boxHeight > 0 ? boxHeight : height;
        // A box of 100 around 60 of text leaves 40: the centre starts at 20, the bottom at 40.
        // With a box of 40 it is -20, the centred text starts at -10, and the drawing cuts off
        // what sticks out.
        const int free = result.height - height;
        const int top = request.vAlign == TextVAlignment::TOP      ? 0
                        : request.vAlign == TextVAlignment::CENTER ? free / 2
                                                                   : free;
        for (Line& line : result.lines) {
            const int room = result.width - line.width;
            line.x = request.hAlign == TextHAlignment::LEFT     ? 0
                     : request.hAlign == TextHAlignment::CENTER ? room / 2
                                                                : room;
            line.y += top;
        }
    } else if (boxWidth > 0 || boxHeight > 0) {
        result.width = boxWidth;
        result.height = boxHeight;
    }
    return result;
}

Image TextRenderer::render(const Layout& layout) {
    Image target;
    // The image without pixels tells renderTextImage() that there is nothing to show.
    if (layout.width <= 0 || layout.height <= 0) return target;
    target.width = layout.width;
    target.height = layout.height;
    // Transparent white, so the blended edges of white glyphs stay white and only alpha varies.
    target.rgba.resize(static_cast<size_t>(layout.width) * layout.height * 4);
    for (size_t i = 0; i < target.rgba.size(); i += 4)
        target.rgba[i] = target.rgba[i + 1] = target.rgba[i + 2] = 255;
    for (const Line& line : layout.lines) {
        // Every run of a line sits on the line's baseline.
        const int baseline = line.y + line.ascent;
        for (const Run& run : line.runs) {
            if (!run.font) {
                drawBoxes(target, run, line.x + run.x, baseline - run.ascent);
                continue;
            }
            // Glyph positions count from the pen on the baseline; `top` is measured upwards from
            // it and y grows downwards, hence the subtraction.
            const int penX = line.x + run.x + run.origin;
            for (const FontFace::Glyph& glyph : run.glyphs) {
                const FontFace::Bitmap& bitmap = run.font->glyph(glyph.index);
                addCoverage(target, bitmap, penX + glyph.x + bitmap.left, baseline + glyph.y - bitmap.top);
            }
        }
    }
    return target;
}

void TextRenderer::addCoverage(Image& target, const FontFace::Bitmap& glyph, int left, int top) {
    // Both are white, so only alpha adds up: a + b (1 - a), in whole numbers so that every CPU
    // gives the same bytes.
    for (int y = std::max(0, -top); y < glyph.rows && top + y < target.height; ++y) {
        for (int x = std::max(0, -left); x < glyph.width && left + x < target.width; ++x) {
            const unsigned a = glyph.coverage[static_cast<size_t>(y) * glyph.width + x];
            uint8_t& alpha = target.rgba[(static_cast<size_t>(top + y) * target.width + left + x) * 4 + 3];
            // Coverage 128 over alpha 128 gives 128 + (128 * 127 + 127) / 255 = 192. The 127
            // rounds to nearest, and the sum stays within 255.
            alpha = static_cast<uint8_t>(a + (alpha * (255 - a) + 127) / 255);
        }
    }
}

int TextRenderer::boxAdvance(int size) {
    // At least 3, so that the outline, 2 narrower in drawBoxes(), keeps a column.
    return std::max(3, size / 2);
}

void TextRenderer::drawBoxes(Image& target, const Run& run, int x, int y) {
    const std::u32string text = decodeUtf8(run.utf8);
    if (text.empty()) return;
    // Gives back boxAdvance(), as buildLine() made the width from the same number of characters.
    const int advance = run.width / static_cast<int>(text.size());
    auto fill = [&](int left, int top, int width, int height) {
        for (int row = std::max(0, top); row < std::min(target.height, top + height); ++row) {
            for (int column = std::max(0, left); column < std::min(target.width, left + width); ++column) {
                target.rgba[(static_cast<size_t>(row) * target.width + column) * 4 + 3] = 255;
            }
        }
    };
    for (char32_t c : text) {
        if (c != U' ') {
            // With an advance of 10 the box covers columns 1 to 8, which leaves two clear columns
            // between neighbours.
            const int w = advance - 2;
            const int h = run.ascent;
            fill(x + 1, y, w, 1);
            fill(x + 1, y + h - 1, w, 1);
            fill(x + 1, y, 1, h);
            fill(x + w, y, 1, h);
        }
        x += advance;
    }
}

}  // namespace engine
