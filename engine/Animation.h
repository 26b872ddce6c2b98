#pragma once

#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class SpriteFrame;

/// Frames to show one after the other, with the time each stays on screen.
class Animation : public Ref {
public:
    /// An animation of `frames` (retained), `delayPerUnit` seconds each, played `loops` times,
    /// autoreleased.
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops = 1);
    ~Animation() override;

    /// Appends a frame (retained).
    void addSpriteFrame(SpriteFrame* frame);
    /// Appends the cached frame `name`; a missing frame is logged and skipped.
    void addSpriteFrameWithName(const std::string& name);
    const std::vector<SpriteFrame*>& getFrames() const { return frames_; }
    void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    /// When set, the sprite goes back to the frame it showed before the animation.
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    /// Seconds of one loop.
    float getDuration() const { return delayPerUnit_ * static_cast<float>(frames_.size()); }

private:
    Animation() = default;
    std::vector<SpriteFrame*> frames_;
    float delayPerUnit_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace engine
