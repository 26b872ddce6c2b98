/*
 * Fills a layer's rectangle with one colour. The colour is stored as the node's own colour and
 * opacity, so draw() follows whatever the node displays at that moment, including later changes to
 * either.
 */
#include "engine/LayerColor.h"

#include "engine/Director.h"
#include "engine/Renderer.h"

namespace engine {

LayerColor* LayerColor::create(const Color4B& color) {
    Size size = Director::getInstance()->getVisibleSize();
    return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    LayerColor* layer = new LayerColor();
    layer->initWithColor(color, width, height);
    layer->autorelease();
    return layer;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    // Has to come after Layer::init(), which sets the visible size and would overwrite this one.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& transform) {
    const Size& size = getContentSize();
    Color4B color(getDisplayedColor(), getDisplayedOpacity());
    if (color.a == 0 || size.width <= 0 || size.height <= 0) return;
    Vertex corners[4] = {{transform.apply(Vec2(0, 0)), {0, 1}, color},
                         {transform.apply(Vec2(size.width, 0)), {1, 1}, color},
                         {transform.apply(Vec2(0, size.height)), {0, 0}, color},
                         {transform.apply(Vec2(size.width, size.height)), {1, 0}, color}};
    // Id 0 is what the label classes treat as no texture; the fill colour travels in the corners.
    renderer.drawQuad(0, corners);
}

}  // namespace engine
