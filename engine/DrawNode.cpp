/*
 * Turns polygons into coloured triangles once, when they are added, and replays those triangles on
 * each draw. Fills become fans and borders become one quad per edge, both appended to batches
 * small enough for 16-bit indices. The batches stay in the node's coordinates with their original
 * colours; drawing applies the transform and opacity to a scratch copy, so moving or fading the
 * node does not rebuild them.
 */
#include "engine/DrawNode.h"

#include <algorithm>
#include <limits>

#include "engine/Renderer.h"

namespace engine {

namespace {

// A full batch holds 65535 vertices, numbered 0 to 65534, so each index fits in 16 bits.
constexpr size_t kMaxBatchVertices = std::numeric_limits<uint16_t>::max();

Color4B withOpacity(const Color4B& color, uint8_t opacity) {
    // Integer division drops the fraction: alpha 200 at opacity 128 gives 25600 / 255 = 100.
    // Opacity 255 leaves alpha unchanged.
    return {color.r, color.g, color.b, static_cast<uint8_t>(color.a * opacity / 255)};
}

}  // namespace

DrawNode* DrawNode::create() {
    auto* node = new DrawNode();
    node->init();
    node->autorelease();
    return node;
}

void DrawNode::drawPolygon(const Vec2* points, int count, const Color4B& fill, float borderWidth,
                           const Color4B& border) {
    if (!points || count < 3) return;
    // The points are kept apart from the triangles because getPolygons hands out the plain fill
    // shape, without the outline.
    polygons_.emplace_back(points, points + count);
    addFan(points, count, fill);
    // The outline is added after the fill so that it is painted over it.
    if (borderWidth > 0) addOutline(points, count, borderWidth, border);
    markDirty();
}

void DrawNode::clear() {
    if (polygons_.empty() && batches_.empty()) return;
    polygons_.clear();
    batches_.clear();
    markDirty();
}

Rect DrawNode::getDrawnBounds() const {
    bool any = false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const Batch& batch : batches_) {
        for (const Vertex& v : batch.vertices) {
            // The first vertex sets all four limits; starting from zero would pull the origin into
            // the box.
            if (!any) {
                minX = maxX = v.position.x;
                minY = maxY = v.position.y;
                any = true;
            }
            minX = std::min(minX, v.position.x);
            maxX = std::max(maxX, v.position.x);
            minY = std::min(minY, v.position.y);
            maxY = std::max(maxY, v.position.y);
        }
    }
    return any ? Rect(minX, minY, maxX - minX, maxY - minY) : Rect::ZERO;
}

DrawNode::Batch& DrawNode::batchWithRoom(size_t vertexCount) {
    // Only the last batch is considered, which keeps the painting order. With 65533 vertices in
    // it, a quad needing 4 more opens a new batch. Callers must ask for no more than
    // kMaxBatchVertices, and the returned reference is good only until the next batch is added.
    if (batches_.empty() || batches_.back().vertices.size() + vertexCount > kMaxBatchVertices) {
        batches_.emplace_back();
    }
    return batches_.back();
}

void DrawNode::addFan(const Vec2* points, int count, const Color4B& color) {
    // A fan around the first point; split into several fans sharing that point when it is long.
    size_t next = 1;
    const size_t total = static_cast<size_t>(count);
    while (next + 1 < total) {
        // One vertex is set aside for the shared first point. A square has take 3 and yields the
        // triangles 0 1 2 and 0 2 3.
        const size_t take = std::min(total - next, kMaxBatchVertices - 1);
        Batch& batch = batchWithRoom(take + 1);
        const auto base = static_cast<uint16_t>(batch.vertices.size());
        batch.vertices.push_back({points[0], Vec2::ZERO, color});
        for (size_t i = 0; i < take; ++i) batch.vertices.push_back({points[next + i], Vec2::ZERO, color});
        for (size_t i = 0; i + 1 < take; ++i) {
            batch.indices.push_back(base);
            batch.indices.push_back(static_cast<uint16_t>(base + 1 + i));
            batch.indices.push_back(static_cast<uint16_t>(base + 2 + i));
        }
        // Advancing by one less than take repeats the last point at the start of the next fan, so
        // no triangle is missing between them. With 70000 points the first fan ends at point 65534
        // and the second begins there.
        next += take - 1;
    }
}

void DrawNode::addOutline(const Vec2* points, int count, float width, const Color4B& color) {
    // Each edge becomes a quad reaching width/2 to both sides of it.
    for (int i = 0; i < count; ++i) {
        const Vec2& a = points[i];
        // The remainder joins the last point back to the first, closing the outline.
        const Vec2& b = points[(i + 1) % count];
        const Vec2 edge = b - a;
        const float length = edge.length();
        // Repeated points give an edge without a direction, and the division by length below would
        // fail.
        if (length <= 0) continue;
        // The edge turned by a quarter and scaled to half the width. An edge of (10, 0) with width
        // 4 gives (0, 2), so the quad spans 2 units on each side.
        const Vec2 normal = Vec2(-edge.y, edge.x) * (width / 2 / length);
        Batch& batch = batchWithRoom(4);
        const auto base = static_cast<uint16_t>(batch.vertices.size());
        for (const Vec2& p : {a - normal, b - normal, a + normal, b + normal}) {
            batch.vertices.push_back({p, Vec2::ZERO, color});
        }
        // The two triangles share the diagonal between corners 1 and 2.
        for (int k : {0, 1, 2, 2, 1, 3}) batch.indices.push_back(static_cast<uint16_t>(base + k));
    }
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& transform) {
    const uint8_t opacity = getDisplayedOpacity();
    for (const Batch& batch : batches_) {
        // The scratch buffer is refilled for each batch, so the pointer passed to the renderer
        // holds this batch's vertices only during the call.
        scratch_.resize(batch.vertices.size());
        for (size_t i = 0; i < batch.vertices.size(); ++i) {
            const Vertex& v = batch.vertices[i];
            scratch_[i] = {transform.apply(v.position), v.uv, withOpacity(v.color, opacity)};
        }
        renderer.drawTriangles(0, scratch_.data(), static_cast<int>(scratch_.size()), batch.indices.data(),
                               static_cast<int>(batch.indices.size()));
    }
}

}  // namespace engine
