#pragma once

#include "engine/ActionInterval.h"

namespace engine {

/// Waits.
class DelayTime : public ActionInterval {
public:
    /// Waits `duration` seconds, autoreleased.
    static DelayTime* create(float duration);
    void update(float) override {}

private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

}  // namespace engine
