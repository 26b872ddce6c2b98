#include "engine/backend/PolygonClipper.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// How far (in pixels) a simplified clip outline may stray from the given one: well below what a
// pixel shows, and it turns a 360-point circle of a head picture into a few dozen points.
constexpr float kTolerance = 0.25f;

float cross(const Vec2& a, const Vec2& b, const Vec2& p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

float signedArea(const std::vector<Vec2>& polygon) {
    float area = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2& a = polygon[i];
        const Vec2& b = polygon[(i + 1) % polygon.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area / 2;
}

float distanceToLine(const Vec2& a, const Vec2& b, const Vec2& p) {
    const float length = std::hypot(b.x - a.x, b.y - a.y);
    return length > 0 ? std::fabs(cross(a, b, p)) / length : std::hypot(p.x - a.x, p.y - a.y);
}

// Drops points that lie within the tolerance of the line through their kept neighbours.
std::vector<Vec2> simplify(const std::vector<Vec2>& polygon) {
    const std::size_t n = polygon.size();
    if (n <= 8) return polygon;
    std::vector<Vec2> kept{polygon[0]};
    std::size_t from = 0;
    while (from < n) {
        std::size_t to = from + 1;
        // Extend the segment while every point it skips stays close to it.
        while (to + 1 <= n) {
            const Vec2& end = polygon[(to + 1) % n];
            bool close = true;
            for (std::size_t k = from + 1; close && k <= to; ++k) {
                close = distanceToLine(polygon[from], end, polygon[k % n]) <= kTolerance;
            }
            if (!close) break;
            ++to;
        }
        if (to >= n) break;
        kept.push_back(polygon[to]);
        from = to;
    }
    return kept.size() >= 3 ? kept : polygon;
}

// Sutherland-Hodgman: the part of `subject` on the inner (left, positive area) side of every
// edge of the convex `clip`.
std::vector<Vec2> clipPoints(std::vector<Vec2> subject, const Vec2* clip, std::size_t count) {
    std::vector<Vec2> next;
    for (std::size_t e = 0; e < count && !subject.empty(); ++e) {
        const Vec2& a = clip[e];
        const Vec2& b = clip[(e + 1) % count];
        next.clear();
        for (std::size_t i = 0; i < subject.size(); ++i) {
            const Vec2& p = subject[i];
            const Vec2& q = subject[(i + 1) % subject.size()];
            const float dp = cross(a, b, p);
            const float dq = cross(a, b, q);
            if (dp >= 0) next.push_back(p);
            if ((dp >= 0) != (dq >= 0)) {
                const float t = dp / (dp - dq);
                next.push_back({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t});
            }
        }
        subject.swap(next);
    }
    return subject;
}

bool contains(const std::vector<Vec2>& convex, const Vec2& p) {
    for (std::size_t e = 0; e < convex.size(); ++e) {
        if (cross(convex[e], convex[(e + 1) % convex.size()], p) < 0) return false;
    }
    return true;
}

uint8_t blend(float wa, uint8_t a, float wb, uint8_t b, float wc, uint8_t c) {
    return static_cast<uint8_t>(std::clamp(std::lround(wa * a + wb * b + wc * c), 0L, 255L));
}

// The vertex at `p` inside triangle abc, its colour and texture coordinates interpolated.
PixelVertex interpolate(const PixelVertex& a, const PixelVertex& b, const PixelVertex& c, float area,
                        const Vec2& p) {
    const float wa = cross(b.position, c.position, p) / area;
    const float wb = cross(c.position, a.position, p) / area;
    const float wc = 1 - wa - wb;
    PixelVertex v;
    v.position = p;
    // A point inside the triangle has texture coordinates inside the corners' range; rounding can
    // put them a hair outside (-3e-8), and SDL then refuses the whole draw.
    const auto within = [](float value, float x, float y, float z) {
        return std::clamp(value, std::min({x, y, z}), std::max({x, y, z}));
    };
    v.uv = {within(wa * a.uv.x + wb * b.uv.x + wc * c.uv.x, a.uv.x, b.uv.x, c.uv.x),
            within(wa * a.uv.y + wb * b.uv.y + wc * c.uv.y, a.uv.y, b.uv.y, c.uv.y)};
    v.color = {blend(wa, a.color.r, wb, b.color.r, wc, c.color.r),
               blend(wa, a.color.g, wb, b.color.g, wc, c.color.g),
               blend(wa, a.color.b, wb, b.color.b, wc, c.color.b),
               blend(wa, a.color.a, wb, b.color.a, wc, c.color.a)};
    return v;
}

}  // namespace

void PolygonClipper::push(const std::vector<Vec2>& polygon) {
    std::vector<Vec2> shape = polygon;
    if (signedArea(shape) < 0) std::reverse(shape.begin(), shape.end());
    if (shape.size() < 3 || signedArea(shape) == 0) shape.clear();
    shape = simplify(shape);
    if (!stack_.empty() && !shape.empty()) {
        const std::vector<Vec2>& outer = stack_.back();
        shape = clipPoints(std::move(shape), outer.data(), outer.size());
        if (shape.size() < 3) shape.clear();
    }
    stack_.push_back(std::move(shape));
}

void PolygonClipper::pop() {
    if (!stack_.empty()) stack_.pop_back();
}

const std::vector<Vec2>& PolygonClipper::current() const {
    static const std::vector<Vec2> none;
    return stack_.empty() ? none : stack_.back();
}

void PolygonClipper::clip(const PixelVertex* vertices, int vertexCount, const int* indices, int indexCount,
                          std::vector<PixelVertex>& outVertices, std::vector<int>& outIndices) const {
    const std::vector<Vec2>& shape = current();
    if (shape.empty() || !vertices || !indices) return;
    for (int t = 0; t + 2 < indexCount; t += 3) {
        const int i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
        if (std::min({i0, i1, i2}) < 0 || std::max({i0, i1, i2}) >= vertexCount) continue;
        PixelVertex a = vertices[i0], b = vertices[i1], c = vertices[i2];
        float area = cross(a.position, b.position, c.position);
        if (area == 0) continue;
        if (area < 0) {
            std::swap(b, c);
            area = -area;
        }
        const int base = static_cast<int>(outVertices.size());
        const bool inside =
            contains(shape, a.position) && contains(shape, b.position) && contains(shape, c.position);
        if (inside) {
            outVertices.insert(outVertices.end(), {a, b, c});
            outIndices.insert(outIndices.end(), {base, base + 1, base + 2});
            continue;
        }
        // The intersection is the clip outline cut to the triangle (three passes, however many
        // points the outline has); the triangle's attributes are linear, so they interpolate exactly.
        const Vec2 corners[3] = {a.position, b.position, c.position};
        const std::vector<Vec2> piece = clipPoints(shape, corners, 3);
        if (piece.size() < 3) continue;
        for (const Vec2& p : piece) outVertices.push_back(interpolate(a, b, c, area, p));
        for (int k = 1; k + 1 < static_cast<int>(piece.size()); ++k) {
            outIndices.insert(outIndices.end(), {base, base + k, base + k + 1});
        }
    }
}

}  // namespace engine
