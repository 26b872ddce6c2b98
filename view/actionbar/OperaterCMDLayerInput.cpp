// The action bar's buttons, raise presets, automatic toggles and raise slider. Every decision
// goes to the controller, which sends the request and shows it on the local seat.
#include <algorithm>
#include <initializer_list>
#include <string>

#include "controller/TableCommands.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "model/Hand.h"
#include "model/Player.h"
#include "model/Room.h"
#include "net/CPMessage.h"
#include "view/actionbar/OperaterCMDLayer.h"
#include "view/table/NumberLabel.h"

namespace {

// A drag of this many design units up covers the whole raise range.
constexpr float SLIDER_DRAG_RANGE = 200.0f;
// A release this close to the top of the track raises by the maximum.
constexpr float SLIDER_TOP = 0.9998f;
// A screen reader's swipe moves the thumb by one of this many parts of the track.
constexpr float SLIDER_STEPS = 10.0f;

}  // namespace

void OperaterCMDLayer::foldCallback() {
    if (TableCommands* game = controller()) game->foldCallback();
    clear();
}

void OperaterCMDLayer::checkCallback() {
    if (TableCommands* game = controller()) game->checkCallback();
    clear();
}

void OperaterCMDLayer::callCallback() {
    if (TableCommands* game = controller()) game->callCallback(turn_.callAmount);
    clear();
}

void OperaterCMDLayer::allInCallback() {
    TableCommands* game = controller();
    raiseCallback(game ? game->localPlayer().chips : 0);
}

// The amounts are sent as computed: the server checks them against the player's chips and the
// raise limits.
void OperaterCMDLayer::blindRaiseTwiceCallback() {
    raiseCallback(controller() ? 2 * controller()->room().bigBlind : 0);
}

void OperaterCMDLayer::blindRaiseTrippleCallback() {
    raiseCallback(controller() ? 3 * controller()->room().bigBlind : 0);
}

void OperaterCMDLayer::blindRaiseFourthCallback() {
    raiseCallback(controller() ? 4 * controller()->room().bigBlind : 0);
}

void OperaterCMDLayer::potRaiseOnceCallback() {
    raiseCallback(pot_.total >> 1);
}

void OperaterCMDLayer::potRaiseTwiceCallback() {
    raiseCallback(uint32_t(2 * pot_.total) / 3);
}

void OperaterCMDLayer::potRaiseTrippleCallback() {
    raiseCallback(pot_.total);
}

void OperaterCMDLayer::raiseCallback(unsigned long amount) {
    TableCommands* game = controller();
    if (amount != 0 && game) game->raiseCallback(amount, turn_.callAmount);
    clear();
}

void OperaterCMDLayer::foldAutoCallback() {
    tapToggle(AutoBox::FOLD);
}

void OperaterCMDLayer::checkAutoCallback() {
    tapToggle(AutoBox::CHECK);
}

void OperaterCMDLayer::callAutoCallback() {
    tapToggle(AutoBox::CALL);
}

void OperaterCMDLayer::tapToggle(AutoBox box) {
    TableCommands* game = controller();
    if (!game) return;
    const bool arm = !game->getHand().isArmed(box);
    const auto tell = [game](AutoBox which, bool on) {
        if (which == AutoBox::FOLD) game->foldAutoCallback(on);
        if (which == AutoBox::CHECK) game->checkAutoCallback(on);
        if (which == AutoBox::CALL) game->callAutoCallback(on);
    };
    // At most one toggle is armed.
    if (arm) {
        for (AutoBox other : {AutoBox::FOLD, AutoBox::CHECK, AutoBox::CALL})
            if (other != box) tell(other, false);
    }
    tell(box, arm);
    showArmedLooks();
}

bool OperaterCMDLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!raiseButton_ || !raiseButton_->isVisible()) {
        dragging_ = false;
        return false;
    }
    if (!dragging_) {
        touchStart_ = convertTouchToNodeSpace(touch);
        if (raiseButton_->getBoundingBox().containsPoint(touchStart_)) {
            dragging_ = true;
            // A held slider goes on from where its thumb stands.
            if (!sliderHeld_) showSlider();
            dragFrom_ = sliderFraction_;
            thumbMoved_ = false;
        } else if (sliderHeld_) {
            closeSlider();
        }
    }
    return true;
}

void OperaterCMDLayer::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (!dragging_) return;
    const float rise = convertTouchToNodeSpace(touch).y - touchStart_.y;
    const float fraction = std::clamp(dragFrom_ + rise / SLIDER_DRAG_RANGE, 0.0f, 1.0f);
    thumbMoved_ = thumbMoved_ || fraction != dragFrom_;
    showSliderAt(fraction, sliderAmount(fraction));
}

