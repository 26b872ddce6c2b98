#pragma once

#include "engine/FiniteTimeAction.h"

namespace engine {

/// Runs an action a number of times.
class Repeat : public FiniteTimeAction {
public:
    /// Runs `action` (retained) `times` times, autoreleased.
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return done_ >= times_; }
    double advance(double dt) override;
    double timeToNextEvent() const override;

private:
    Repeat(FiniteTimeAction* action, unsigned times);
    FiniteTimeAction* inner_;
    unsigned times_;
    unsigned done_ = 0;
};

}  // namespace engine
