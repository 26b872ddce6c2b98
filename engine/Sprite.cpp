/*
 * Shows one SpriteFrame as a tinted quad. Making a sprite from a file, a frame name or a texture
 * ends in setSpriteFrame(), which exchanges the held frame, takes over its size and marks the node
 * dirty; a whole texture is first wrapped in a frame that covers it. draw() works out the corners
 * and texture coordinates from the current frame and flip flags on each call, so no geometry has
 * to be kept in step with them.
 */
#include "engine/Sprite.h"

#include <utility>

#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {
// The reference that new gives goes to the autorelease pool once the sprite is set up, so a caller
// that wants to keep the sprite must have it retained.
template <typename Init>
Sprite* made(Sprite* sprite, Init init) {
    init(sprite);
    sprite->autorelease();
    return sprite;
}

// A null texture gives a null frame, and the caller decides what that means: initWithSpriteFrame()
// puts the placeholder in its place, while setTexture() clears the picture.
SpriteFrame* frameOfWholeTexture(Texture2D* texture) {
    if (!texture) return nullptr;
    const Size& size = texture->getContentSize();
    return SpriteFrame::create(texture, Rect(0, 0, size.width, size.height));
}

SpriteFrame* placeholderFrame() {
    return frameOfWholeTexture(Director::getInstance()->getTextureCache()->getPlaceholder());
}
}  // namespace

Sprite* Sprite::create() {
    return made(new Sprite(), [](Sprite* s) { s->init(); });
}

Sprite* Sprite::create(const std::string& filename) {
    return made(new Sprite(), [&](Sprite* s) { s->initWithFile(filename); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return made(new Sprite(), [&](Sprite* s) { s->initWithSpriteFrameName(frameName); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return made(new Sprite(), [&](Sprite* s) { s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return made(new Sprite(), [&](Sprite* s) { s->initWithTexture(texture); });
}

Sprite::~Sprite() {
    if (frame_) frame_->release();
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Sprite::initWithFile(const std::string& filename) {
    return initWithTexture(Director::getInstance()->getTextureCache()->addImage(filename));
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    if (!init()) return false;
    setSpriteFrame(frameName);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!init()) return false;
    setSpriteFrame(frame ? frame : placeholderFrame());
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture) {
    return initWithSpriteFrame(frameOfWholeTexture(texture));
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame == frame_) return;
    assignRetained(frame_, frame);
    // Without a frame the sprite draws nothing but keeps its last content size.
    if (frame_) setContentSize(frame_->getOriginalSize());
    markDirty();
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    setSpriteFrame(frame ? frame : placeholderFrame());
}

void Sprite::setTexture(Texture2D* texture) {
    setSpriteFrame(frameOfWholeTexture(texture));
}

Texture2D* Sprite::getTexture() const {
    return frame_ ? frame_->getTexture() : nullptr;
}

void Sprite::setTextureRect(const Rect& rect) {
    Texture2D* texture = getTexture();
    if (!texture) return;
    // The new frame is unrotated and has no trim offset, even when the frame it replaces had them;
    // only the texture is carried over.
    setSpriteFrame(SpriteFrame::create(texture, rect));
}

void Sprite::setFlippedX(bool flipped) {
    if (flipped == flippedX_) return;
    flippedX_ = flipped;
    markDirty();
}

void Sprite::setFlippedY(bool flipped) {
    if (flipped == flippedY_) return;
    flippedY_ = flipped;
    markDirty();
}

void Sprite::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!frame_ || !frame_->getTexture() || getDisplayedOpacity() == 0) return;
    Texture2D* texture = frame_->getTexture();
    if (texture->getId() == 0) return;
    const Rect& r = frame_->getRect();
    const Size& original = frame_->getOriginalSize();
    const Size& textureSize = texture->getContentSize();
    // Both sides are divisors for the texture coordinates below.
    if (textureSize.width <= 0 || textureSize.height <= 0) return;

    // The trimmed picture sits in the untrimmed box, moved from its centre by the offset.
    float x0 = (original.width - r.size.width) / 2 + frame_->getOffset().x;
    // An original size of 100 × 80 with a 60 × 40 region and offset (5, -10) gives x0 = 20 + 5 =
    // 25 and y0 = 20 - 10 = 10, so the picture covers (25, 10) to (85, 50) of the box.
    float y0 = (original.height - r.size.height) / 2 + frame_->getOffset().y;
    float x1 = x0 + r.size.width, y1 = y0 + r.size.height;

    // Texture coordinates of the picture's corners: top-left, top-right, bottom-left, bottom-right.
    Vec2 tl, tr, bl, br;
    float u0 = r.origin.x / textureSize.width, v0 = r.origin.y / textureSize.height;
    if (frame_->isRotated()) {
        // Stored turned a quarter clockwise: the picture's left column is the region's top row.
        float u1 = (r.origin.x + r.size.height) / textureSize.width;
        // Width and height trade places in the texture. A 60 × 40 region at (10, 20) of a 200 ×
        // 100 texture spans u 0.05 to 0.25 and v 0.2 to 0.8, and the picture's top-left corner is
        // at (0.25, 0.2).
        float v1 = (r.origin.y + r.size.width) / textureSize.height;
        tl = {u1, v0};
        tr = {u1, v1};
        bl = {u0, v0};
        br = {u0, v1};
    } else {
        float u1 = (r.origin.x + r.size.width) / textureSize.width;
        float v1 = (r.origin.y + r.size.height) / textureSize.height;
        tl = {u0, v0};
        tr = {u1, v0};
        bl = {u0, v1};
        br = {u1, v1};
    }
    // Swapping whole corners instead of u0 and u1 also works for turned frames, where the
    // picture's left to right runs along v. With both flips set, the picture is turned by half a
    // turn.
    if (flippedX_) {
        std::swap(tl, tr);
        std::swap(bl, br);
    }
    if (flippedY_) {
        std::swap(tl, bl);
        std::swap(tr, br);
    }
    Color4B color(getDisplayedColor(), getDisplayedOpacity());
    // The corners go bottom-left, bottom-right, top-left, top-right. Node y grows upwards while v
    // grows downwards, so the lower edge y0 takes the bottom texture coordinates.
    Vertex corners[4] = {{transform.apply(Vec2(x0, y0)), bl, color},
                         {transform.apply(Vec2(x1, y0)), br, color},
                         {transform.apply(Vec2(x0, y1)), tl, color},
                         {transform.apply(Vec2(x1, y1)), tr, color}};
    renderer.drawQuad(texture->getId(), corners);
}

}  // namespace engine
