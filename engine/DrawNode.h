#pragma once

#include <cstdint>
#include <vector>

#include "engine/Color4B.h"
#include "engine/Node.h"
#include "engine/Rect.h"
#include "engine/Vec2.h"
#include "engine/Vertex.h"

namespace engine {

/// A node that draws filled and outlined polygons given in its own coordinates. What it holds
/// stays until clear(); a clipping node can use its filled polygons as a stencil.
class DrawNode : public Node {
public:
    /// An empty draw node, autoreleased.
    static DrawNode* create();

    /// Adds a convex polygon filled with `fill` and outlined with a line `borderWidth` wide
    /// (centred on the edges) in `border`; a width of 0 draws no outline. Fewer than three
    /// points add nothing.
    void drawPolygon(const Vec2* points, int count, const Color4B& fill, float borderWidth,
                     const Color4B& border);
    /// Forgets everything drawn so far.
    void clear();

    /// The filled polygons, in the node's coordinates, in the order they were added.
    const std::vector<std::vector<Vec2>>& getPolygons() const { return polygons_; }
    /// The box around everything drawn (outlines included), in the node's coordinates;
    /// Rect::ZERO when nothing is drawn.
    Rect getDrawnBounds() const;

    /// Draws every polygon, faded by the displayed opacity.
    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    DrawNode() = default;

private:
    // Triangles drawn with one call; a new batch starts before the 16-bit indices run out.
    struct Batch {
        std::vector<Vertex> vertices;
        std::vector<uint16_t> indices;
    };

    Batch& batchWithRoom(size_t vertexCount);
    void addFan(const Vec2* points, int count, const Color4B& color);
    void addOutline(const Vec2* points, int count, float width, const Color4B& color);

    std::vector<std::vector<Vec2>> polygons_;
    std::vector<Batch> batches_;
    std::vector<Vertex> scratch_;
};

}  // namespace engine
