#include "engine/ActionInstant.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

double ActionInstant::advance(double dt) {
    if (done_ || !target_) return dt;
    done_ = true;
    execute();
    return dt;
}

}  // namespace engine
