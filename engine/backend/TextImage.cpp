#include "engine/backend/TextImage.h"

#include "engine/backend/TextRenderer.h"

namespace engine {

bool renderTextImage(const TextRequest& request, Image& out, Size& outSize) {
    const TextRenderer::Layout layout = TextRenderer::shared().layout(request);
    outSize = Size(static_cast<float>(layout.width), static_cast<float>(layout.height));
    out = TextRenderer::shared().render(layout);
    if (!out.valid()) return false;
    // The glyphs come white; the colour goes into the pixels, the vertex colours tint on top.
    for (size_t i = 0; i + 3 < out.rgba.size(); i += 4) {
        out.rgba[i] = request.color.r;
        out.rgba[i + 1] = request.color.g;
        out.rgba[i + 2] = request.color.b;
    }
    return true;
}

}  // namespace engine
