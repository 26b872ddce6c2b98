#pragma once

#include "engine/ActionInterval.h"

namespace engine {

/// Turns the node to a rotation, the short way round.
class RotateTo : public ActionInterval {
public:
    /// Turns to `degrees` (both skew angles) over `duration` seconds, autoreleased.
    static RotateTo* create(float duration, float degrees);
    /// Turns the skew angles to (`degreesX`, `degreesY`); (0, 180) turns the node over about
    /// its vertical axis.
    static RotateTo* create(float duration, float degreesX, float degreesY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateTo(float duration, float x, float y) : ActionInterval(duration), endX_(x), endY_(y) {}
    float startX_ = 0, startY_ = 0, endX_, endY_, deltaX_ = 0, deltaY_ = 0;
};

}  // namespace engine
