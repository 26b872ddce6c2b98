#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Rect.h"

namespace engine {

class Sprite;

/// A picture cut into nine parts by its cap insets and stretched to the content size: the
/// corners keep their size, the edges stretch along their length and the centre both ways.
/// When the content is smaller than two caps, those caps shrink in proportion and the middle
/// disappears. Anchored at its centre; the content size starts as the picture's size. Its
/// opacity and colour pass on to its children.
class Scale9Sprite : public Node {
public:
    /// One part: `source` in picture units, `target` in the node's units (both y up).
    struct Slice {
        Rect source;
        Rect target;
    };

    /// A nine-slice of the cached frame `frameName` with the middle third as its centre,
    /// autoreleased; a missing frame shows the placeholder.
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName);
    /// The same with `capInsets` as its centre.
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets);
    /// A nine-slice of the picture file `filename`, autoreleased.
    static Scale9Sprite* create(const std::string& filename);
    ~Scale9Sprite() override;

    /// Uses `sprite`'s picture (retained); the content size becomes the picture's size.
    bool initWithSprite(Sprite* sprite);

    /// The centre part, in picture units with the origin at the picture's lower-left corner.
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return capInsets_; }
    /// The picture's own size.
    Size getOriginalSize() const;
    /// The same as setContentSize.
    void setPreferredSize(const Size& size) { setContentSize(size); }
    /// The parts drawn at the current size (empty ones left out), row by row from the bottom.
    std::vector<Slice> getSlices() const;

    /// Draws the parts, tinted by the displayed colour and opacity.
    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    Scale9Sprite() = default;

private:
    static Scale9Sprite* createWithSprite(Sprite* sprite, const Rect* capInsets);

    Sprite* sprite_ = nullptr;
    Rect capInsets_;
};

}  // namespace engine
