#pragma once

#include "engine/FadeTo.h"

namespace engine {

/// Fades the node to fully transparent.
class FadeOut : public FadeTo {
public:
    /// Fades to 0 over `duration` seconds, autoreleased.
    static FadeOut* create(float duration);

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

}  // namespace engine
