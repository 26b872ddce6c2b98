#include "lang/TextFit.h"

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/Backend.h"
#include "engine/Director.h"
#include "engine/TextRequest.h"
#include "engine/backend/TextRenderer.h"

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;
const char* const ELLIPSIS = "\u2026";

// Marks drawn on the letter before them: a cut before one would leave it alone or on the wrong
// letter.
bool isCombining(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) ||
           (c >= 0x0E47 && c <= 0x0E4E) || (c >= 0x0EB1 && c <= 0x0EBC) || (c >= 0x0EC8 && c <= 0x0ECD) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
}

// The width a label of the text would have, measured by the backend as labels are.
float widthOf(const std::string& text, float fontSize) {
    engine::Backend* backend = engine::Director::getInstance()->getBackend();
    if (!backend) return 0;
    engine::TextRequest request;
    request.text = text;
    request.fontName = "arial";
    request.fontSize = fontSize;
    return backend->measureText(request).width;
}

std::string encode(std::u32string_view characters) {
    std::string out;
    for (char32_t c : characters) engine::TextRenderer::appendUtf8(out, c);
    return out;
}

}  // namespace

std::string TextFit::cut(const std::string& text, float fontSize, float maxWidth) {
    std::u32string characters = engine::TextRenderer::decodeUtf8(text);
    std::erase(characters, REPLACEMENT);
    const std::string whole = encode(characters);
    if (widthOf(whole, fontSize) <= maxWidth) return whole;

    // The places where a cut may fall, shortest last kept: after each letter with its marks.
    std::vector<size_t> cuts;
    for (size_t i = 1; i < characters.size(); ++i)
        if (!isCombining(characters[i])) cuts.push_back(i);
    // The longest prefix that fits with the ellipsis (binary search over the cut places).
    size_t low = 0, high = cuts.size();
    while (low < high) {
        const size_t middle = (low + high + 1) / 2;
        const std::string candidate = encode(std::u32string_view(characters).substr(0, cuts[middle - 1]));
        if (widthOf(candidate + ELLIPSIS, fontSize) <= maxWidth)
            low = middle;
        else
            high = middle - 1;
    }
    std::u32string_view kept = std::u32string_view(characters).substr(0, low == 0 ? 0 : cuts[low - 1]);
    while (!kept.empty() && kept.back() == U' ') kept.remove_suffix(1);
    return encode(kept) + ELLIPSIS;
}
