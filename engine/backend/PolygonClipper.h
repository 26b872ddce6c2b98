#pragma once

#include <cstddef>
#include <vector>

#include "engine/Vec2.h"
#include "engine/backend/PixelVertex.h"

namespace engine {

/// Clips triangles to a stack of convex polygons by geometry, so polygon stencils work on every
/// SDL renderer, the software one included. All coordinates are in pixels.
class PolygonClipper {
public:
    /// Restricts drawing to `polygon` (convex, either winding) intersected with the current clip.
    void push(const std::vector<Vec2>& polygon);
    /// Lifts the innermost clip; does nothing when none is set.
    void pop();
    /// True while a clip is in force.
    bool active() const { return !stack_.empty(); }
    /// Number of clips in force.
    std::size_t depth() const { return stack_.size(); }
    /// The clip in force, counter-clockwise in a y-up frame (clockwise on screen); empty when
    /// nothing can be drawn.
    const std::vector<Vec2>& current() const;

    /// Appends the parts of the indexed triangles inside the current clip to `outVertices` and
    /// `outIndices`; triangles with an index out of range are skipped.
    void clip(const PixelVertex* vertices, int vertexCount, const int* indices, int indexCount,
              std::vector<PixelVertex>& outVertices, std::vector<int>& outIndices) const;

private:
    std::vector<std::vector<Vec2>> stack_;
};

}  // namespace engine
