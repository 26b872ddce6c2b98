#pragma once

#include <string>

#include "engine/Color3B.h"
#include "engine/Size.h"

namespace engine {

/// Horizontal placement of text lines inside the label's box.
enum class TextHAlignment { LEFT, CENTER, RIGHT };
/// Vertical placement of the text block inside the label's box.
enum class TextVAlignment { TOP, CENTER, BOTTOM };

/// What a backend needs to measure or render one label's text.
struct TextRequest {
    std::string text;      ///< UTF-8; invalid sequences are drawn as a replacement glyph
    std::string fontName;  ///< a font name ("arial") or a font file
    float fontSize = 12;   ///< in design units
    Color3B color = Color3B::WHITE;
    /// Box to lay the text out in; a zero width means one line per '\n' at natural width, a
    /// zero height means as tall as the lines need.
    Size dimensions;
    TextHAlignment hAlign = TextHAlignment::LEFT;
    TextVAlignment vAlign = TextVAlignment::TOP;
};

}  // namespace engine