void OperaterCMDLayer::onTouchEnded(engine::Touch*, engine::Event*) {
    if (!dragging_) return;
    const AmountSteps steps = raiseSteps();
    const bool tapped = !thumbMoved_ && !sliderHeld_;
    // A tap on the raise button of a closed slider holds it open for the step buttons; with only
    // one raise to offer it raises by that one.
    if (tapped && steps.low() != steps.high()) {
        holdSlider();
        return;
    }
    uint32_t amount = tapped ? steps.high() : sliderValue_;
    if (sliderFraction_ > SLIDER_TOP) amount = steps.high();
    if (amount != 0) raiseCallback(amount);
    closeSlider();
}

void OperaterCMDLayer::onTouchCancelled(engine::Touch*, engine::Event*) {
    closeSlider();
}

void OperaterCMDLayer::showSlider() {
    for (engine::Node* part : {sliderTrack_, sliderThumb_, sliderChipFrame_, sliderMask_})
        part->setVisible(true);
    showSliderAt(0, 0);
}

void OperaterCMDLayer::showSliderAt(float fraction, uint32_t amount) {
    sliderFraction_ = fraction;
    sliderValue_ = amount;
    const float trackHeight = sliderTrack_->getContentSize().height;
    sliderThumb_->setPositionY(sliderTrack_->getPositionY() - trackHeight / 2 + fraction * trackHeight);
    sliderAmountLabel_->setString(std::to_string(amount));
    if (!sliderHeld_) return;
    stepDown_->setEnabled(amount > raiseSteps().low());
    stepUp_->setEnabled(amount < raiseSteps().high());
}

void OperaterCMDLayer::holdSlider() {
    dragging_ = false;
    sliderHeld_ = true;
    for (engine::MenuItemImage* step : {stepDown_, stepUp_}) step->setVisible(true);
    showSliderAt(0, raiseSteps().low());
}

void OperaterCMDLayer::stepBy(bool up) {
    if (!sliderHeld_) return;
    const AmountSteps steps = raiseSteps();
    const uint32_t amount = up ? steps.up(sliderValue_) : steps.down(sliderValue_);
    showSliderAt(steps.fractionOf(amount), amount);
}

void OperaterCMDLayer::stepDownCallback() {
    stepBy(false);
}

void OperaterCMDLayer::stepUpCallback() {
    stepBy(true);
}

void OperaterCMDLayer::closeSlider() {
    dragging_ = false;
    sliderHeld_ = false;
    for (engine::Node* part : std::initializer_list<engine::Node*>{
             sliderTrack_, sliderThumb_, sliderChipFrame_, sliderMask_, stepDown_, stepUp_}) {
        if (part) part->setVisible(false);
    }
    for (engine::MenuItemImage* step : {stepDown_, stepUp_})
        if (step) step->setEnabled(false);
    touchStart_ = engine::Vec2::ZERO;
}

AmountSteps OperaterCMDLayer::raiseSteps() const {
    TableCommands* game = controller();
    return AmountSteps(turn_.minRaise, turn_.maxRaise, game ? game->room().bigBlind : 1);
}

uint32_t OperaterCMDLayer::sliderAmount(float fraction) const {
    const AmountSteps steps = raiseSteps();
    // With no range every position raises by the one amount offered.
    if (fraction <= 0 && steps.low() != steps.high()) return 0;
    return steps.at(fraction);
}

uint32_t OperaterCMDLayer::getSliderOffer() const {
    const AmountSteps steps = raiseSteps();
    if (!sliderTrack_ || !sliderTrack_->isVisible()) return steps.low();
    if (sliderFraction_ > SLIDER_TOP) return steps.high();
    return std::max(sliderValue_, steps.low());
}

void OperaterCMDLayer::stepSlider(int steps) {
    if (!sliderTrack_ || !raiseButton_ || !raiseButton_->isVisible()) return;
    if (!sliderHeld_) {
        showSlider();
        holdSlider();
    }
    const float fraction = std::clamp(sliderFraction_ + static_cast<float>(steps) / SLIDER_STEPS, 0.0f, 1.0f);
    showSliderAt(fraction, raiseSteps().at(fraction));
}

void OperaterCMDLayer::raiseBySlider() {
    const uint32_t amount = getSliderOffer();
    closeSlider();
    raiseCallback(amount);
}
