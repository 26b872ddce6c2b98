#pragma once

#include <cstddef>
#include <vector>

#include "engine/FiniteTimeAction.h"

namespace engine {

/// Runs actions one after the other; time left by one goes straight to the next.
class Sequence : public FiniteTimeAction {
public:
    /// A sequence of `actions` (retained; null entries are skipped), autoreleased.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    /// A sequence of the arguments, in order.
    template <typename... Actions>
    static Sequence* create(FiniteTimeAction* first, Actions*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    ~Sequence() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override;
    double advance(double dt) override;
    double timeToNextEvent() const override;

private:
    explicit Sequence(std::vector<FiniteTimeAction*> actions, double duration);
    std::vector<FiniteTimeAction*> actions_;
    size_t current_ = 0;
};

}  // namespace engine
