/*
 * Blends from the position held at the start to a fixed end point.
 */
#include "engine/MoveTo.h"

#include "engine/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return autoreleased(new MoveTo(duration, position));
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getPosition();
}

void MoveTo::update(float t) {
    // From (10, 0) to (30, 0), t = 0.5 gives (20, 0).
    if (target_) target_->setPosition(start_ + (end_ - start_) * t);
}

}  // namespace engine
