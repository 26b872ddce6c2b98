#pragma once

#include "engine/FiniteTimeAction.h"

namespace engine {

/// An action spread over its duration: update(t) is called with the progress t from 0 to 1,
/// and always reaches exactly 1.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    double advance(double dt) override;
    double timeToNextEvent() const override;
    /// Applies the state at progress `t` (0..1).
    virtual void update(float t) = 0;

protected:
    explicit ActionInterval(double duration) : FiniteTimeAction(duration < 0 ? 0 : duration) {}

private:
    double elapsed_ = 0;
    bool done_ = false;
};

}  // namespace engine
