#pragma once

#include <cstdint>

#include "engine/Rect.h"
#include "panels/PanelLayer.h"
#include "view/AmountSteps.h"

class PanelCommands;
class NumberLabel;

namespace engine {
class Label;
class MenuItemImage;
class Scale9Sprite;
class Sprite;
}  // namespace engine

/// The buy-in panel: a slider between the minimum and the maximum buy-in (bounded by the
/// player's wealth) stepping by the big blind, with a button each side of the amount that moves
/// it one step; the blinds, the wealth and the fee of the chosen amount, the seconds a
/// reservation still waits, a confirm and a close button. It sits a reserving player down, or tops up the
/// chips of a seated one (rebuy). It claims and swallows every touch but a second finger during a drag, so
/// nothing beneath it can be touched.
class SeizeSeatLayer : public PanelLayer {
public:
    /// Creates and initialises the panel (autoreleased), or null when initialisation fails. The
    /// caller sets the limits and the rebuy flag, then calls constructUI, then sets the seat.
    static SeizeSeatLayer* createWithDelegate(BaseController* controller);

    /// Builds the frame, texts, buttons and slider from the room and the local player; a limit of
    /// 0 becomes the room's.
    void constructUI();
    /// The Sit Down / Rebuy button: buys in with the chosen amount.
    void confirmCallback();
    /// The buttons beside the amount: one step down or up.
    void stepDownCallback();
    void stepUpCallback();
    /// The close button: a reservation is given back and the panel waits for the server's answer;
    /// otherwise the panel closes at once.
    void closeCallback();

    /// The buy-in limits; 0 stands for the room's value. Set before constructUI.
    void setMinBuyIn(uint32_t amount) { minBuyIn_ = amount; }
    void setMaxBuyIn(uint32_t amount) { maxBuyIn_ = amount; }
    uint32_t getMinBuyIn() const { return minBuyIn_; }
    uint32_t getMaxBuyIn() const { return maxBuyIn_; }
    /// True for a top-up of a seated player, false for a sit-down. Set before constructUI.
    void setRebuy(bool rebuy) { rebuy_ = rebuy; }
    bool isRebuy() const { return rebuy_; }
    /// The seat being reserved or occupied.
    void setSeatId(int8_t seat) { seatId_ = seat; }
    int8_t getSeatId() const { return seatId_; }
    /// The amount chosen: the low end of the slider until it is moved.
    uint32_t getChosenAmount() const { return chosenAmount_; }
    /// Seconds the reservation waits for the buy-in (0: no countdown). Set before constructUI.
    void setReserveSeconds(uint32_t seconds) { reserveSeconds_ = seconds; }
    /// True once the close button has given the reservation back.
    bool hasAskedToCancel() const { return cancelAsked_; }
    /// The countdown of the reservation, or null without one.
    engine::Label* getCountdownLabel() const { return countdownLabel_; }
    /// The step buttons, null before constructUI.
    engine::MenuItemImage* getStepDownButton() const { return stepDown_; }
    engine::MenuItemImage* getStepUpButton() const { return stepUp_; }

    /// The fee the host's fee levels (or, without levels, the room's percentage) charge for
    /// `amount`, truncated to whole chips.
    uint32_t feeFor(uint32_t amount) const;

    /// Starts a drag on the thumb; claims every touch except a second finger during a drag.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// A drag moves the thumb and updates the amount and the fee.
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    /// Like a move, then the drag ends.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    /// The drag ends; the last amount stays.
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    /// The back and menu keys do nothing here.
    void onBackKeyAction() override {}
    void onMenuKeyAction() override {}

protected:
    SeizeSeatLayer() : PanelLayer(true) {}
    friend class BaseLayer;

private:
    /// The slider's top: the largest amount the server can take, at most the maximum (for a top-up
    /// at most the room left under it) and paid with its fee out of the wealth.
    uint32_t topAmount() const;
    /// The amounts the slider offers: from the minimum (for a top-up the smaller of the minimum
    /// and the top, so that a short room can still be filled) to the top, by the big blind.
    AmountSteps steps() const;
    /// Shows the chosen amount, its fee, and which step buttons can still move it.
    void showAmount();
    /// Moves the chosen amount one step and the thumb with it.
    void stepBy(bool up);
    /// One second of the reservation's countdown.
    void countDown();
    PanelCommands* controller() const;
    /// Moves the thumb to the touch's x (kept on the track) and takes the amount it gives.
    void slideTo(engine::Touch* touch);

    // The area the panel's buttons are laid out on; only its geometry is used.
    engine::Rect referenceRect_;
    engine::Sprite* thumb_ = nullptr;
    NumberLabel* amountLabel_ = nullptr;
    engine::Sprite* wealthIcon_ = nullptr;
    NumberLabel* wealthLabel_ = nullptr;
    engine::Sprite* feeIcon_ = nullptr;
    NumberLabel* feeLabel_ = nullptr;
    engine::Scale9Sprite* frame_ = nullptr;
    engine::Scale9Sprite* track_ = nullptr;
    uint32_t chosenAmount_ = 0;
    bool dragging_ = false;
    int8_t seatId_ = 0;
    uint32_t minBuyIn_ = 0;
    uint32_t maxBuyIn_ = 0;
    bool rebuy_ = false;
    uint32_t reserveSeconds_ = 0;
    bool cancelAsked_ = false;
    engine::Label* countdownLabel_ = nullptr;
    engine::MenuItemImage* stepDown_ = nullptr;
    engine::MenuItemImage* stepUp_ = nullptr;
};
