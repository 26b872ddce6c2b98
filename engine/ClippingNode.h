#pragma once

#include <vector>

#include "engine/Node.h"

namespace engine {

class DrawNode;

/// A node whose children are drawn only inside the filled polygons of a stencil draw node.
/// The stencil is placed in the clipping node's coordinates and is not drawn itself. Without a
/// stencil the children are drawn unclipped; with an empty stencil nothing of them shows.
class ClippingNode : public Node {
public:
    /// A clipping node without a stencil, autoreleased.
    static ClippingNode* create();
    /// A clipping node clipping to `stencil` (retained), autoreleased.
    static ClippingNode* create(DrawNode* stencil);
    ~ClippingNode() override;

    /// Clips to `stencil` (retained; nullptr for none), releasing the previous one.
    void setStencil(DrawNode* stencil);
    DrawNode* getStencil() const { return stencil_; }

    /// The stencil's polygons in world coordinates when this node's own space maps to the world
    /// by `transform`: the clip regions its children are drawn in.
    std::vector<std::vector<Vec2>> getClipPolygons(const AffineTransform& transform) const;

    /// The stencil enters, leaves and is cleaned up with the clipping node.
    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    /// Draws the children once inside each stencil polygon (they should not overlap).
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

protected:
    ClippingNode() = default;

private:
    DrawNode* stencil_ = nullptr;
};

}  // namespace engine
