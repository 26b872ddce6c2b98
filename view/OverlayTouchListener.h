#pragma once

namespace engine {
class EventListenerTouchOneByOne;
class Layer;
}  // namespace engine

/// The touch listener of the overlays (dialog, pop message, loading overlay) and panels: one-by-one,
/// at the layer's scene-graph priority, routing began, moved and ended (and, when asked, cancelled)
/// to the layer's own hooks.
class OverlayTouchListener {
public:
    /// Registers a listener for `layer` that swallows claimed touches when the layer's swallow
    /// flag is set; the dispatcher keeps it until the layer is cleaned up. Null for a null layer.
    /// `withCancelled` routes cancelled touches too.
    static engine::EventListenerTouchOneByOne* registerFor(engine::Layer* layer, bool withCancelled = false);
};
