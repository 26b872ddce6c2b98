#pragma once

#include <cmath>

namespace engine {

/// A point or a displacement in design units (x to the right, y up).
struct Vec2 {
    float x = 0;
    float y = 0;

    /// The origin, or the point (px, py).
    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}

    /// Componentwise arithmetic.
    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) { return *this = *this + o; }
    Vec2& operator-=(const Vec2& o) { return *this = *this - o; }
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }

    /// Euclidean length.
    float length() const { return std::hypot(x, y); }
    /// Distance to `o`.
    float distance(const Vec2& o) const { return (*this - o).length(); }

    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
};

inline constexpr Vec2 Vec2::ZERO{0, 0};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0, 0};

}  // namespace engine
