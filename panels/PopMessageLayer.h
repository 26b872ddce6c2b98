#pragma once

#include <string>

#include "app/BaseLayer.h"

namespace engine {
class EventListenerTouchOneByOne;
class LayerColor;
class Scale9Sprite;
}  // namespace engine

/// A short notice in a small frame that pops in, stays a given number of seconds and pops out.
/// A modal one dims the screen and swallows every touch; otherwise touches pass through. Every
/// notice lives in the running scene under tag 20.
class PopMessageLayer : public BaseLayer {
public:
    /// Makes a notice and adds it to the running scene at `zOrder`; nothing when it cannot be
    /// made or no scene runs. `seconds` below 1 count as 1.
    static void showPopLayer(std::string text, int zOrder, bool autoDisappear, float seconds, bool modal);

    /// Stores the flags and the text, registers the touch listener and builds the notice; false
    /// when the base layer fails. `zOrder` is the caller's business.
    bool initWith(std::string text, int zOrder, bool autoDisappear, float seconds, bool modal);
    /// Builds the dim background (modal only), the frame popping in and the text.
    void constructUI();
    /// Shrinks and fades the frame out in 0.1 s, then removes the notice.
    void removeDialogLayerWithAnim();
    /// Removes the notice from its parent with clean-up.
    void removeLayer();
    /// The delay ran out: closes with the animation.
    void onAutoDisappear(float elapsed);

    /// Claims (and so swallows) the touch exactly when modal.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// A claimed touch moving or ending does nothing.
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    /// The text shown.
    const std::string& getText() const { return text_; }
    /// The delay of the auto-disappearance in seconds (at least 1).
    float getAutoDisappearSeconds() const { return seconds_; }
    /// The frame, or null before constructUI.
    engine::Scale9Sprite* getFrame() const { return frame_; }

protected:
    PopMessageLayer() = default;

private:
    engine::LayerColor* background_ = nullptr;
    engine::Scale9Sprite* frame_ = nullptr;
    bool modal_ = false;
    bool autoDisappear_ = false;
    float seconds_ = 1;
    std::string text_;
    engine::EventListenerTouchOneByOne* touchListener_ = nullptr;
};
