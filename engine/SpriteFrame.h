#pragma once

#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/Size.h"
#include "engine/Vec2.h"

namespace engine {

class Texture2D;

/// A named region of a texture. `rect` is the region in texture pixels as it appears unrotated
/// (a rotated frame is stored turned 90° clockwise in the texture, occupying rect.height ×
/// rect.width there); `offset` moves the trimmed region from the centre of `originalSize`.
class SpriteFrame : public Ref {
public:
    /// A frame of `texture` (retained), autoreleased.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated = false,
                               const Vec2& offset = Vec2::ZERO, const Size& originalSize = Size::ZERO);
    ~SpriteFrame() override;

    /// The texture, the region, whether it is stored turned, the trim offset.
    Texture2D* getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    /// The untrimmed size: a sprite showing this frame has this content size.
    const Size& getOriginalSize() const { return originalSize_; }

private:
    SpriteFrame() = default;

    Texture2D* texture_ = nullptr;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace engine
