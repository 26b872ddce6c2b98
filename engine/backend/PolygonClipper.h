#pragma once

#include <SDL.h>

#include <vector>

namespace engine {

/// Clips triangles to a stack of convex polygons by geometry, so polygon stencils work on every
/// SDL renderer, the software one included. All coordinates are in pixels.
class PolygonClipper {
public:
    /// Restricts drawing to `polygon` (convex, either winding) intersected with the current clip.
    void push(const std::vector<SDL_FPoint>& polygon);
    /// Lifts the innermost clip; does nothing when none is set.
    void pop();
    /// True while a clip is in force.
    bool active() const { return !stack_.empty(); }
    /// Number of clips in force.
    std::size_t depth() const { return stack_.size(); }
    /// The clip in force, counter-clockwise in a y-up frame (clockwise on screen); empty when
    /// nothing can be drawn.
    const std::vector<SDL_FPoint>& current() const;

    /// Appends the parts of the indexed triangles inside the current clip to `outVertices` and
    /// `outIndices`; triangles with an index out of range are skipped.
    void clip(const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount,
              std::vector<SDL_Vertex>& outVertices, std::vector<int>& outIndices) const;

private:
    std::vector<std::vector<SDL_FPoint>> stack_;
};

}  // namespace engine
