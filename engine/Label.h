#pragma once

#include <string>

#include "engine/Backend.h"
#include "engine/Color4B.h"
#include "engine/Node.h"
#include "engine/Size.h"
#include "engine/TextRequest.h"

namespace engine {

/// A node showing text in a TTF or system font (both resolve through the FontTable), with an
/// optional box (dimensions) that wraps lines and aligns them. Its content size is the box, or the
/// text's own size where the box is zero, measured with the real font as soon as anything changes.
/// Anchored at its centre.
class Label : public Node {
public:
    /// An empty label in "arial" 12, autoreleased.
    static Label* create();
    /// A label in the TTF font `fontFile` ("arial" or a font file), autoreleased.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    /// A label in the system font `fontName`, autoreleased.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    ~Label() override;

    bool init() override;

    /// The UTF-8 text; '\n' breaks lines, invalid bytes show as a replacement glyph.
    void setString(const std::string& text);
    const std::string& getString() const { return request_.text; }
    /// The font: a name of the FontTable or a font file.
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return request_.fontName; }
    void setSystemFontName(const std::string& fontName) { setFontName(fontName); }
    const std::string& getSystemFontName() const { return getFontName(); }
    /// The font size in design units.
    void setFontSize(float size);
    float getFontSize() const { return request_.fontSize; }
    void setSystemFontSize(float size) { setFontSize(size); }
    float getSystemFontSize() const { return getFontSize(); }

    /// The box: a non-zero width wraps lines at it, a non-zero height fixes the height; (0, 0)
    /// gives the text its natural size.
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return request_.dimensions; }
    /// Sets the box width only.
    void setWidth(float width) { setDimensions(width, request_.dimensions.height); }
    void setHeight(float height) { setDimensions(request_.dimensions.width, height); }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return request_.hAlign; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return request_.vAlign; }
    void setAlignment(TextHAlignment hAlignment) { setHorizontalAlignment(hAlignment); }
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);

    /// The colour of the glyphs; it multiplies with the node's colour and opacity.
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    Label() = default;

private:
    // Measures the text again and drops the texture so the next draw renders it anew.
    void refresh();
    void dropTexture();

    TextRequest request_;
    Color4B textColor_ = Color4B::WHITE;
    TextureId texture_ = 0;
    Backend* textureOwner_ = nullptr;  // the backend that made texture_
    bool textureDirty_ = true;
};

}  // namespace engine
