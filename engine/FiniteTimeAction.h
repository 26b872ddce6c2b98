#pragma once

#include <vector>

#include "engine/Action.h"

namespace engine {

/// An action with a known duration that can be part of a sequence or a spawn.
class FiniteTimeAction : public Action {
public:
    /// Seconds it lasts (0 for instant actions).
    float getDuration() const { return static_cast<float>(duration_); }
    void step(float dt) override { advance(dt); }
    /// Runs the action for up to `dt` seconds; answers the part of `dt` left after it finished
    /// (0 while it still runs).
    virtual double advance(double dt) = 0;

    /// Times closer than this count as equal, so steps of 0.1 s add up to a whole second.
    static constexpr double EPSILON = 1e-6;

protected:
    explicit FiniteTimeAction(double duration) : duration_(duration) {}
    /// The non-null entries of `actions`, each retained (for actions made of actions).
    static std::vector<FiniteTimeAction*> retainedParts(const std::vector<FiniteTimeAction*>& actions);

    double duration_;
};

}  // namespace engine
