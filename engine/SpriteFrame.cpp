/*
 * Builds a reference-counted description of a texture region that keeps its texture alive until
 * the frame is destroyed.
 */
#include "engine/SpriteFrame.h"

#include "engine/Texture2D.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    SpriteFrame* frame = new SpriteFrame();
    assignRetained(frame->texture_, texture);
    frame->rect_ = rect;
    frame->rotated_ = rotated;
    frame->offset_ = offset;
    // Without an original size, a 30×50 region counts as an untrimmed 30×50 picture.
    frame->originalSize_ = originalSize == Size::ZERO ? rect.size : originalSize;
    frame->autorelease();
    return frame;
}

SpriteFrame::~SpriteFrame() {
    if (texture_) texture_->release();
}

}  // namespace engine
