/*
 * Draws a node's children through the polygons of a stencil that is held beside the child list, so
 * enter, exit and cleanup are passed on to it by hand. On each visit the stencil's outlines are
 * taken to world coordinates and the children are drawn again under one pushed clip per polygon.
 */
#include "engine/ClippingNode.h"

#include "engine/DrawNode.h"
#include "engine/Renderer.h"

namespace engine {

ClippingNode* ClippingNode::create() {
    return create(nullptr);
}

ClippingNode* ClippingNode::create(DrawNode* stencil) {
    auto* node = new ClippingNode();
    node->init();
    node->setStencil(stencil);
    node->autorelease();
    return node;
}

ClippingNode::~ClippingNode() {
    if (stencil_) stencil_->release();
}

void ClippingNode::setStencil(DrawNode* stencil) {
    if (stencil == stencil_) return;
    // The old stencil must exit before the swap, which drops this node's reference and may destroy
    // it.
    if (stencil_ && isRunning()) stencil_->onExit();
    assignRetained(stencil_, stencil);
    if (stencil_ && isRunning()) stencil_->onEnter();
    markDirty();
}

std::vector<std::vector<Vec2>> ClippingNode::getClipPolygons(const AffineTransform& transform) const {
    std::vector<std::vector<Vec2>> result;
    if (!stencil_) return result;
    // Points pass through the stencil's own transform first: with shifts of (10, 0) for the
    // stencil and (100, 0) for `transform`, (1, 2) becomes (111, 2).
    const AffineTransform toWorld = transform * stencil_->getNodeToParentTransform();
    for (const std::vector<Vec2>& polygon : stencil_->getPolygons()) {
        std::vector<Vec2>& out = result.emplace_back(polygon.size());
        for (size_t i = 0; i < polygon.size(); ++i) out[i] = toWorld.apply(polygon[i]);
    }
    return result;
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onExit() {
    if (stencil_) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil_) stencil_->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!isVisible()) return;
    const AffineTransform transform = parentTransform * getNodeToParentTransform();
    if (!stencil_) {
        visitChildren(renderer, transform);
        return;
    }
    // The children are drawn once per polygon either way; only a backend that clips needs the
    // polygons themselves, which cost more than the drawing when there are no pixels.
    const bool clips = renderer.usesClipPolygons();
    const std::vector<std::vector<Vec2>> polygons =
        clips ? getClipPolygons(transform) : std::vector<std::vector<Vec2>>{};
    // Counts the stencil's polygons because `polygons` stays empty when the backend does not clip.
    // Three polygons draw the children three times, none draws nothing.
    for (size_t i = 0; i < stencil_->getPolygons().size(); ++i) {
        if (clips) renderer.pushClipPolygon(polygons[i].data(), static_cast<int>(polygons[i].size()));
        visitChildren(renderer, transform);
        if (clips) renderer.popClip();
    }
}

}  // namespace engine
