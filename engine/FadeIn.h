#pragma once

#include "engine/FadeTo.h"

namespace engine {

/// Fades the node to fully opaque.
class FadeIn : public FadeTo {
public:
    /// Fades to 255 over `duration` seconds, autoreleased.
    static FadeIn* create(float duration);

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

}  // namespace engine
