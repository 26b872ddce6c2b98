/*
 * Runs execute() once per start and returns all of dt, since it uses no time.
 */
#include "engine/ActionInstant.h"

#include <cmath>

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

double ActionInstant::timeToNextEvent() const {
    return done_ || !target_ ? INFINITY : 0;
}

double ActionInstant::advance(double dt) {
    if (done_ || !target_) return dt;
    // Set first, so a re-entrant call cannot execute twice.
    done_ = true;
    execute();
    return dt;
}

}  // namespace engine
