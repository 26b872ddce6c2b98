#pragma once

#include <cstdint>

#include "engine/Backend.h"
#include "engine/Vertex.h"

namespace engine {

class DisplayList;

/// What a node's draw() talks to: forwards geometry to the backend, or records it into a display
/// list for the director to draw later, and counts what was drawn. With neither, draws are counted
/// and dropped.
class Renderer {
public:
    /// Draws through `backend` (nullptr: counts only), or into `list` when one is given; clips are
    /// pushed only when `backend` uses them.
    explicit Renderer(Backend* backend, DisplayList* list = nullptr) : backend_(backend), list_(list) {}

    /// The backend drawn to, or nullptr.
    Backend* getBackend() const { return backend_; }
    /// Draws indexed triangles (see Backend::drawTriangles).
    void drawTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const uint16_t* indices,
                       int indexCount);
    /// Draws a quad from its corners in the order bottom-left, bottom-right, top-left, top-right.
    void drawQuad(TextureId texture, const Vertex corners[4]);
    /// Restricts drawing to a polygon in world design units until popClip().
    void pushClipPolygon(const Vec2* points, int count);
    void popClip();
    /// False when pushing clip polygons would change nothing (no backend, or one without pixels).
    bool usesClipPolygons() const { return backend_ && backend_->usesClipPolygons(); }
    /// Draw calls made through this renderer (the director makes one a frame).
    int getDrawCalls() const { return drawCalls_; }
    /// Triangles drawn through this renderer.
    int getTriangles() const { return triangles_; }

private:
    Backend* backend_;
    DisplayList* list_;
    int drawCalls_ = 0;
    int triangles_ = 0;
};

}  // namespace engine
