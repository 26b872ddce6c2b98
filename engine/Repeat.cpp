/*
 * Runs an inner action several times in a row, passing time left over from one run to the next.
 */
#include "engine/Repeat.h"

#include <cmath>

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) return nullptr;
    return autoreleased(new Repeat(action, times));
}

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : FiniteTimeAction(static_cast<double>(action->getDuration()) * times), inner_(action), times_(times) {
    inner_->retain();
}

Repeat::~Repeat() {
    inner_->release();
}

void Repeat::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    // Once done, advance() has already stopped the inner action.
    if (!isDone()) inner_->stop();
    FiniteTimeAction::stop();
}

double Repeat::timeToNextEvent() const {
    return isDone() || !target_ ? INFINITY : inner_->timeToNextEvent();
}

double Repeat::advance(double dt) {
    while (!isDone()) {
        if (!target_) return 0;
        // With three runs of 1 s, a dt of 2.5 finishes two and puts 0.5 s into the third. Time
        // left after the last run is returned to the caller.
        dt = inner_->advance(dt);
        if (!target_ || !inner_->isDone()) return 0;
        inner_->stop();
        ++done_;
        if (!isDone()) inner_->startWithTarget(target_);
    }
    return dt;
}

}  // namespace engine
