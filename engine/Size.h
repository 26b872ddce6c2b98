#pragma once

#include "engine/Vec2.h"

namespace engine {

/// A width and a height in design units (or pixels where a function says so).
struct Size {
    float width = 0;
    float height = 0;

    /// The empty size, or w × h.
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    /// Both sides scaled; equality of both sides.
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }

    /// The size as a vector (width, height).
    constexpr Vec2 toVec2() const { return {width, height}; }

    static const Size ZERO;
};

inline constexpr Size Size::ZERO{0, 0};

}  // namespace engine
