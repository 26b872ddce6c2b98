/*
 * Holds an ordered list of retained frames and their timing. Frames enter through
 * addSpriteFrame(), which ignores null, so the destructor can release each one without a check.
 */
#include "engine/Animation.h"

#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"

namespace engine {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    Animation* animation = autoreleased(new Animation());
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->delayPerUnit_ = delayPerUnit;
    animation->loops_ = loops;
    return animation;
}

Animation::~Animation() {
    for (SpriteFrame* frame : frames_) frame->release();
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame->retain();
    frames_.push_back(frame);
}

void Animation::addSpriteFrameWithName(const std::string& name) {
    // A skipped frame also shortens getDuration(), which counts only stored frames.
    addSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

}  // namespace engine
