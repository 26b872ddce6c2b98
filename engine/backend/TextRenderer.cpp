#include "engine/backend/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/FontTable.h"
#include "engine/Log.h"

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Marks drawn on the previous character; they stay in that character's font when it has them.
bool isCombining(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) ||
           (c >= 0x0E47 && c <= 0x0E4E) || (c >= 0x200B && c <= 0x200D) || (c >= 0xFE00 && c <= 0xFE0F);
}

bool provides(TTF_Font* font, char32_t c) {
    return TTF_GlyphIsProvided32(font, c) != 0;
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
    ready_ = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!ready_) log("TextRenderer: cannot start SDL_ttf: %s", TTF_GetError());
}

TextRenderer::~TextRenderer() {
    clear();
    if (ready_) TTF_Quit();
}

void TextRenderer::clear() {
    for (auto& entry : fonts_) {
        if (entry.second) TTF_CloseFont(entry.second);
    }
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
        while (used < length && i + used < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + used]);
            if (next < low || next > high) break;
            c = (c << 6) | (next & 0x3F);
            low = 0x80, high = 0xBF;
            ++used;
        }
        // A cut or broken sequence is one replacement character, however many of its bytes are there.
        out.push_back(length > 0 && used == length ? c : kReplacement);
        i += used;
    }
    return out;
}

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

TTF_Font* TextRenderer::open(const std::string& file, int size) {
    auto key = std::make_pair(file, size);
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second;
    TTF_Font* font = TTF_OpenFont(file.c_str(), size);
    if (!font) log("TextRenderer: cannot open font %s: %s", file.c_str(), TTF_GetError());
    fonts_.emplace(key, font);
    return font;
}

void TextRenderer::followFontTable() {
    const unsigned generation = FontTable::shared().generation();
    if (generation == generation_) return;
    chains_.clear();
    sizes_.clear();
    generation_ = generation;
}

const std::vector<TTF_Font*>& TextRenderer::fontChain(const std::string& name, int size) {
    static const std::vector<TTF_Font*> none;
    if (!ready_) return none;
    followFontTable();
    const FontTable& table = FontTable::shared();
    auto [found, added] = chains_.try_emplace(std::make_pair(name, size));
    std::vector<TTF_Font*>& chain = found->second;
    if (!added) return chain;
    std::vector<std::string> files = table.fallbackFiles();
    files.insert(files.begin(), table.fileFor(name));
    for (const std::string& file : files) {
        if (file.empty()) continue;
        TTF_Font* font = open(file, size);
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

TTF_Font* TextRenderer::fontFor(const std::vector<TTF_Font*>& chain, TTF_Font* current, char32_t& c) {
    if (current && isCombining(c) && provides(current, c)) return current;
    for (char32_t candidate : {c, kReplacement, U'?'}) {
        for (TTF_Font* font : chain) {
            if (provides(font, candidate)) {
                c = candidate;
                return font;
            }
        }
    }
    c = U'?';
    return chain.front();
}

TextRenderer::Line TextRenderer::buildLine(const std::vector<TTF_Font*>& chain, std::u32string_view text,
                                           int size) {
    Line line;
    if (chain.empty()) {
        // No font at all: each character is the replacement glyph, a box drawn by render().
        Run boxes{nullptr, {}, 0, boxAdvance(size) * static_cast<int>(text.size()), size * 4 / 5};
        for (char32_t c : text) appendUtf8(boxes.utf8, c);
        line.width = boxes.width;
        line.height = size;
        line.ascent = boxes.ascent;
        line.runs.push_back(std::move(boxes));
        return line;
    }
    TTF_Font* current = nullptr;
    for (char32_t c : text) {
        if (c < 0x20) c = U' ';
        TTF_Font* font = fontFor(chain, current, c);
        if (font != current) {
            line.runs.push_back(Run{font, {}, 0, 0, TTF_FontAscent(font)});
            current = font;
        }
        appendUtf8(line.runs.back().utf8, c);
    }
    line.height = TTF_FontLineSkip(chain.front());
    line.ascent = TTF_FontAscent(chain.front());
    int descent = -TTF_FontDescent(chain.front());
    for (Run& run : line.runs) {
        int w = 0;
        int h = 0;
        TTF_SizeUTF8(run.font, run.utf8.c_str(), &w, &h);
        run.x = line.width;
        run.width = w;
        line.width += w;
        line.height = std::max(line.height, TTF_FontLineSkip(run.font));
        line.ascent = std::max(line.ascent, run.ascent);
        descent = std::max(descent, -TTF_FontDescent(run.font));
    }
    // Runs share one baseline; the line holds the tallest ascent and the deepest descent.
    line.height = std::max(line.height, line.ascent + descent);
    return line;
}

std::vector<std::u32string_view> TextRenderer::wrap(const std::vector<TTF_Font*>& chain,
                                                    std::u32string_view paragraph, int width, int size) {
    std::vector<std::u32string_view> lines;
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
                if (paragraph[i - 1] != U' ' || paragraph[i] == U' ') continue;
                if (!fits(start, i)) break;
                best = i;
            }
            if (best == start) {
                best = start + 1;
                while (best < paragraph.size() && fits(start, best + 1)) ++best;
            }
            end = best;
        }
        lines.push_back(trimRight(paragraph.substr(start, end - start)));
        start = end;
        while (start < paragraph.size() && paragraph[start] == U' ') ++start;
    }
    if (lines.empty()) lines.push_back({});
    return lines;
}

