// The action bar's buttons, raise presets, automatic toggles and raise slider. Every decision
// goes to the controller, which sends the request and shows it on the local seat.
#include <algorithm>
#include <string>

#include "controller/GameController.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "model/Player.h"
#include "model/Room.h"
#include "view/actionbar/OperaterCMDLayer.h"
#include "view/table/NumberLabel.h"

namespace {

// A drag of this many design units up covers the whole raise range.
constexpr float SLIDER_DRAG_RANGE = 200.0f;
// A release this close to the top of the track raises by the maximum.
constexpr float SLIDER_TOP = 0.9998f;

}  // namespace

// The controller is told first and the bar is cleared last; with no controller nothing is sent,
// but the bar still clears.
void OperaterCMDLayer::foldCallback() {
    if (GameController* game = controller()) game->foldCallback();
    clear();
}

void OperaterCMDLayer::checkCallback() {
    if (GameController* game = controller()) game->checkCallback();
    clear();
}

void OperaterCMDLayer::callCallback() {
    // The call amount is read from the action record before clear() runs.
    if (GameController* game = controller()) game->callCallback(actionRecord_.action.callAmount);
    clear();
}

void OperaterCMDLayer::allInCallback() {
    GameController* game = controller();
    // All-in is a raise by the whole stack. An empty stack, or no controller, gives 0, which
    // raiseCallback() does not send.
    raiseCallback(game ? game->getPlayer()->chips : 0);
}

// The amounts are sent as computed: the server checks them against the player's chips and the
// raise limits.
void OperaterCMDLayer::blindRaiseTwiceCallback() {
    raiseCallback(controller() ? 2 * controller()->getRoom()->bigBlind : 0);
}

void OperaterCMDLayer::blindRaiseTrippleCallback() {
    raiseCallback(controller() ? 3 * controller()->getRoom()->bigBlind : 0);
}

void OperaterCMDLayer::blindRaiseFourthCallback() {
    raiseCallback(controller() ? 4 * controller()->getRoom()->bigBlind : 0);
}

void OperaterCMDLayer::potRaiseOnceCallback() {
    // Half the pot, rounded down: a pot of 75 raises by 37, and a pot of 1 gives 0, so nothing is
    // sent.
    raiseCallback(actionRecord_.pot.total >> 1);
}

void OperaterCMDLayer::potRaiseTwiceCallback() {
    // Two thirds of the pot, rounded down. Doubling before dividing loses less: a pot of 50 gives
    // 100 / 3 = 33, while dividing first would give 32.
    raiseCallback(uint32_t(2 * actionRecord_.pot.total) / 3);
}

void OperaterCMDLayer::potRaiseTrippleCallback() {
    raiseCallback(actionRecord_.pot.total);
}

// Common end of the presets, the all-in button and the slider. An amount of 0 means no raise:
// nothing is sent, yet the bar is still cleared.
void OperaterCMDLayer::raiseCallback(unsigned long amount) {
    GameController* game = controller();
    if (amount != 0 && game)
        game->raiseCallback(game->getPlayer()->seat, amount, actionRecord_.action.callAmount);
    clear();
}

void OperaterCMDLayer::foldAutoCallback() {
    tapToggle(TOGGLE_FOLD);
}

void OperaterCMDLayer::checkAutoCallback() {
    tapToggle(TOGGLE_CHECK);
}

void OperaterCMDLayer::callAutoCallback() {
    tapToggle(TOGGLE_CALL);
}

// Flips one toggle. When it becomes armed, the others are disarmed and reported first, so the
// controller hears of the new one only after the old one is off. Disarming reports the tapped
// toggle alone.
void OperaterCMDLayer::tapToggle(Toggle toggle) {
    armed_[toggle] = !armed_[toggle];
    if (armed_[toggle]) {
        // At most one toggle is armed.
        for (int other = 0; other < TOGGLE_COUNT; ++other) {
            if (other == toggle) continue;
            armed_[other] = false;
            tellToggle(static_cast<Toggle>(other));
            setToggleLook(static_cast<Toggle>(other), false);
        }
    }
    setToggleLook(toggle, armed_[toggle]);
    tellToggle(toggle);
}

