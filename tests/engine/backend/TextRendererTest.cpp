#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/FontTable.h"
#include "engine/Log.h"
#include "engine/backend/TextRenderer.h"

namespace {

using engine::TextHAlignment;
using engine::TextRenderer;
using engine::TextRequest;
using engine::TextVAlignment;

TextRequest request(const std::string& text, float size, float boxWidth = 0, float boxHeight = 0) {
    TextRequest r;
    r.text = text;
    r.fontName = "arial";
    r.fontSize = size;
    r.dimensions = engine::Size(boxWidth, boxHeight);
    return r;
}

std::string family(const engine::FontFace* font) {
    return font ? font->family() : "";
}

TEST(TextRenderer, DecodesUtf8AndReplacesInvalidBytes) {
    const struct {
        const char* bytes;
        std::u32string expected;
    } cases[] = {
        {"Ab", U"Ab"},
        {"\xC3\xA9", U"\u00E9"},
        {"\xE0\xB8\xAA", U"\u0E2A"},          // Thai
        {"\xE4\xBD\xA0", U"\u4F60"},          // CJK
        {"\xF0\x9F\x82\xA1", U"\U0001F0A1"},  // four bytes
        {"a\xE0\xB8", U"a\uFFFD"},            // cut inside a character: one replacement
        {"\xE0\xB8z", U"\uFFFDz"},
        {"\x80z", U"\uFFFDz"},                              // stray continuation byte
        {"\xC0\xAF", U"\uFFFD\uFFFD"},                      // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},            // surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextRenderer::decodeUtf8(c.bytes), c.expected) << c.bytes;
        std::string round;
        for (char32_t cp : c.expected) TextRenderer::appendUtf8(round, cp);
        EXPECT_EQ(TextRenderer::decodeUtf8(round), c.expected);
    }
}

// Advance widths of Liberation Sans (the same as Arial's) in font units, 2048 to the em; the
// rendered width is their sum scaled to the size, give or take the half pixel each glyph's hinted
// advance is rounded by. The line height is ascender + descender + line gap (1854 + 434 + 67).
TEST(TextRenderer, MeasuresWithLiberationSansMetrics) {
    const struct {
        const char* text;
        float size;
        int fontUnits;
        int glyphs;
    } cases[] = {
        {"Hello", 24, 1479 + 1139 + 455 + 455 + 1139, 5},
        {"Hello", 48, 1479 + 1139 + 455 + 455 + 1139, 5},
        {"0123456789", 24, 10 * 1139, 10},
        {"0123456789", 36, 10 * 1139, 10},
        {"Hello World", 21, 1479 + 1139 + 455 + 455 + 1139 + 569 + 1933 + 1139 + 682 + 455 + 1139, 11},
    };
    for (const auto& c : cases) {
        TextRenderer::Layout layout = TextRenderer::shared().layout(request(c.text, c.size));
        const double expected = c.fontUnits * c.size / 2048.0;
        EXPECT_NEAR(layout.width, expected, 0.5 * c.glyphs + 1) << c.text << " at " << c.size;
        EXPECT_NEAR(layout.height, std::ceil(2355 * c.size / 2048.0), 1) << c.text << " at " << c.size;
        ASSERT_EQ(layout.lines.size(), 1u);
        ASSERT_EQ(layout.lines[0].runs.size(), 1u);
        EXPECT_EQ(family(layout.lines[0].runs[0].font), "Liberation Sans");
    }
}

// The renderer keeps each font and size's fonts, and each text's size, between requests; a
// change to the font table still reaches the next request.
TEST(TextRenderer, AFontMappingChangedAfterUseTakesEffect) {
    TextRequest probe = request("Hello", 24);
    probe.fontName = "LayoutProbe";
    auto familyOf = [&] { return family(TextRenderer::shared().layout(probe).lines.at(0).runs.at(0).font); };
    auto widthOf = [&] { return TextRenderer::shared().measure(probe).width; };
    EXPECT_EQ(familyOf(), "Liberation Sans");  // an unknown name takes the default font
    const float sans = widthOf();
    engine::FontTable::shared().setFileName("LayoutProbe", "LiberationMono-Regular.ttf");
    EXPECT_EQ(widthOf(), TextRenderer::shared().layout(probe).width);
    EXPECT_NE(widthOf(), sans);
    EXPECT_EQ(familyOf(), "Liberation Mono");
    engine::FontTable::shared().setFileName("LayoutProbe", "LiberationSans-Regular.ttf");
    EXPECT_EQ(familyOf(), "Liberation Sans");
    EXPECT_EQ(widthOf(), sans);
}

// A remembered size belongs to its text, font, size, box and alignments, whatever the colour.
TEST(TextRenderer, MeasuringGivesTheLayoutsSize) {
    TextRequest plain = request("Hello World", 21);
    TextRequest red = plain;
    red.color = engine::Color3B(255, 0, 0);
    TextRequest boxed = request("Hello World", 21, 60, 0);
    TextRequest bigger = request("Hello World", 30);
    TextRequest centred = request("Hello\nWorld", 21, 0, 100);
    centred.vAlign = TextVAlignment::CENTER;
    for (const TextRequest* r : {&plain, &red, &boxed, &bigger, &centred, &plain}) {
        const TextRenderer::Layout layout = TextRenderer::shared().layout(*r);
        const engine::Size size = TextRenderer::shared().measure(*r);
        EXPECT_EQ(size.width, layout.width) << r->text << " " << r->fontSize;
        EXPECT_EQ(size.height, layout.height) << r->text << " " << r->fontSize;
    }
}

TEST(TextRenderer, GlyphsMissingFromArialComeFromFallbacks) {
    const struct {
        const char* text;
        std::vector<std::string> families;
    } cases[] = {
        {"\xE0\xB8\xAA\xE0\xB8\xA7\xE0\xB8\xB1\xE0\xB8\xAA\xE0\xB8\x94\xE0\xB8\xB5", {"Loma"}},  // Thai word
        {"\xE4\xBD\xA0\xE5\xA5\xBD", {"WenQuanYi Zen Hei"}},                                     // Chinese
        {"Pot \xE5\xA5\xBD", {"Liberation Sans", "WenQuanYi Zen Hei"}},
    };
    for (const auto& c : cases) {
        TextRenderer::Layout layout = TextRenderer::shared().layout(request(c.text, 24));
        ASSERT_EQ(layout.lines.size(), 1u);
        std::vector<std::string> families;
        for (const auto& run : layout.lines[0].runs) {
            families.push_back(family(run.font));
            EXPECT_GT(run.width, 0) << c.text;
        }
        EXPECT_EQ(families, c.families) << c.text;
        // The line is tall enough for every run's font on the shared baseline.
        for (const auto& run : layout.lines[0].runs) {
            EXPECT_GE(layout.height, layout.lines[0].ascent - run.font->descent()) << c.text;
            EXPECT_GE(layout.height, run.font->lineSkip()) << c.text;
        }
    }
}

// Rows and columns of a rendered text that hold ink.
struct Ink {
    int top = -1;
    int left = -1;
    int right = -1;
};

Ink inkOf(const std::string& text) {
    const engine::Image image =
        TextRenderer::shared().render(TextRenderer::shared().layout(request(text, 24)));
    Ink ink;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.rgba[(y * image.width + x) * 4 + 3] < 128) continue;
            if (ink.top < 0) ink.top = y;
            ink.left = ink.left < 0 ? x : std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
        }
    }
    return ink;
}

