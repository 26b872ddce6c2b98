/*
 * Turns progress into a frame index and touches the sprite only when that index changes. The frame
 * shown at the start is retained so that stop() can put it back if the animation asks for it.
 * Targets that are not sprites are left alone.
 */
#include "engine/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/Animation.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    if (!animation) return nullptr;
    return autoreleased(new Animate(animation));
}

// The length is fixed here, so later changes to the animation's delay do not affect this action.
Animate::Animate(Animation* animation)
    : ActionInterval(static_cast<double>(animation->getDuration()) * animation->getLoops()),
      animation_(animation) {
    animation_->retain();
}

Animate::~Animate() {
    if (original_) original_->release();
    animation_->release();
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    shown_ = -1;
    auto* sprite = dynamic_cast<Sprite*>(target);
    assignRetained(original_, sprite ? sprite->getSpriteFrame() : nullptr);
}

void Animate::stop() {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (sprite && animation_->getRestoreOriginalFrame() && original_) sprite->setSpriteFrame(original_);
    // Comes last because it clears target_, which the restore above needs.
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const std::vector<SpriteFrame*>& frames = animation_->getFrames();
    if (!sprite || frames.empty()) return;
    // Frame k of loop l shows from (l·n + k)·delay: the last frame stays at the very end.
    size_t total = frames.size() * std::max(1u, animation_->getLoops());
    // With 4 frames and 2 loops the total is 8, so t = 0.7 gives 5.6, step 5, frame 1. The small
    // addend keeps a product rounded just below a whole number from showing the previous frame.
    auto index = static_cast<size_t>(std::floor(static_cast<double>(t) * static_cast<double>(total) + 1e-4));
    index = std::min(index, total - 1) % frames.size();
    if (static_cast<int>(index) == shown_) return;
    shown_ = static_cast<int>(index);
    sprite->setSpriteFrame(frames[index]);
}

}  // namespace engine
