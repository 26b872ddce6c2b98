#pragma once

#include <vector>

#include "engine/FiniteTimeAction.h"

namespace engine {

/// Runs actions together; it lasts as long as the longest.
class Spawn : public FiniteTimeAction {
public:
    /// Runs `actions` (retained; null entries are skipped) at once, autoreleased.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    /// The arguments at once.
    template <typename... Actions>
    static Spawn* create(FiniteTimeAction* first, Actions*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    ~Spawn() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return done_; }
    double advance(double dt) override;
    double timeToNextEvent() const override;

private:
    explicit Spawn(std::vector<FiniteTimeAction*> actions, double duration);
    std::vector<FiniteTimeAction*> actions_;
    double elapsed_ = 0;
    bool done_ = false;
};

}  // namespace engine
