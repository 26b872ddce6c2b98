/*
 * Lets a player choose an amount of chips on a slider or with step buttons, and sends it as a
 * sit-down or a top-up. constructUI builds the controls and must run after the limits, the rebuy
 * flag and the reserve seconds are set. Both ways of choosing take the permitted range from steps,
 * store the result in chosenAmount_ and end in showAmount, which refreshes the fee, the amount and
 * the buttons. The range is worked out anew at each use, with topAmount lowering its upper end
 * until the wealth covers the amount and its fee. confirmCallback finally picks the request from
 * the local player's status.
 */
#include "panels/SeizeSeatLayer.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/BaseController.h"
#include "bridge/HostBridge.h"
#include "controller/PanelCommands.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "lang/LanguageManager.h"
#include "model/Player.h"
#include "model/Room.h"
#include "model/TableConfig.h"
#include "view/StepButton.h"
#include "view/table/NumberLabel.h"

namespace {

// The thumb's x and the chosen amount are converted into each other over this width, so the
// track's drawn size and the calculations must share it.
constexpr float TRACK_WIDTH = 283;
constexpr float TRACK_HEIGHT = 22;
constexpr float GAP = 10;
// A thumb released this close to an end counts as the end itself.
constexpr float END_SNAP = 0.0003f;
// The step buttons' centres stand this far left and right of the amount's.
constexpr float STEP_OFFSET = 115;
// Light enough on the panel's dark blue to read (above 4.5:1).
const engine::Color3B CAPTION_COLOR(140, 170, 180);
// Names the repeating timer; countDown stops it with the same key.
const char* const COUNTDOWN_KEY = "reserveCountdown";

// Tags under which constructUI adds the three number labels to the panel.
enum NumberTag : int { AMOUNT_TAG = 100, WEALTH_TAG = 101, FEE_TAG = 102 };

NumberLabel* chipsLabel(uint32_t amount, const char* picture) {
    NumberLabel* label = NumberLabel::createDigits(std::to_string(amount), picture);
    // placeRightOf measures half widths from a node's centre, so the labels need a centred anchor.
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return label;
}

// `value` cut toward zero to whole chips, then kept at most hi and at least lo. Negative, NaN and
// too large values end at a bound instead of in an undefined conversion.
uint32_t wholeChips(float value, uint32_t lo, uint32_t hi) {
    // Stays 0 for negative values, for fractions below 1 and for NaN, which fails both
    // comparisons.
    uint32_t whole = 0;
    // The limit is 2^32 because a float cannot hold UINT32_MAX exactly; the floats below it fit
    // into 32 bits.
    if (value >= 4294967296.0f)
        whole = UINT32_MAX;
    else if (value >= 1)
        whole = static_cast<uint32_t>(value);
    return std::max(std::min(whole, hi), lo);
}

// Places `node` to the right of `left` with the panel's gap, on the same line.
void placeRightOf(engine::Node* node, const engine::Node* left) {
    node->setPosition(
        left->getPositionX() + left->getContentSize().width / 2 + GAP + node->getContentSize().width / 2,
        left->getPositionY());
}

}  // namespace

