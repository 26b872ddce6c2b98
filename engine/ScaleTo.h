#pragma once

#include "engine/ActionInterval.h"

namespace engine {

/// Scales the node to a scale.
class ScaleTo : public ActionInterval {
public:
    /// Scales both axes to `scale` over `duration` seconds, autoreleased.
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    ScaleTo(float duration, float x, float y) : ActionInterval(duration), endX_(x), endY_(y) {}
    float startX_ = 1, startY_ = 1, endX_, endY_;
};

}  // namespace engine
