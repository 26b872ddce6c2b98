#pragma once

#include <cstdint>

#include "engine/ActionInterval.h"

namespace engine {

/// Changes the node's opacity to a value.
class FadeTo : public ActionInterval {
public:
    /// Fades to `opacity` over `duration` seconds, autoreleased.
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), end_(opacity) {}

private:
    uint8_t start_ = 255, end_;
};

}  // namespace engine
