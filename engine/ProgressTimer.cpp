/*
 * Shows part of a sprite by turning the percentage into convex polygons and drawing the sprite
 * once through each as a clip. The setters clamp their input, store it and mark the node dirty.
 * The polygons are not cached: draw() gets them anew from getShownPolygons(), which picks the
 * radial or bar geometry. Both work in fractions of the content size with y up, and only draw()
 * scales and transforms the points. The sprite is retained in initWithSprite() and released in the
 * destructor.
 */
#include "engine/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/Renderer.h"
#include "engine/Sprite.h"

namespace engine {

namespace {

constexpr double kFullTurn = 2 * std::numbers::pi;

// Clockwise angle from straight up of the direction `d`, in [0, 2π).
double clockwiseFromUp(const Vec2& d) {
    // Passing x before y measures from the +y axis towards +x: (1, 0) gives π/2, while (-1, 0)
    // gives -π/2, which the next line turns into 3π/2.
    const double angle = std::atan2(d.x, d.y);
    return angle < 0 ? angle + kFullTurn : angle;
}

// Where the ray from `origin` (inside the unit square) at clockwise angle `angle` leaves it.
Vec2 squareExit(const Vec2& origin, double angle) {
    const double dx = std::sin(angle), dy = std::cos(angle);
    double t = std::numeric_limits<double>::infinity();
    // Each test finds the distance to the one side the ray heads for, and the nearest wins. From
    // (0.5, 0.5) at π/4 both distances are about 0.707, giving (1, 1). The 1e-12 margin treats a
    // rounded sin(π) or sin(2π) as zero, so a vertical ray ignores the left and right sides.
    if (dx > 1e-12) t = std::min(t, (1 - origin.x) / dx);
    if (dx < -1e-12) t = std::min(t, -origin.x / dx);
    if (dy > 1e-12) t = std::min(t, (1 - origin.y) / dy);
    if (dy < -1e-12) t = std::min(t, -origin.y / dy);
    if (!std::isfinite(t)) t = 0;
    return {static_cast<float>(origin.x + dx * t), static_cast<float>(origin.y + dy * t)};
}

// One axis of the bar: an interval of `length` centred on `centre`, moved back into [0, 1].
std::pair<float, float> barInterval(float centre, float length) {
    float low = centre - length / 2, high = centre + length / 2;
    // Shifting both ends keeps the length: centre 0 with length 0.4 gives -0.2..0.2, then 0..0.4.
    // This relies on a length of at most 1.
    if (low < 0) {
        high -= low;
        low = 0;
    }
    if (high > 1) {
        low -= high - 1;
        high = 1;
    }
    return {std::max(low, 0.f), high};
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new ProgressTimer();
    timer->initWithSprite(sprite);
    timer->autorelease();
    return timer;
}

ProgressTimer::~ProgressTimer() {
    if (sprite_) sprite_->release();
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    assignRetained(sprite_, sprite);
    setContentSize(sprite_ ? sprite_->getContentSize() : Size::ZERO);
    return true;
}

void ProgressTimer::setType(Type type) {
    if (type == type_) return;
    type_ = type;
    markDirty();
}

void ProgressTimer::setPercentage(float percentage) {
    // NaN is tested first because std::clamp would hand it back, and it would then never equal the
    // stored value.
    const float clamped = std::isnan(percentage) ? 0 : std::clamp(percentage, 0.f, 100.f);
    if (clamped == percentage_) return;
    percentage_ = clamped;
    markDirty();
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    midpoint_ = {std::clamp(midpoint.x, 0.f, 1.f), std::clamp(midpoint.y, 0.f, 1.f)};
    markDirty();
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    barChangeRate_ = {std::clamp(rate.x, 0.f, 1.f), std::clamp(rate.y, 0.f, 1.f)};
    markDirty();
}

std::vector<std::vector<Vec2>> ProgressTimer::getShownPolygons() const {
    if (percentage_ <= 0) return {};
    return type_ == Type::RADIAL ? radialPolygons() : barPolygons();
}

std::vector<std::vector<Vec2>> ProgressTimer::radialPolygons() const {
    // The outline runs from 12 o'clock along the square's edge through every corner the sweep
    // passes, to where the sweep ends; a fan around the midpoint fills it.
    const double sweep = kFullTurn * percentage_ / 100;
    std::vector<std::pair<double, Vec2>> corners;
    for (const Vec2& corner : {Vec2(1, 1), Vec2(1, 0), Vec2(0, 0), Vec2(0, 1)}) {
        const Vec2 d = corner - midpoint_;
        // A midpoint lying on a corner has no direction to it, and that corner would add no area.
        if (d.length() <= 0) continue;
        const double angle = clockwiseFromUp(d);
        // A corner straight above the midpoint has angle 0 and is left out, since squareExit() at
        // angle 0 already supplies it.
        if (angle > 0 && angle < sweep) corners.emplace_back(angle, corner);
    }
    std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Vec2> outline{squareExit(midpoint_, 0)};
    for (const auto& corner : corners) outline.push_back(corner.second);
    // At 25 % around (0.5, 0.5) the outline is (0.5, 1), (1, 1), (1, 0.5), which makes two
    // triangles. At 100 % it returns to (0.5, 1) after four corners and makes five.
    outline.push_back(squareExit(midpoint_, sweep));

    std::vector<std::vector<Vec2>> triangles;
    for (size_t i = 0; i + 1 < outline.size(); ++i) {
        const Vec2 a = outline[i] - midpoint_, b = outline[i + 1] - midpoint_;
        // Neighbouring points in line with the midpoint occur when it lies on an edge of the
        // square, and would give an empty clip.
        if (std::fabs(a.x * b.y - a.y * b.x) < 1e-9f) continue;  // no area
        triangles.push_back({midpoint_, outline[i], outline[i + 1]});
    }
    return triangles;
}

std::vector<std::vector<Vec2>> ProgressTimer::barPolygons() const {
    const float fraction = percentage_ / 100;
    // The length blends from the whole axis at rate 0 to the bare fraction at rate 1: rate 0.5 at
    // 40 % gives 1 - 0.5 + 0.5 * 0.4 = 0.7.
    const auto [x0, x1] = barInterval(midpoint_.x, 1 - barChangeRate_.x + barChangeRate_.x * fraction);
    const auto [y0, y1] = barInterval(midpoint_.y, 1 - barChangeRate_.y + barChangeRate_.y * fraction);
    if (x1 <= x0 || y1 <= y0) return {};
    return {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}};
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!sprite_) return;
    const std::vector<std::vector<Vec2>> polygons = getShownPolygons();
    if (polygons.empty()) return;
    // The sprite is held as a member and not added as a child here, so this node's opacity and
    // colour are handed to it before each draw.
    sprite_->updateDisplayedOpacity(getDisplayedOpacity());
    sprite_->updateDisplayedColor(getDisplayedColor());
    // The picture is drawn once through each shown polygon (a convex clip).
    const Size& size = getContentSize();
    std::vector<Vec2> clip;
    for (const std::vector<Vec2>& polygon : polygons) {
        clip.clear();
        for (const Vec2& p : polygon)
            clip.push_back(transform.apply(Vec2(p.x * size.width, p.y * size.height)));
        renderer.pushClipPolygon(clip.data(), static_cast<int>(clip.size()));
        sprite_->draw(renderer, transform);
        renderer.popClip();
    }
}

}  // namespace engine
