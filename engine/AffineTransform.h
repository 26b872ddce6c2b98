#pragma once

#include "engine/Rect.h"
#include "engine/Vec2.h"

namespace engine {

/// A 2D affine map: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0;

    /// Maps a point.
    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// This map applied after `inner`: (this ∘ inner)(p) = this(inner(p)).
    AffineTransform operator*(const AffineTransform& inner) const;
    /// The inverse map (the identity when this one is singular).
    AffineTransform inverse() const;
    /// The axis-aligned box around the mapped rectangle.
    Rect apply(const Rect& r) const;

    /// A pure move, and a pure scale.
    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }

    static const AffineTransform IDENTITY;
};

inline constexpr AffineTransform AffineTransform::IDENTITY{};

}  // namespace engine
