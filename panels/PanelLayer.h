#pragma once

#include <string>

#include "app/BaseLayer.h"
#include "engine/Color3B.h"
#include "engine/Vec2.h"

namespace engine {
class EventListenerTouchOneByOne;
class Label;
}  // namespace engine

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

    /// A one-line label of the panels: `text` in "arial" `fontSize`, in `colour`, at `anchor`.
    /// Autoreleased.
    static engine::Label* textLabel(const std::string& text, float fontSize,
                                    const engine::Color3B& colour = engine::Color3B::WHITE,
                                    const engine::Vec2& anchor = engine::Vec2(0.5f, 0.5f));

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
