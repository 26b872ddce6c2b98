#pragma once

#include "engine/Rect.h"
#include "panels/PanelLayer.h"

/// A strip along the bottom of the screen with the twelve emotion pictures in two rows. A touch
/// ending on a picture sends that emotion for the local player; any touch end closes the strip.
class EmotionLayer : public PanelLayer {
public:
    /// Builds the background and the twelve pictures.
    void constructUI();
    /// Sends the emotion under the touch, if any, then closes the strip.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    /// The emotion (0-11) shown at `point` of the strip, or -1 outside it.
    int emotionAt(const engine::Vec2& point) const;

protected:
    EmotionLayer() = default;
    friend class BaseLayer;

private:
    engine::Rect hitArea_;
};
