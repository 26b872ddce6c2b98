/*
 * Draws a stretched nine-part picture by drawing the whole sprite once per part, each time scaled
 * differently and clipped to that part's target. getSlices() cuts both axes with cutAxis() and
 * pairs the columns and rows into source and target rectangles, worked out afresh on each call
 * from the cap insets and the content size. initWithSprite() sets the default insets and size from
 * the sprite, so custom insets have to be applied after it.
 */
#include "engine/Scale9Sprite.h"

#include <algorithm>
#include <array>

#include "engine/Renderer.h"
#include "engine/Sprite.h"

namespace engine {

namespace {

// Edges of the three columns (or rows) along one axis: picture edges, then target edges.
struct Cuts {
    std::array<float, 4> source;
    std::array<float, 4> target;
};

Cuts cutAxis(float pictureLength, float capStart, float capLength, float targetLength) {
    const float low = capStart;
    const float high = pictureLength - capStart - capLength;
    float lowTarget = low, highTarget = high;
    // A 30-long picture with its centre at 10 and 10 long, stretched to 100, has target edges 0,
    // 10, 90, 100. At a target of 10 the caps need 20, so shrink is 0.5 and the edges become 0, 5,
    // 5, 10, leaving the middle empty.
    if (targetLength < low + high) {
        // Two zero caps can get here with a negative target length; the test avoids dividing by
        // zero.
        const float shrink = low + high > 0 ? targetLength / (low + high) : 0;
        lowTarget = low * shrink;
        highTarget = high * shrink;
    }
    return {{0, low, low + capLength, pictureLength},
            {0, lowTarget, targetLength - highTarget, targetLength}};
}

}  // namespace

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return createWithSprite(Sprite::createWithSpriteFrameName(frameName), nullptr);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets) {
    return createWithSprite(Sprite::createWithSpriteFrameName(frameName), &capInsets);
}

Scale9Sprite* Scale9Sprite::create(const std::string& filename) {
    return createWithSprite(Sprite::create(filename), nullptr);
}

Scale9Sprite* Scale9Sprite::createWithSprite(Sprite* sprite, const Rect* capInsets) {
    auto* node = new Scale9Sprite();
    node->initWithSprite(sprite);
    // The insets are clamped against the sprite's size, so the sprite must already be set. Without
    // insets the middle third from initWithSprite() stays.
    if (capInsets) node->setCapInsets(*capInsets);
    node->autorelease();
    return node;
}

Scale9Sprite::~Scale9Sprite() {
    if (sprite_) sprite_->release();
}

bool Scale9Sprite::initWithSprite(Sprite* sprite) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // Frames hold the texts of dialogs and pop messages, which fade and tint with them.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    assignRetained(sprite_, sprite);
    const Size size = getOriginalSize();
    capInsets_ = Rect(size.width / 3, size.height / 3, size.width / 3, size.height / 3);
    setContentSize(size);
    return true;
}

void Scale9Sprite::setCapInsets(const Rect& insets) {
    // Keep the centre inside the picture so that every part has a non-negative size.
    const Size size = getOriginalSize();
    // The origin is clamped first because it limits the size: in a picture 30 wide, x = 20 with
    // width 20 is cut to width 10, which leaves no right cap. Without a sprite everything clamps
    // to zero.
    const float x = std::clamp(insets.origin.x, 0.f, size.width);
    const float y = std::clamp(insets.origin.y, 0.f, size.height);
    capInsets_ = Rect(x, y, std::clamp(insets.size.width, 0.f, size.width - x),
                      std::clamp(insets.size.height, 0.f, size.height - y));
    markDirty();
}

Size Scale9Sprite::getOriginalSize() const {
    return sprite_ ? sprite_->getContentSize() : Size::ZERO;
}

std::vector<Scale9Sprite::Slice> Scale9Sprite::getSlices() const {
    const Size picture = getOriginalSize();
    const Size& size = getContentSize();
    const Cuts columns = cutAxis(picture.width, capInsets_.origin.x, capInsets_.size.width, size.width);
    const Cuts rows = cutAxis(picture.height, capInsets_.origin.y, capInsets_.size.height, size.height);
    std::vector<Slice> slices;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect source(columns.source[column], rows.source[row],
                              columns.source[column + 1] - columns.source[column],
                              rows.source[row + 1] - rows.source[row]);
            const Rect target(columns.target[column], rows.target[row],
                              columns.target[column + 1] - columns.target[column],
                              rows.target[row + 1] - rows.target[row]);
            // Dropping empty sources also keeps draw() from dividing by a zero width or height.
            if (source.size.width <= 0 || source.size.height <= 0) continue;
            if (target.size.width <= 0 || target.size.height <= 0) continue;
            slices.push_back({source, target});
        }
    }
    return slices;
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!sprite_) return;
    sprite_->updateDisplayedOpacity(getDisplayedOpacity());
    sprite_->updateDisplayedColor(getDisplayedColor());
    // Each part is the whole picture mapped so that its source lands on its target, drawn
    // through a clip of the target.
    for (const Slice& slice : getSlices()) {
        const float sx = slice.target.size.width / slice.source.size.width;
        const float sy = slice.target.size.height / slice.source.size.height;
        // Scaling comes first, then the shift. For source 10..20 and target 10..90, sx is 8 and
        // the shift is 10 - 80 = -70, so 10 lands on 10 and 20 on 90. The rest of a 30-wide
        // picture would spread over -70..170, which is why the clip is needed.
        const AffineTransform map =
            AffineTransform::translation(slice.target.origin.x - slice.source.origin.x * sx,
                                         slice.target.origin.y - slice.source.origin.y * sy) *
            AffineTransform::scaling(sx, sy);
        const Rect& t = slice.target;
        // The target is already in the node's units, so the clip uses `transform` alone, without
        // `map`.
        const Vec2 clip[4] = {
            transform.apply(Vec2(t.getMinX(), t.getMinY())), transform.apply(Vec2(t.getMaxX(), t.getMinY())),
            transform.apply(Vec2(t.getMaxX(), t.getMaxY())), transform.apply(Vec2(t.getMinX(), t.getMaxY()))};
        renderer.pushClipPolygon(clip, 4);
        sprite_->draw(renderer, transform * map);
        renderer.popClip();
    }
}

}  // namespace engine
