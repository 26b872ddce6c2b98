/*
 * Runs a group of actions side by side on one target, passing starts, time steps and stops on to
 * them. The group holds a reference to each action from creation until its own destruction. It
 * needs startWithTarget before advance has any effect, and it is done once all its actions are.
 */
#include "engine/Spawn.h"

#include <algorithm>
#include <cmath>

namespace engine {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> parts = retainedParts(actions);
    double duration = 0;
    for (FiniteTimeAction* action : parts)
        duration = std::max(duration, static_cast<double>(action->getDuration()));
    return autoreleased(new Spawn(std::move(parts), duration));
}

Spawn::Spawn(std::vector<FiniteTimeAction*> actions, double duration)
    : FiniteTimeAction(duration), actions_(std::move(actions)) {}

Spawn::~Spawn() {
    for (FiniteTimeAction* action : actions_) action->release();
}

void Spawn::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
    for (FiniteTimeAction* action : actions_) action->startWithTarget(target);
}

void Spawn::stop() {
    for (FiniteTimeAction* action : actions_) {
        // Actions that finished early are not stopped a second time.
        if (!action->isDone()) action->stop();
    }
    FiniteTimeAction::stop();
}

double Spawn::timeToNextEvent() const {
    // Infinity means that no event is pending.
    double next = INFINITY;
    if (done_ || !target_) return next;
    for (const FiniteTimeAction* action : actions_) {
        if (!action->isDone()) next = std::min(next, action->timeToNextEvent());
    }
    return next;
}

double Spawn::advance(double dt) {
    if (done_ || !target_) return dt;
    elapsed_ += std::max(0.0, dt);
    for (FiniteTimeAction* action : actions_) {
        if (!action->isDone()) action->advance(dt);
        if (!target_) return 0;  // stopped from inside one of its actions
    }
    bool allDone =
        std::all_of(actions_.begin(), actions_.end(), [](const FiniteTimeAction* a) { return a->isDone(); });
    if (!allDone) return 0;
    done_ = true;
    // The unused time goes back to the caller: with actions of 1 and 2 seconds, two steps of 1.5
    // give 3 - 2 = 1.
    return std::max(0.0, elapsed_ - duration_);
}

}  // namespace engine
