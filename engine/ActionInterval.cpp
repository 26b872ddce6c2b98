/*
 * Adds up time, turns it into progress, and returns the part of a step that lies past the end.
 */
#include "engine/ActionInterval.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

double ActionInterval::timeToNextEvent() const {
    return done_ || !target_ ? INFINITY : std::max(0.0, duration_ - elapsed_);
}

double ActionInterval::advance(double dt) {
    if (done_ || !target_) return dt;
    elapsed_ += std::max(0.0, dt);
    if (elapsed_ + EPSILON >= duration_) {
        done_ = true;
        update(1);
        // With duration 1 and 0.9 already elapsed, a dt of 0.3 leaves 0.2 for what follows.
        return std::max(0.0, elapsed_ - duration_);
    }
    update(static_cast<float>(elapsed_ / duration_));
    return 0;
}

}  // namespace engine
