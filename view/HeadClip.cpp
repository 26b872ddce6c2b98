/*
 * Shows a head picture through a round hole: a filled polygon serves as the stencil of a clipping
 * node, and the picture sits centred inside it.
 */
#include "view/HeadClip.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/ClippingNode.h"
#include "engine/DrawNode.h"
#include "engine/Sprite.h"

engine::ClippingNode* HeadClip::create(engine::Node* content, const engine::Size& size) {
    const float radius = size.width / 2;
    std::vector<engine::Vec2> circle(360);
    // One point a degree, laid around the origin, which is why the stencil is then moved to the
    // middle of the cell.
    for (size_t i = 0; i < circle.size(); ++i) {
        const double angle = static_cast<double>(i) * std::numbers::pi / 180;
        circle[i] = engine::Vec2(static_cast<float>(std::cos(angle)) * radius,
                                 static_cast<float>(std::sin(angle)) * radius);
    }
    // Only the stencil's shape counts; its colour is never drawn.
    const engine::Color4B green(0, 255, 0, 255);
    engine::DrawNode* stencil = engine::DrawNode::create();
    stencil->drawPolygon(circle.data(), static_cast<int>(circle.size()), green, 1, green);
    stencil->setPosition(engine::Vec2(size.width / 2, size.height / 2));

    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    clip->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    clip->setContentSize(size);
    if (content) {
        content->setPosition(engine::Vec2(size.width / 2, size.height / 2));
        clip->addChild(content);
    }
    return clip;
}

engine::Node* HeadClip::picture(const std::string& path, const engine::Size& size) {
    engine::Sprite* sprite = engine::Sprite::create(path);
    const engine::Size own = sprite->getContentSize();
    // A picture without width or height keeps its scale, as the division would be by zero.
    if (own.width > 0 && own.height > 0) sprite->setScale(size.width / own.width, size.height / own.height);
    return sprite;
}

void HeadClip::remove(engine::ClippingNode* clip) {
    if (!clip) return;
    // The stencil is cleared first because leaving the parent may drop the last reference to the
    // clip, after which it must not be touched.
    clip->getStencil()->clear();
    clip->removeFromParent();
}
