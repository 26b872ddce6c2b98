#include "engine/RepeatForever.h"

#include <cmath>

#include "engine/FiniteTimeAction.h"

namespace engine {

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    if (!action) return nullptr;
    return autoreleased(new RepeatForever(action));
}

RepeatForever::RepeatForever(FiniteTimeAction* action) : inner_(action) {
    inner_->retain();
}

RepeatForever::~RepeatForever() {
    inner_->release();
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

double RepeatForever::timeToNextEvent() const {
    // An instant body runs once per step whatever its events say.
    if (!target_ || inner_->getDuration() <= FiniteTimeAction::EPSILON) return INFINITY;
    return inner_->timeToNextEvent();
}

void RepeatForever::step(float dt) {
    double left = dt;
    // An instant body runs once per step instead of looping without end.
    bool instant = inner_->getDuration() <= FiniteTimeAction::EPSILON;
    do {
        left = inner_->advance(left);
        if (!target_) return;
        if (!inner_->isDone()) return;
        inner_->stop();
        inner_->startWithTarget(target_);
    } while (!instant && left > FiniteTimeAction::EPSILON);
}

}  // namespace engine
