#pragma once

#include "engine/ActionInterval.h"
#include "engine/Vec2.h"

namespace engine {

/// Moves the node in a straight line to a position.
class MoveTo : public ActionInterval {
public:
    /// Moves to `position` over `duration` seconds, autoreleased.
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    MoveTo(float duration, const Vec2& position) : ActionInterval(duration), end_(position) {}
    Vec2 start_, end_;
};

}  // namespace engine
