/*
 * Turns a node's two skew angles from their values at the start to the end angles, each by its own
 * shortest way.
 */
#include "engine/RotateTo.h"

#include <cmath>

#include "engine/Node.h"

namespace engine {

namespace {
// The turn from `from` to `to` the short way round, in (-180, 180].
float shortestTurn(float from, float to) {
    // From 350 to 10 the difference -340 becomes +20. Exactly -180 becomes 180, so a half turn
    // always goes the positive way.
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta <= -180) delta += 360;
    return delta;
}
}  // namespace

RotateTo* RotateTo::create(float duration, float degrees) {
    return create(duration, degrees, degrees);
}

RotateTo* RotateTo::create(float duration, float degreesX, float degreesY) {
    return autoreleased(new RotateTo(duration, degreesX, degreesY));
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    startX_ = target->getRotationSkewX();
    startY_ = target->getRotationSkewY();
    deltaX_ = shortestTurn(startX_, endX_);
    deltaY_ = shortestTurn(startY_, endY_);
}

void RotateTo::update(float t) {
    if (!target_) return;
    // The final value may differ from the requested one by full turns: 350 plus 20 ends at 370,
    // not 10.
    target_->setRotationSkewX(startX_ + deltaX_ * t);
    target_->setRotationSkewY(startY_ + deltaY_ * t);
}

}  // namespace engine
