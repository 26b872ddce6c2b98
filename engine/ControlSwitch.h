#pragma once

#include <functional>

#include "engine/TouchNode.h"

namespace engine {

class ClippingNode;
class Sprite;

/// An on/off switch. The mask picture is its background and its size; over it, clipped to
/// it, slides a strip of the on part (left of the thumb, with the on label), the thumb and the
/// off part (right of it, with the off label). On puts the thumb at the right end, off at the
/// left. A tap toggles the value; a drag moves the thumb and the value follows the side it is
/// released on. Either way the value-changed callback runs when the value changed. Setting the
/// value from code calls nothing. A disabled switch ignores touches and is drawn at half
/// opacity. Anchored at its centre.
class ControlSwitch : public TouchNode {
public:
    using Callback = std::function<void(ControlSwitch*)>;

    /// Distance a touch must travel before it drags the thumb instead of tapping.
    static constexpr float kDragThreshold = 5;

    /// A switch of the given parts (retained; the labels may be nullptr), off, autoreleased;
    /// nullptr when a picture is missing.
    static ControlSwitch* create(Sprite* mask, Sprite* onPart, Sprite* offPart, Sprite* thumb, Node* onLabel,
                                 Node* offLabel);

    /// Sets up the switch; answers false when a picture is missing.
    bool initWithParts(Sprite* mask, Sprite* onPart, Sprite* offPart, Sprite* thumb, Node* onLabel,
                       Node* offLabel);

    /// Sets the value and moves the thumb to its end; the callback is not called.
    void setOn(bool on);
    bool isOn() const { return on_; }
    /// Enables or disables touches (a disabled switch is drawn at half opacity).
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    /// Called after a touch changed the value.
    void setValueChangedCallback(const Callback& callback) { onValueChanged_ = callback; }
    /// Where the thumb's centre is, along the switch.
    float getThumbPositionX() const { return thumbX_; }

protected:
    ControlSwitch() = default;

private:
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled() override;
    float thumbEnd(bool on) const;
    void placeStrip(float thumbX);

    Sprite* onPart_ = nullptr;
    Sprite* offPart_ = nullptr;
    Sprite* thumb_ = nullptr;
    Node* onLabel_ = nullptr;
    Node* offLabel_ = nullptr;
    Callback onValueChanged_;
    bool on_ = false;
    bool enabled_ = true;
    bool tracking_ = false;
    bool dragging_ = false;
    float thumbX_ = 0;
    float touchStartX_ = 0;
    float thumbAtStart_ = 0;
};

}  // namespace engine
