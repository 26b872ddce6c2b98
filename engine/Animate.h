#pragma once

#include "engine/ActionInterval.h"

namespace engine {

class Animation;
class SpriteFrame;

/// Plays an animation on a sprite: frame k shows from k × delay to (k + 1) × delay.
class Animate : public ActionInterval {
public:
    /// Plays `animation` (retained), autoreleased.
    static Animate* create(Animation* animation);
    ~Animate() override;

    /// The animation played.
    Animation* getAnimation() const { return animation_; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    explicit Animate(Animation* animation);
    Animation* animation_;
    SpriteFrame* original_ = nullptr;
    int shown_ = -1;
};

}  // namespace engine
