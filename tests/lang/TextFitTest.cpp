#include <gtest/gtest.h>

#include <string>

#include "engine/Director.h"
#include "engine/TextRequest.h"
#include "engine/backend/NullBackend.h"
#include "engine/backend/TextRenderer.h"
#include "lang/TextFit.h"

namespace {

constexpr float FONT = 21;
constexpr float WIDTH = 130;

class TextFitTest : public testing::Test {
protected:
    void SetUp() override { engine::Director::getInstance()->setBackend(&backend); }
    void TearDown() override { engine::Director::getInstance()->setBackend(nullptr); }

    float widthOf(const std::string& text) {
        engine::TextRequest request;
        request.text = text;
        request.fontName = "arial";
        request.fontSize = FONT;
        return backend.measureText(request).width;
    }

    engine::NullBackend backend{750, 1334};
};

// Every result is valid UTF-8 without a replacement character, fits the width and keeps the
// names apart that a player must tell apart.
TEST_F(TextFitTest, CutsAtCharactersToTheWidth) {
    struct Case {
        std::string text;
        std::string expected;  // empty: only the general checks
    } cases[] = {
        {"Bot 1", "Bot 1"},
        {"Bot 12", "Bot 12"},
        {"Player 10001", "Player 10001"},
        {"me", "me"},
        {"", ""},
        {"A very long nickname indeed", ""},
        {"\xE5\xBC\xA0\xE4\xB8\x89\xE6\x9D\x8E\xE5\x9B\x9B\xE7\x8E\x8B\xE4\xBA\x94\xE8\xB5\xB5\xE5\x85\xAD",
         ""},
        {"\xE5\xBC\xA0\xE4\xB8", "\xE5\xBC\xA0"},  // a cut sequence at the end is dropped
        {"\xE0\xB8\xAA\xE0\xB8\xA1\xE0\xB8\x8A\xE0\xB8\xB2\xE0\xB8\xA2\xE0\xB8\x97\xE0\xB8\xB5\xE0\xB9\x88"
         "\xE0\xB8\xA3\xE0\xB8\xB1\xE0\xB8\x81\xE0\xB8\xA2\xE0\xB8\xB4\xE0\xB9\x88\xE0\xB8\x87"
         "\xE0\xB8\x97\xE0\xB8\xB5\xE0\xB9\x88\xE0\xB8\xAA\xE0\xB8\xB8\xE0\xB8\x94",
         ""},
    };
    for (const Case& c : cases) {
        const std::string fitted = TextFit::cut(c.text, FONT, WIDTH);
        SCOPED_TRACE(c.text + " -> " + fitted + " " + std::to_string(widthOf(fitted)));

        if (!c.expected.empty()) {
            EXPECT_EQ(fitted, c.expected);
        }
        EXPECT_LE(widthOf(fitted), WIDTH);
        const std::u32string decoded = engine::TextRenderer::decodeUtf8(fitted);
        EXPECT_EQ(decoded.find(U'\uFFFD'), std::u32string::npos);
        // After a cut, the next character of the text is a letter of its own, not a mark of the
        // last one kept (Thai vowels above and below, tone marks).
        const size_t ellipsis = decoded.find(U'\u2026');
        if (ellipsis == std::u32string::npos) continue;
        EXPECT_EQ(ellipsis, decoded.size() - 1);
        const std::u32string original = engine::TextRenderer::decodeUtf8(c.text);
        ASSERT_LT(ellipsis, original.size());
        EXPECT_EQ(original.compare(0, ellipsis, decoded, 0, ellipsis), 0);
        const char32_t next = original[ellipsis];
        EXPECT_FALSE(next == 0x0E31 || (next >= 0x0E34 && next <= 0x0E3A) ||
                     (next >= 0x0E47 && next <= 0x0E4E));
    }
}

}  // namespace