Size TextRenderer::measure(const TextRequest& request) {
    // Enough for every text a table shows at once; a run of new texts starts the list again.
    constexpr size_t kSizesKept = 4096;
    followFontTable();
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
    const std::vector<TTF_Font*>& chain = fontChain(request.fontName, size);
    const int boxWidth = std::max(0, static_cast<int>(std::lround(request.dimensions.width)));
    const int boxHeight = std::max(0, static_cast<int>(std::lround(request.dimensions.height)));
    if (!request.text.empty()) {
        std::u32string text = decodeUtf8(request.text);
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
            if (cut == std::u32string_view::npos) break;
            rest.remove_prefix(cut + 1);
        }
        result.width = boxWidth > 0 ? boxWidth : width;
        result.height = boxHeight > 0 ? boxHeight : height;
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

SDL_Surface* TextRenderer::render(const Layout& layout) {
    if (layout.width <= 0 || layout.height <= 0) return nullptr;
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target) return nullptr;
    // Transparent white, so the blended edges of white glyphs stay white and only alpha varies.
    SDL_FillRect(target, nullptr, SDL_MapRGBA(target->format, 255, 255, 255, 0));
    const SDL_Color white{255, 255, 255, 255};
    for (const Line& line : layout.lines) {
        for (const Run& run : line.runs) {
            if (!run.font) {
                drawBoxes(target, run, line.x + run.x, line.y + line.ascent - run.ascent);
                continue;
            }
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(run.font, run.utf8.c_str(), white);
            if (!glyphs) continue;
            addCoverage(target, glyphs, line.x + run.x, line.y + line.ascent - run.ascent);
            SDL_FreeSurface(glyphs);
        }
    }
    return target;
}

void TextRenderer::addCoverage(SDL_Surface* target, SDL_Surface* glyphs, int left, int top) {
    // Both are white, so only alpha adds up: a + b (1 - a), the same in whole numbers on every CPU
    // (SDL's own blend differs in its last bit between its SIMD and plain code).
    SDL_Surface* source = glyphs->format->format == SDL_PIXELFORMAT_ARGB8888
                              ? glyphs
                              : SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!source) return;
    for (int y = std::max(0, -top); y < source->h && top + y < target->h; ++y) {
        const auto* from =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source->pixels) + y * source->pitch);
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + (top + y) * target->pitch);
        for (int x = std::max(0, -left); x < source->w && left + x < target->w; ++x) {
            const Uint32 a = from[x] >> 24;
            const Uint32 b = to[left + x] >> 24;
            const Uint32 sum = a + (b * (255 - a) + 127) / 255;
            to[left + x] = (sum << 24) | 0x00FFFFFF;
        }
    }
    if (source != glyphs) SDL_FreeSurface(source);
}

int TextRenderer::boxAdvance(int size) {
    return std::max(3, size / 2);
}

void TextRenderer::drawBoxes(SDL_Surface* target, const Run& run, int x, int y) {
    const std::u32string text = decodeUtf8(run.utf8);
    if (text.empty()) return;
    const int advance = run.width / static_cast<int>(text.size());
    const Uint32 white = SDL_MapRGBA(target->format, 255, 255, 255, 255);
    for (char32_t c : text) {
        if (c != U' ') {
            const int w = advance - 2;
            const int h = run.ascent;
            const SDL_Rect edges[] = {
                {x + 1, y, w, 1}, {x + 1, y + h - 1, w, 1}, {x + 1, y, 1, h}, {x + w, y, 1, h}};
            for (const SDL_Rect& edge : edges) SDL_FillRect(target, &edge, white);
        }
        x += advance;
    }
}

}  // namespace engine
