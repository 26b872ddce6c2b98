#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Rect.h"
#include "engine/Vertex.h"

namespace engine {

class Texture2D;

/// Text drawn from a character-map picture: the picture is cut into cells of one size, read
/// row by row from its top-left corner, and cell k shows the character with code
/// (first character + k). Each character of the text takes one cell width, so the content size
/// is (characters × cell width) × cell height; a character without a cell leaves its cell
/// empty. Tinted by its colour and opacity.
class LabelAtlas : public Node {
public:
    /// A label showing `text` from the picture file `charMapFile`, autoreleased.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int cellWidth,
                              int cellHeight, char firstChar);
    ~LabelAtlas() override;

    /// Sets up the label; a missing picture shows nothing but keeps the size.
    bool initWithString(const std::string& text, const std::string& charMapFile, int cellWidth,
                        int cellHeight, char firstChar);

    /// Shows `text`; the content size follows.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    /// Cells in the picture.
    int getCellCount() const;
    /// The picture cell (texture pixels, origin at the picture's top-left) drawn for the
    /// character at `index` of the text; Rect::ZERO when it has no cell or is out of range.
    Rect getCellRect(size_t index) const;

    /// Draws the cells in one call, tinted by the displayed colour and opacity.
    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    LabelAtlas() = default;

private:
    Texture2D* texture_ = nullptr;
    std::string text_;
    int cellWidth_ = 0, cellHeight_ = 0;
    unsigned char firstChar_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
};

}  // namespace engine
