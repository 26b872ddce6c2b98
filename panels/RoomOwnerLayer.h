#pragma once

#include "panels/PanelLayer.h"

class BaseController;
class PanelCommands;

namespace engine {
class ControlSwitch;
class Scale9Sprite;
class Sprite;
}  // namespace engine

/// The room owner's control panel: two thumbs on a track of seven stops choose the lower and
/// upper bound of the buy-in multiple (sent when the panel closes), and a switch pauses or
/// resumes the game at once. Touches never reach the table while it is open.
class RoomOwnerLayer : public PanelLayer {
public:
    /// Makes the panel for `controller`, its switch on when `paused`, autoreleased; null when the
    /// base layer fails.
    static RoomOwnerLayer* create(BaseController* controller, bool paused);

    /// Clears the thumb flags and the chosen bounds.
    bool initWithDelegate(BaseController* delegate) override;
    /// Builds the frame, the close button, the texts, the track with its thumbs and the switch.
    void constructUI();

    /// The switch changed: pauses the game when it is on, resumes it when off.
    void switchCallback(engine::ControlSwitch* sender);
    /// Sends the chosen bounds when the owner's buy-in control is active and one was chosen, then
    /// closes the panel.
    void closeCallback();
    /// Re-fits the range bar between the two thumbs.
    void modifyTrackLength(float elapsed);

    /// Picks the thumb under the touch (the right one where both are); claims every touch.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// Drags the picked thumb along the track.
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    /// Snaps the dragged thumb to the nearest stop and takes that stop's value.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    /// The chosen bounds; 0 is a bound not moved in this panel.
    double getChosenMin() const { return chosenMin_; }
    double getChosenMax() const { return chosenMax_; }
    /// Pieces the tests look at.
    engine::Scale9Sprite* getFrame() const { return frame_; }
    engine::Scale9Sprite* getRangeBar() const { return rangeBar_; }
    engine::Sprite* getLeftThumb() const { return leftThumb_; }
    engine::Sprite* getRightThumb() const { return rightThumb_; }
    engine::ControlSwitch* getSwitch() const { return switch_; }

protected:
    RoomOwnerLayer() = default;
    friend class BaseLayer;

private:
    PanelCommands* controller() const;
    bool bringInControlActive() const;
    float stopX(int stop) const;
    void fitRangeBar();

    bool paused_ = false;
    bool leftActive_ = false;
    bool rightActive_ = false;
    engine::Scale9Sprite* frame_ = nullptr;
    engine::Scale9Sprite* rangeBar_ = nullptr;
    engine::Sprite* leftThumb_ = nullptr;
    engine::Sprite* rightThumb_ = nullptr;
    engine::ControlSwitch* switch_ = nullptr;
    double chosenMin_ = 0;
    double chosenMax_ = 0;
};
