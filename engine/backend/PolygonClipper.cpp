#include "engine/backend/PolygonClipper.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float cross(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

float signedArea(const std::vector<SDL_FPoint>& polygon) {
    float area = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const SDL_FPoint& a = polygon[i];
        const SDL_FPoint& b = polygon[(i + 1) % polygon.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area / 2;
}

uint8_t mix(uint8_t a, uint8_t b, float t) {
    return static_cast<uint8_t>(std::lround(a + (b - a) * t));
}

SDL_Vertex lerp(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    SDL_Vertex v;
    v.position = {a.position.x + (b.position.x - a.position.x) * t,
                  a.position.y + (b.position.y - a.position.y) * t};
    v.tex_coord = {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t,
                   a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t};
    v.color = {mix(a.color.r, b.color.r, t), mix(a.color.g, b.color.g, t), mix(a.color.b, b.color.b, t),
               mix(a.color.a, b.color.a, t)};
    return v;
}

SDL_Vertex asVertex(const SDL_FPoint& p) {
    SDL_Vertex v{};
    v.position = p;
    return v;
}

// Sutherland-Hodgman: keeps the part of `subject` on the inner (left, positive area) side of
// every edge of the convex `clip`.
std::vector<SDL_Vertex> clipPolygon(std::vector<SDL_Vertex> subject, const std::vector<SDL_FPoint>& clip) {
    std::vector<SDL_Vertex> next;
    for (std::size_t e = 0; e < clip.size() && !subject.empty(); ++e) {
        const SDL_FPoint& a = clip[e];
        const SDL_FPoint& b = clip[(e + 1) % clip.size()];
        next.clear();
        for (std::size_t i = 0; i < subject.size(); ++i) {
            const SDL_Vertex& p = subject[i];
            const SDL_Vertex& q = subject[(i + 1) % subject.size()];
            const float dp = cross(a, b, p.position);
            const float dq = cross(a, b, q.position);
            if (dp >= 0) next.push_back(p);
            if ((dp >= 0) != (dq >= 0)) next.push_back(lerp(p, q, dp / (dp - dq)));
        }
        subject.swap(next);
    }
    return subject;
}

}  // namespace

void PolygonClipper::push(const std::vector<SDL_FPoint>& polygon) {
    std::vector<SDL_FPoint> shape = polygon;
    if (signedArea(shape) < 0) std::reverse(shape.begin(), shape.end());
    if (shape.size() < 3 || signedArea(shape) == 0) shape.clear();
    if (!stack_.empty() && !shape.empty()) {
        std::vector<SDL_Vertex> subject;
        for (const SDL_FPoint& p : shape) subject.push_back(asVertex(p));
        shape.clear();
        for (const SDL_Vertex& v : clipPolygon(subject, stack_.back())) shape.push_back(v.position);
        if (shape.size() < 3) shape.clear();
    }
    stack_.push_back(std::move(shape));
}

void PolygonClipper::pop() {
    if (!stack_.empty()) stack_.pop_back();
}

const std::vector<SDL_FPoint>& PolygonClipper::current() const {
    static const std::vector<SDL_FPoint> none;
    return stack_.empty() ? none : stack_.back();
}

void PolygonClipper::clip(const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                          std::vector<SDL_Vertex>& outVertices, std::vector<int>& outIndices) const {
    const std::vector<SDL_FPoint>& shape = current();
    if (shape.empty() || !vertices || !indices) return;
    for (int t = 0; t + 2 < indexCount; t += 3) {
        const int i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
        if (std::min({i0, i1, i2}) < 0 || std::max({i0, i1, i2}) >= vertexCount) continue;
        std::vector<SDL_Vertex> piece{vertices[i0], vertices[i1], vertices[i2]};
        const bool inside = std::all_of(piece.begin(), piece.end(), [&](const SDL_Vertex& v) {
            for (std::size_t e = 0; e < shape.size(); ++e) {
                if (cross(shape[e], shape[(e + 1) % shape.size()], v.position) < 0) return false;
            }
            return true;
        });
        if (!inside) piece = clipPolygon(std::move(piece), shape);
        if (piece.size() < 3) continue;
        const int base = static_cast<int>(outVertices.size());
        outVertices.insert(outVertices.end(), piece.begin(), piece.end());
        for (int k = 1; k + 1 < static_cast<int>(piece.size()); ++k) {
            outIndices.insert(outIndices.end(), {base, base + k, base + k + 1});
        }
    }
}

}  // namespace engine
