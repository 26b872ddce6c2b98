/*
 * Counts each valid draw and sends it to the display list if there is one, otherwise to the
 * backend; clips take the same route, so a push and its pop reach the same receiver.
 */
#include "engine/Renderer.h"

#include "engine/DisplayList.h"

namespace engine {

void Renderer::drawTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                             const uint16_t* indices, int indexCount) {
    // Rejected input is dropped before the counters change.
    if (!vertices || vertexCount <= 0 || !indices || indexCount < 3) return;
    ++drawCalls_;
    triangles_ += indexCount / 3;
    if (list_) {
        list_->addTriangles(texture, vertices, vertexCount, indices, indexCount);
    } else if (backend_) {
        backend_->drawTriangles(texture, vertices, vertexCount, indices, indexCount);
    }
}

void Renderer::drawQuad(TextureId texture, const Vertex corners[4]) {
    // The two triangles share the diagonal from corner 1 to corner 2 and wind the same way.
    static const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
    drawTriangles(texture, corners, 4, indices, 6);
}

void Renderer::pushClipPolygon(const Vec2* points, int count) {
    if (list_) {
        list_->pushClip(points, count);
    } else if (backend_) {
        backend_->pushClipPolygon(points, count);
    }
}

void Renderer::popClip() {
    if (list_) {
        list_->popClip();
    } else if (backend_) {
        backend_->popClip();
    }
}

}  // namespace engine
