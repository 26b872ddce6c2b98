#pragma once

#include "app/BaseLayer.h"

namespace engine {
class EventListenerTouchOneByOne;
}

/// A panel above the table that claims every touch while it is open, so that nothing beneath it
/// reacts. It starts listening once it has entered the scene and stops when it is destroyed;
/// subclasses decide what a touch does in the panel.
class PanelLayer : public BaseLayer {
public:
    /// Removes the touch listener.
    ~PanelLayer() override;

    /// Starts listening to touches (once) after the engine's entrance end.
    void onEnterTransitionDidFinish() override;
    /// Claims every touch.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// A claimed touch moving does nothing unless a subclass says otherwise.
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;

protected:
    /// `hearsCancelled`: whether a cancelled touch reaches onTouchCancelled.
    explicit PanelLayer(bool hearsCancelled = false) : hearsCancelled_(hearsCancelled) {}
    /// Keeps a card the panel only shows from taking touches: its show-marker button would
    /// otherwise keep a touch from the panel.
    static void disableCardButtons(engine::Node* card);

private:
    bool hearsCancelled_;
    engine::EventListenerTouchOneByOne* touchListener_ = nullptr;  // retained
};
