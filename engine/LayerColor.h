#pragma once

#include "engine/Color4B.h"
#include "engine/Layer.h"

namespace engine {

/// A layer filled with one colour (alpha is the layer's opacity).
class LayerColor : public Layer {
public:
    /// A layer of the visible size filled with `color`, autoreleased.
    static LayerColor* create(const Color4B& color);
    /// A `width` × `height` layer filled with `color`, autoreleased.
    static LayerColor* create(const Color4B& color, float width, float height);
    /// Sets the colour and size.
    bool initWithColor(const Color4B& color, float width, float height);
    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    LayerColor() = default;
};

}  // namespace engine
