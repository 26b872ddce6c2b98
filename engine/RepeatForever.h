#pragma once

#include "engine/Action.h"

namespace engine {

class FiniteTimeAction;

/// Runs an action again and again, never done.
class RepeatForever : public Action {
public:
    /// Repeats `action` (retained), autoreleased.
    static RepeatForever* create(FiniteTimeAction* action);
    ~RepeatForever() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    double timeToNextEvent() const override;

private:
    explicit RepeatForever(FiniteTimeAction* action);
    FiniteTimeAction* inner_;
};

}  // namespace engine
