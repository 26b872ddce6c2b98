#pragma once

#include <vector>

#include "engine/Node.h"

namespace engine {

class Sprite;

/// Shows a part of a sprite's picture that grows with a percentage (0..100, clamped).
/// RADIAL shows the sector swept clockwise from 12 o'clock around the midpoint, 3.6° per
/// percent. BAR shows a rectangle around the midpoint: along an axis whose change rate is 1 its
/// length is the percentage of the picture's, along one whose rate is 0 it is the whole length;
/// the rectangle is pushed back inside the picture, so a midpoint of (0, y) with rate (1, 0)
/// fills from the left and (1, y) from the right. Anchored at its centre, as large as the
/// picture.
class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    /// A radial indicator of `sprite` (retained) at 0 %, autoreleased.
    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;

    /// Sets up the indicator showing `sprite` (retained).
    bool initWithSprite(Sprite* sprite);

    /// RADIAL (the default) or BAR.
    void setType(Type type);
    Type getType() const { return type_; }
    /// Sets the percentage, clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    /// Centre of the sweep (RADIAL) or of the rectangle (BAR), as a fraction of the size.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    /// How much each axis of the BAR follows the percentage (0..1 each).
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    Sprite* getSprite() const { return sprite_; }

    /// The shown part as convex polygons in fractions of the size, y up: one rectangle for a
    /// bar, a fan of triangles around the midpoint for a sweep; none at 0 %.
    std::vector<std::vector<Vec2>> getShownPolygons() const;

    /// Draws the shown part of the picture, tinted by the displayed colour and opacity.
    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    ProgressTimer() = default;

private:
    std::vector<std::vector<Vec2>> radialPolygons() const;
    std::vector<std::vector<Vec2>> barPolygons() const;

    Sprite* sprite_ = nullptr;
    Type type_ = Type::RADIAL;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
};

}  // namespace engine
