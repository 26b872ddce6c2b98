/*
 * Plays its actions in order on one target, with current_ marking the running one; it is done when
 * current_ passes the last. Each action is started only when its predecessor has finished and been
 * stopped.
 */
#include "engine/Sequence.h"

#include <cmath>

namespace engine {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> parts = retainedParts(actions);
    double duration = 0;
    for (FiniteTimeAction* action : parts) duration += action->getDuration();
    return autoreleased(new Sequence(std::move(parts), duration));
}

Sequence::Sequence(std::vector<FiniteTimeAction*> actions, double duration)
    : FiniteTimeAction(duration), actions_(std::move(actions)) {}

Sequence::~Sequence() {
    for (FiniteTimeAction* action : actions_) action->release();
}

void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    current_ = 0;
    if (!actions_.empty()) actions_[0]->startWithTarget(target);
}

void Sequence::stop() {
    // Earlier actions were stopped as they finished and later ones never started, so only the
    // current one needs stopping.
    if (current_ < actions_.size()) actions_[current_]->stop();
    FiniteTimeAction::stop();
}

double Sequence::timeToNextEvent() const {
    return current_ < actions_.size() && target_ ? actions_[current_]->timeToNextEvent() : INFINITY;
}

bool Sequence::isDone() const {
    return current_ >= actions_.size();
}

double Sequence::advance(double dt) {
    while (current_ < actions_.size()) {
        if (!target_) return 0;  // stopped from inside one of its actions
        FiniteTimeAction* action = actions_[current_];
        // With actions of 1 and 2 seconds, advance(1.5) leaves 0.5 from the first for the second.
        double left = action->advance(dt);
        if (!target_) return 0;
        if (!action->isDone()) return 0;
        action->stop();
        ++current_;
        if (current_ < actions_.size()) actions_[current_]->startWithTarget(target_);
        dt = left;
    }
    return dt;
}

}  // namespace engine
