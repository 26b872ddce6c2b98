/*
 * Binds an action to its node and supplies the defaults: once stopped, the target is null.
 */
#include "engine/Action.h"

#include <cmath>

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

double Action::timeToNextEvent() const {
    return INFINITY;
}

}  // namespace engine
