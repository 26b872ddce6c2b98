#pragma once

#include "engine/ActionInterval.h"
#include "engine/Vec2.h"

namespace engine {

/// Moves the node in a straight line by a displacement.
class MoveBy : public ActionInterval {
public:
    /// Moves by `delta` over `duration` seconds, autoreleased.
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    MoveBy(float duration, const Vec2& delta) : ActionInterval(duration), delta_(delta) {}
    Vec2 start_, delta_;
};

}  // namespace engine