// Only initialises the panel. Until constructUI runs, track_ and thumb_ are null, which the touch
// and step methods check for.
SeizeSeatLayer* SeizeSeatLayer::createWithDelegate(BaseController* controller) {
    auto* layer = new SeizeSeatLayer();
    if (!layer->initWithDelegate(controller)) {
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

PanelCommands* SeizeSeatLayer::controller() const {
    return delegateAs<PanelCommands>();
}

// The rate is a fraction of the amount: at a rate of 0.05, 1050 chips give 52.5 and the fee is 52.
// Without a controller the room's percentage counts as 0.
uint32_t SeizeSeatLayer::feeFor(uint32_t amount) const {
    PanelCommands* game = controller();
    const uint32_t roomPercent = game ? game->room().feePercent : 0;
    const float rate = TableConfig::rateFor(HostBridge::getFeeLevel(), amount, roomPercent);
    return wholeChips(static_cast<float>(amount) * rate, 0, UINT32_MAX);
}

AmountSteps SeizeSeatLayer::steps() const {
    PanelCommands* game = controller();
    const uint32_t top = topAmount();
    // A top-up with a minimum of 200 but room for only 150 gets a low end of 150. A sit-down keeps
    // its minimum even when the top lies below it.
    const uint32_t low = rebuy_ ? std::min(minBuyIn_, top) : minBuyIn_;
    return AmountSteps(low, top, game ? game->room().bigBlind : 1);
}

uint32_t SeizeSeatLayer::topAmount() const {
    PanelCommands* game = controller();
    if (!game) return maxBuyIn_;
    const Player* local = &game->localPlayer();
    // A top-up fills the stack up to the maximum.
    const uint32_t top = rebuy_ ? std::min(maxBuyIn_, game->topUpRoom()) : maxBuyIn_;
    // The wealth pays the amount and its fee: the largest such amount, found by halving.
    const uint32_t wealth = local->wealth;
    // Added in 64 bits, so a large amount plus its fee cannot wrap around and seem affordable.
    auto pays = [&](uint32_t amount) { return uint64_t(amount) + feeFor(amount) <= wealth; };
    // No amount above the wealth can be paid, so the search starts no higher. If this amount is
    // payable with its fee, no search is needed; that includes 0, so below this point high is at
    // least 1.
    uint32_t high = std::min(top, wealth);
    if (pays(high)) return high;
    uint32_t low = 0;
    // Throughout the loop low is payable and high is not, and it ends when they are neighbours.
    // This relies on amount plus fee not falling as the amount grows. With a wealth of 1000, a
    // higher maximum and a rate of 0.05, the result is 953: its fee is 47, which makes exactly
    // 1000, while 954 would need 1001.
    while (high - low > 1) {
        const uint32_t middle = low + (high - low) / 2;
        (pays(middle) ? low : high) = middle;
    }
    return low;
}

void SeizeSeatLayer::constructUI() {
    PanelCommands* game = controller();
    // Without a controller nothing is built, and the panel's pointers stay null.
    if (!game) return;
    const Room* room = &game->room();
    const uint32_t wealth = game->localPlayer().wealth;
    // The limits must be filled in before steps is first called further down, since it reads both.
    if (minBuyIn_ == 0) minBuyIn_ = room->minBuyIn;
    if (maxBuyIn_ == 0) maxBuyIn_ = room->maxBuyIn;

    const float w = getContentSize().width;
    const float h = getContentSize().height;
    // The frame below reaches 20 beyond this rectangle on each side, so the close button, centred
    // on its top right corner, lies just inside the frame's corner.
    referenceRect_ = engine::Rect(50, h / 4, w - 100, h / 2);

    frame_ = engine::Scale9Sprite::createWithSpriteFrameName("game_popFrame_bg.png");
    frame_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    frame_->setContentSize(engine::Size(w - 60, h / 2 + 40));
    frame_->setPosition(w / 2, h / 2);
    addChild(frame_);

    engine::Label* title = textLabel(room->roomName, 36);
    const float titleHeight = title->getContentSize().height;
    title->setPosition(w / 2, referenceRect_.getMaxY() - titleHeight / 2 - 60);
    addChild(title);

    engine::MenuItemImage* close = engine::MenuItemImage::create(
        "game_close_normal.png", "game_close_press.png", [this](engine::MenuItem*) { closeCallback(); });
    close->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    close->setPosition(referenceRect_.getMaxX(), referenceRect_.getMaxY());
    const char* confirmNormal = rebuy_ ? "game_rebuy_normal.png" : "game_sitDown_normal.png";
    const char* confirmPressed = rebuy_ ? "game_rebuy_press.png" : "game_sitDown_press.png";
    engine::MenuItemImage* confirm = engine::MenuItemImage::create(
        confirmNormal, confirmPressed, [this](engine::MenuItem*) { confirmCallback(); });
    confirm->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    confirm->setPosition(w / 2, referenceRect_.getMinY() + 100);
    engine::Menu* menu = engine::Menu::createWithItems({close, confirm});
    // With the menu at the origin, its items use the same coordinates as the panel's other
    // children. The step buttons added later depend on this to line up with the amount.
    menu->setPosition(0, 0);
    addChild(menu);

    track_ = engine::Scale9Sprite::createWithSpriteFrameName("game_progress_normal.png");
    track_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    track_->setContentSize(engine::Size(TRACK_WIDTH, TRACK_HEIGHT));
    track_->setPosition(w / 2, h / 2 + 20);
    addChild(track_);

    thumb_ = engine::Sprite::createWithSpriteFrameName("game_sliderThumb_tip.png");
    thumb_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The left end stands for the low end of the range, which chosenAmount_ takes below.
    thumb_->setPosition(track_->getPositionX() - TRACK_WIDTH / 2, track_->getPositionY());
    addChild(thumb_);

    engine::Label* blinds =
        textLabel(std::to_string(room->smallBlind) + "/" + std::to_string(room->bigBlind), 32);
    const float blindsHeight = blinds->getContentSize().height;
    blinds->setPosition(w / 3, title->getPositionY() - titleHeight / 2 - blindsHeight / 2 - 50);
    addChild(blinds);
    engine::Label* blindCaption = textLabel(LanguageManager::text("Blind", "Blind"), 24, CAPTION_COLOR);
    const float captionY =
        blinds->getPositionY() - blindsHeight / 2 - GAP - blindCaption->getContentSize().height / 2;
    blindCaption->setPosition(blinds->getPositionX(), captionY);
    addChild(blindCaption);

    chosenAmount_ = steps().low();
    amountLabel_ = chipsLabel(chosenAmount_, "game_chips_num.png");
    amountLabel_->setPosition(2 * w / 3, blinds->getPositionY());
    addChild(amountLabel_, 0, AMOUNT_TAG);
    stepDown_ = StepButton::create(false, [this] { stepDownCallback(); });
    stepUp_ = StepButton::create(true, [this] { stepUpCallback(); });
    stepDown_->setPosition(amountLabel_->getPositionX() - STEP_OFFSET, amountLabel_->getPositionY());
    stepUp_->setPosition(amountLabel_->getPositionX() + STEP_OFFSET, amountLabel_->getPositionY());
    menu->addChild(stepDown_);
    menu->addChild(stepUp_);
    engine::Label* amountCaption = textLabel(LanguageManager::text("Chips", "chips"), 24, CAPTION_COLOR);
    amountCaption->setPosition(amountLabel_->getPositionX(), captionY);
    addChild(amountCaption);

    engine::Label* wealthCaption = textLabel(LanguageManager::text("Wealth", "Wealth:"), 24, CAPTION_COLOR);
    const engine::Size wealthCaptionSize = wealthCaption->getContentSize();
    // The caption's right edge is fixed at 60 left of the middle, so a longer translation grows to
    // the left and the icon and number keep their place.
    wealthCaption->setPosition(w / 2 - wealthCaptionSize.width / 2 - 60,
                               track_->getPositionY() - TRACK_HEIGHT / 2 - wealthCaptionSize.height / 2 - 50);
    addChild(wealthCaption);
    wealthIcon_ = engine::Sprite::createWithSpriteFrameName("game_chip_tip.png");
    placeRightOf(wealthIcon_, wealthCaption);
    addChild(wealthIcon_);
    wealthLabel_ = chipsLabel(wealth, "game_chips_num_gray.png");
    placeRightOf(wealthLabel_, wealthIcon_);
    addChild(wealthLabel_, 0, WEALTH_TAG);

    engine::Label* feeCaption = textLabel(LanguageManager::text("RecordFee", "Fee:"), 24, CAPTION_COLOR);
    const engine::Size feeCaptionSize = feeCaption->getContentSize();
    // The fee caption ends at the same x as the wealth caption, which puts the two chip icons in
    // one column.
    const float captionsRight = wealthCaption->getPositionX() + wealthCaptionSize.width / 2;
    feeCaption->setPosition(
        captionsRight - feeCaptionSize.width / 2,
        wealthCaption->getPositionY() - wealthCaptionSize.height / 2 - 20 - feeCaptionSize.height / 2);
    addChild(feeCaption);
    feeIcon_ = engine::Sprite::createWithSpriteFrameName("game_chip_tip.png");
    placeRightOf(feeIcon_, feeCaption);
    addChild(feeIcon_);
    feeLabel_ = chipsLabel(feeFor(chosenAmount_), "game_chips_num_gray.png");
    placeRightOf(feeLabel_, feeIcon_);
    addChild(feeLabel_, 0, FEE_TAG);
    // Must come after the fee label, its icon and both step buttons exist, because showAmount uses
    // them unchecked.
    showAmount();

    if (reserveSeconds_ != 0) {
        // Under the confirm button, inside the frame.
        countdownLabel_ = textLabel("", 24, CAPTION_COLOR);
        countdownLabel_->setPosition(w / 2, referenceRect_.getMinY() + 30);
        addChild(countdownLabel_);
        // Shows the full time at once; the timer's first call comes a second later.
        countDown();
        schedule([this](float) { countDown(); }, 1, COUNTDOWN_KEY);
    }
}

// Shows the seconds left, then takes one off. Starting from 2 it shows 2, 1 and 0 a second apart
// and stops the timer at 0. Reaching 0 neither closes the panel nor gives the seat back.
void SeizeSeatLayer::countDown() {
    std::string text = LanguageManager::text("ReserveTime", "Seat held for %d s");
    // The number replaces the placeholder by hand; a translation without "%d" is shown unchanged.
    if (const size_t at = text.find("%d"); at != std::string::npos)
        text.replace(at, 2, std::to_string(reserveSeconds_));
    countdownLabel_->setString(text);
    if (reserveSeconds_ == 0)
        unschedule(COUNTDOWN_KEY);
    else
        --reserveSeconds_;
}

void SeizeSeatLayer::showAmount() {
    feeLabel_->setString(std::to_string(feeFor(chosenAmount_)));
    // The number's width changes with its digits, so it is placed again to keep the gap to the
    // icon. The amount label is centred on its spot and needs no such step.
    placeRightOf(feeLabel_, feeIcon_);
    amountLabel_->setString(std::to_string(chosenAmount_));
    const AmountSteps range = steps();
    stepDown_->setEnabled(chosenAmount_ > range.low());
    stepUp_->setEnabled(chosenAmount_ < range.high());
}

void SeizeSeatLayer::stepBy(bool up) {
    if (!track_) return;
    const AmountSteps range = steps();
    chosenAmount_ = up ? range.up(chosenAmount_) : range.down(chosenAmount_);
    const float left = track_->getPositionX() - TRACK_WIDTH / 2;
    // Here the thumb's place follows from the amount; in slideTo the amount follows from the
    // thumb's place.
    thumb_->setPositionX(left + range.fractionOf(chosenAmount_) * TRACK_WIDTH);
    showAmount();
}

void SeizeSeatLayer::stepDownCallback() {
    stepBy(false);
}

void SeizeSeatLayer::stepUpCallback() {
    stepBy(true);
}

void SeizeSeatLayer::slideTo(engine::Touch* touch) {
    PanelCommands* game = controller();
    if (!game || !track_) return;
    const float left = track_->getPositionX() - TRACK_WIDTH / 2;
    // Track and thumb are children of the panel, so the touch is converted to the panel's
    // coordinates and then held between the track's ends.
    const float x = std::clamp(convertToNodeSpace(touch->getLocation()).x, left, left + TRACK_WIDTH);
    float ratio = (x - left) / TRACK_WIDTH;
    if (ratio <= END_SNAP) ratio = 0;
    if (ratio >= 1 - END_SNAP) ratio = 1;
    // The thumb stays at the finger's x; snapping at the ends changes only the ratio used for the
    // amount.
    thumb_->setPosition(x, thumb_->getPositionY());

    // With wealth below the minimum the ends meet and the amount stays at the minimum.
    chosenAmount_ = steps().at(ratio);
    showAmount();
}

// The panel folds even when nothing is sent. The seat and the amount are read after foldLayer, so
// the panel must stay alive until this method returns.
void SeizeSeatLayer::confirmCallback() {
    PanelCommands* game = controller();
    foldLayer();
    // Nothing to add: a sit-down of 0 chips would mean a return with the chips kept.
    if (!game || chosenAmount_ == 0) return;
    // The player's current status, not rebuy_, decides which call is made; with a status other
    // than these three nothing is sent.
    const int32_t status = game->localPlayer().status;
    if (status == PLAYER_OCCUPYING)
        game->sitDownCallback(seatId_, chosenAmount_);
    else if (status == PLAYER_SEATED || status == PLAYER_PLAYING)
        game->sitDownRequest(seatId_, chosenAmount_);
}

void SeizeSeatLayer::closeCallback() {
    PanelCommands* game = controller();
    if (game && game->localPlayer().status == PLAYER_OCCUPYING) {
        // The controller removes the panel when the server confirms the seat is given back.
        cancelAsked_ = true;
        game->cancelOccupyRequest(seatId_);
        return;
    }
    foldLayer();
}

bool SeizeSeatLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (dragging_) return false;
    const AmountSteps range = steps();
    // With a single amount to offer, or a top below the minimum, there is nothing to drag, but the
    // touch is still claimed.
    if (range.low() >= range.high() || !thumb_) return true;
    const engine::Size size = thumb_->getContentSize();
    const engine::Rect box(thumb_->getPositionX() - size.width / 2, thumb_->getPositionY() - size.height / 2,
                           size.width, size.height);
    // Only a touch on the thumb starts a drag; one elsewhere on the track does not make the thumb
    // jump.
    dragging_ = box.containsPoint(convertToNodeSpace(touch->getLocation()));
    return true;
}

void SeizeSeatLayer::onTouchMoved(engine::Touch* touch, engine::Event*) {
    // Claimed touches that missed the thumb arrive here too and are ignored.
    if (dragging_) slideTo(touch);
}

void SeizeSeatLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (!dragging_) return;
    // Takes the release point as well, so the final amount matches where the finger left the
    // track.
    slideTo(touch);
    dragging_ = false;
}

void SeizeSeatLayer::onTouchCancelled(engine::Touch*, engine::Event*) {
    dragging_ = false;
}