// Thai marks take no room of their own: shaping puts them over the consonant they belong to, a
// tone mark over an upper vowel higher still, where placing glyphs by their advances alone would
// draw the two on top of each other.
TEST(TextRenderer, ThaiMarksAreShapedOntoTheirConsonant) {
    const std::string koKai = "\xE0\xB8\x81";
    const std::string maiEk = "\xE0\xB9\x88";
    const std::string saraIi = "\xE0\xB8\xB5";
    TextRenderer& renderer = TextRenderer::shared();
    const int consonantWidth = renderer.layout(request(koKai, 24)).width;
    const Ink consonant = inkOf(koKai);
    for (const std::string& marked : {koKai + maiEk, koKai + saraIi, koKai + saraIi + maiEk}) {
        EXPECT_EQ(renderer.layout(request(marked, 24)).width, consonantWidth);
        const Ink ink = inkOf(marked);
        EXPECT_LT(ink.top, consonant.top - 2);
        EXPECT_GE(ink.left, consonant.left - 1);
        EXPECT_LE(ink.right, consonant.right + 1);
    }
    EXPECT_LT(inkOf(koKai + saraIi + maiEk).top, inkOf(koKai + maiEk).top - 2);
}

TEST(TextRenderer, InvalidUtf8IsDrawnAsReplacementGlyph) {
    TextRenderer& renderer = TextRenderer::shared();
    // A nickname cut inside its last (Thai) character.
    TextRenderer::Layout cut = renderer.layout(request("ab\xE0\xB8", 24));
    TextRenderer::Layout replaced = renderer.layout(request("ab\xEF\xBF\xBD", 24));
    EXPECT_EQ(cut.width, replaced.width);
    EXPECT_GT(cut.width, renderer.layout(request("ab", 24)).width);
    ASSERT_EQ(cut.lines.size(), 1u);
    ASSERT_EQ(cut.lines[0].runs.size(), 2u);
    EXPECT_EQ(family(cut.lines[0].runs[1].font), "DejaVu Sans");  // the one font with U+FFFD
    EXPECT_EQ(cut.lines[0].runs[1].utf8, "\xEF\xBF\xBD");
    const engine::Image pixels = renderer.render(cut);
    ASSERT_TRUE(pixels.valid());
    EXPECT_EQ(pixels.width, cut.width);
}