// Reports the current value in armed_, so that entry must be updated before this call.
void OperaterCMDLayer::tellToggle(Toggle toggle) {
    GameController* game = controller();
    if (!game) return;
    switch (toggle) {
        case TOGGLE_FOLD:
            game->foldAutoCallback(armed_[toggle]);
            break;
        case TOGGLE_CHECK:
            game->checkAutoCallback(armed_[toggle]);
            break;
        case TOGGLE_CALL:
            game->callAutoCallback(armed_[toggle]);
            break;
        default:
            break;
    }
}

// Accepts the touch whenever the raise button is visible, even outside its box; dragging_ then
// tells the later handlers whether the touch opened the slider.
bool OperaterCMDLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!raiseButton_ || !raiseButton_->isVisible()) {
        dragging_ = false;
        return false;
    }
    // While a drag is running, another touch does not replace its starting point.
    if (!dragging_) {
        touchStart_ = convertTouchToNodeSpace(touch);
        if (raiseButton_->getBoundingBox().containsPoint(touchStart_)) {
            dragging_ = true;
            showSlider();
        }
    }
    return true;
}

void OperaterCMDLayer::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (!dragging_) return;
    const float rise = convertTouchToNodeSpace(touch).y - touchStart_.y;
    // The fraction depends on the distance from where the finger went down, not on the thumb: 50
    // units up gives 0.25, and moving below the start stays at 0.
    sliderFraction_ = std::clamp(rise, 0.0f, SLIDER_DRAG_RANGE) / SLIDER_DRAG_RANGE;
    const float trackHeight = sliderTrack_->getContentSize().height;
    sliderThumb_->setPositionY(sliderTrack_->getPositionY() - trackHeight / 2 +
                               sliderFraction_ * trackHeight);
    sliderAmountLabel_->setString(std::to_string(sliderAmount(sliderFraction_)));
}

void OperaterCMDLayer::onTouchEnded(engine::Touch*, engine::Event*) {
    const uint32_t amount =
        sliderFraction_ > SLIDER_TOP ? actionRecord_.action.maxRaise : sliderAmount(sliderFraction_);
    // An amount of 0 closes the slider without calling raiseCallback(), so the bar is not cleared
    // and the player can still choose.
    if (dragging_ && amount != 0) raiseCallback(amount);
    closeSlider();
}

void OperaterCMDLayer::onTouchCancelled(engine::Touch*, engine::Event*) {
    closeSlider();
}

void OperaterCMDLayer::showSlider() {
    sliderFraction_ = 0;
    sliderThumb_->setPositionY(sliderTrack_->getPositionY() - sliderTrack_->getContentSize().height / 2);
    for (engine::Node* part : {sliderTrack_, sliderThumb_, sliderChipFrame_, sliderMask_})
        part->setVisible(true);
    sliderAmountLabel_->setString("0");
}

void OperaterCMDLayer::closeSlider() {
    dragging_ = false;
    for (engine::Node* part : {sliderTrack_, sliderThumb_, sliderChipFrame_, sliderMask_}) {
        if (part) part->setVisible(false);
    }
    touchStart_ = engine::Vec2::ZERO;
}

uint32_t OperaterCMDLayer::sliderAmount(float fraction) const {
    const uint32_t min = actionRecord_.action.minRaise;
    const uint32_t max = actionRecord_.action.maxRaise;
    const uint32_t range = max - min;
    const auto step = static_cast<uint32_t>(static_cast<double>(range) * fraction);
    if (step != 0) return step + min;
    // With no range every position raises by the one amount offered.
    return range == 0 ? max : 0;
}
