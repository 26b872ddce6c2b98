#pragma once

#include "engine/FiniteTimeAction.h"

namespace engine {

/// An action that happens at once, when reached.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    double advance(double dt) override;
    double timeToNextEvent() const override;

protected:
    ActionInstant() : FiniteTimeAction(0) {}
    /// Does the action on the target.
    virtual void execute() = 0;

private:
    bool done_ = false;
};

}  // namespace engine