TEST(TextRenderer, BreaksLinesAtNewlinesAndAtTheBoxWidth) {
    TextRenderer& renderer = TextRenderer::shared();
    const int one = renderer.layout(request("Hello", 24)).height;
    const int hello = renderer.layout(request("Hello", 24)).width;
    const int world = renderer.layout(request("World", 24)).width;
    const struct {
        const char* text;
        float boxWidth;
        size_t lines;
    } cases[] = {
        {"Hello", 0, 1},
        {"Hello\nWorld", 0, 2},
        {"Hello\n\nWorld", 0, 3},
        {"Hello World", 0, 1},
        {"Hello World", static_cast<float>(world + 5), 2},  // wraps at the space
        {"Hello", static_cast<float>(hello - 5), 2},        // a word wider than the box is cut
    };
    for (const auto& c : cases) {
        TextRenderer::Layout layout = renderer.layout(request(c.text, 24, c.boxWidth));
        EXPECT_EQ(layout.lines.size(), c.lines) << c.text;
        EXPECT_EQ(layout.height, static_cast<int>(c.lines) * one) << c.text;
        for (const auto& line : layout.lines) EXPECT_LE(line.width, layout.width) << c.text;
    }
}

// A Thai word has no spaces to wrap at, so it is cut between characters, but never between a
// character and its marks, nor between a leading vowel and the consonant after it.
TEST(TextRenderer, ACutThaiWordKeepsItsMarksAndLeadingVowels) {
    const std::string ko = "\xE0\xB8\x81";
    const std::string saraI = "\xE0\xB8\xB4";
    const std::string saraIi = "\xE0\xB8\xB5";
    const std::string maiEk = "\xE0\xB9\x88";
    const std::string saraE = "\xE0\xB9\x80";
    const float koSaraE = static_cast<float>(TextRenderer::shared().layout(request(ko + saraE, 24)).width);
    const struct {
        std::string text;
        float boxWidth;
        std::vector<std::string> lines;
    } cases[] = {
        {ko + saraI + ko + saraIi + maiEk, 1, {ko + saraI, ko + saraIi + maiEk}},  // every character cut
        {ko + saraE + ko, koSaraE, {ko, saraE + ko}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines;
        for (const auto& line : TextRenderer::shared().layout(request(c.text, 24, c.boxWidth)).lines) {
            lines.emplace_back();
            for (const auto& run : line.runs) lines.back() += run.utf8;
        }
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

TEST(TextRenderer, AlignsLinesInTheBox) {
    const int width = TextRenderer::shared().layout(request("Hi", 24)).width;
    const int height = TextRenderer::shared().layout(request("Hi", 24)).height;
    const struct {
        TextHAlignment h;
        TextVAlignment v;
        int x;
        int y;
    } cases[] = {
        {TextHAlignment::LEFT, TextVAlignment::TOP, 0, 0},
        {TextHAlignment::CENTER, TextVAlignment::CENTER, (200 - width) / 2, (100 - height) / 2},
        {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, 200 - width, 100 - height},
    };
    for (const auto& c : cases) {
        TextRequest r = request("Hi", 24, 200, 100);
        r.hAlign = c.h;
        r.vAlign = c.v;
        TextRenderer::Layout layout = TextRenderer::shared().layout(r);
        EXPECT_EQ(layout.width, 200);
        EXPECT_EQ(layout.height, 100);
        ASSERT_EQ(layout.lines.size(), 1u);
        EXPECT_EQ(layout.lines[0].x, c.x);
        EXPECT_EQ(layout.lines[0].y, c.y);
    }
}

TEST(TextRenderer, EmptyTextTakesItsBoxOrNothing) {
    EXPECT_EQ(TextRenderer::shared().layout(request("", 24)).width, 0);
    EXPECT_EQ(TextRenderer::shared().layout(request("", 24)).height, 0);
    TextRenderer::Layout boxed = TextRenderer::shared().layout(request("", 24, 80, 30));
    EXPECT_EQ(boxed.width, 80);
    EXPECT_EQ(boxed.height, 30);
    EXPECT_FALSE(TextRenderer::shared().render(TextRenderer::shared().layout(request("", 24))).valid());
}

// With no font at all, text still takes room and shows one box a character, and one line says
// where fonts were looked for.
TEST(TextRenderer, WithoutAnyFontDrawsReplacementBoxesAndSaysSo) {
    std::vector<std::string> lines;
    engine::setLogWriter([&](const std::string& line) { lines.push_back(line); });
    engine::FontTable::shared().setFileName("arial", "NoSuchFont-Regular.ttf");
    engine::FontTable::shared().setFallbackFileNames({});
    const TextRenderer::Layout layout = TextRenderer::shared().layout(request("Ab c", 20));
    TextRenderer::shared().layout(request("more", 20));
    const engine::Image drawn = TextRenderer::shared().render(layout);
    engine::FontTable::shared().setFileName("arial", "LiberationSans-Regular.ttf");
    engine::FontTable::shared().setFallbackFileNames({"Loma.ttf", "wqy-zenhei.ttc", "DejaVuSans.ttf"});
    engine::setLogWriter(nullptr);

    EXPECT_EQ(layout.width, 40);
    EXPECT_EQ(layout.height, 20);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("TextRenderer: no font for \"arial\" in ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("/system/fonts"), std::string::npos) << lines[0];
    ASSERT_TRUE(drawn.valid());
    // Opaque pixels in the columns of the three boxes, none in the space's.
    auto opaqueIn = [&](int left, int right) {
        int count = 0;
        for (int y = 0; y < drawn.height; ++y) {
            for (int x = left; x < right; ++x) count += drawn.rgba[(y * drawn.width + x) * 4 + 3] == 255;
        }
        return count;
    };
    EXPECT_GT(opaqueIn(0, 10), 0);
    EXPECT_GT(opaqueIn(10, 20), 0);
    EXPECT_EQ(opaqueIn(20, 30), 0);
    EXPECT_GT(opaqueIn(30, 40), 0);
}

}  // namespace
