#include "panels/SeizeSeatLayer.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "bridge/NormalFunction.h"
#include "controller/GameController.h"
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
#include "view/table/NumberLabel.h"

namespace {

constexpr float TRACK_WIDTH = 283;
constexpr float TRACK_HEIGHT = 22;
constexpr float GAP = 10;
// A thumb released this close to an end counts as the end itself.
constexpr float END_SNAP = 0.0003f;
const engine::Color3B CAPTION_COLOR(86, 113, 122);

enum NumberTag : int { AMOUNT_TAG = 100, WEALTH_TAG = 101, FEE_TAG = 102 };

NumberLabel* chipsLabel(uint32_t amount, const char* picture) {
    NumberLabel* label = NumberLabel::createDigits(std::to_string(amount), picture);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return label;
}

// `value` cut toward zero to whole chips, then kept at most hi and at least lo. Negative, NaN and
// too large values end at a bound instead of in an undefined conversion.
uint32_t wholeChips(float value, uint32_t lo, uint32_t hi) {
    uint32_t whole = 0;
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

SeizeSeatLayer* SeizeSeatLayer::createWithDelegate(BaseController* controller) {
    auto* layer = new SeizeSeatLayer();
    if (!layer->initWithDelegate(controller)) {
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

GameController* SeizeSeatLayer::controller() const {
    return delegateAs<GameController>();
}

uint32_t SeizeSeatLayer::feeFor(uint32_t amount) const {
    GameController* game = controller();
    const uint32_t roomPercent = game ? game->getRoom()->feePercent : 0;
    const float rate =
        TableConfig::rateFor(NormalFunction::shareInstance()->getFeelevel(), amount, roomPercent);
    return wholeChips(static_cast<float>(amount) * rate, 0, UINT32_MAX);
}

uint32_t SeizeSeatLayer::topAmount() const {
    GameController* game = controller();
    if (!game) return maxBuyIn_;
    const Player* local = game->getPlayer();
    uint32_t top = maxBuyIn_;
    // A top-up fills the stack up to the maximum, counting what is already on its way.
    if (rebuy_) {
        const uint64_t held = uint64_t(local->chips) + game->getPendingTopUp();
        top = held >= top ? 0 : static_cast<uint32_t>(top - held);
    }
    // The wealth pays the amount and its fee: the largest such amount, found by halving.
    const uint32_t wealth = local->wealth;
    auto pays = [&](uint32_t amount) { return uint64_t(amount) + feeFor(amount) <= wealth; };
    uint32_t high = std::min(top, wealth);
    if (pays(high)) return high;
    uint32_t low = 0;
    while (high - low > 1) {
        const uint32_t middle = low + (high - low) / 2;
        (pays(middle) ? low : high) = middle;
    }
    return low;
}

void SeizeSeatLayer::constructUI() {
    GameController* game = controller();
    if (!game) return;
    Room* room = game->getRoom();
    const uint32_t wealth = game->getPlayer()->wealth;
    if (minBuyIn_ == 0) minBuyIn_ = room->minBuyIn;
    if (maxBuyIn_ == 0) maxBuyIn_ = room->maxBuyIn;

    const float w = getContentSize().width;
    const float h = getContentSize().height;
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
    menu->setPosition(0, 0);
    addChild(menu);

    track_ = engine::Scale9Sprite::createWithSpriteFrameName("game_progress_normal.png");
    track_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    track_->setContentSize(engine::Size(TRACK_WIDTH, TRACK_HEIGHT));
    track_->setPosition(w / 2, h / 2 + 20);
    addChild(track_);

    thumb_ = engine::Sprite::createWithSpriteFrameName("game_sliderThumb_tip.png");
    thumb_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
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

    amountLabel_ = chipsLabel(minBuyIn_, "game_chips_num.png");
    amountLabel_->setPosition(2 * w / 3, blinds->getPositionY());
    addChild(amountLabel_, 0, AMOUNT_TAG);
    engine::Label* amountCaption = textLabel(LanguageManager::text("Chips", "chips"), 24, CAPTION_COLOR);
    amountCaption->setPosition(amountLabel_->getPositionX(), captionY);
    addChild(amountCaption);

    engine::Label* wealthCaption = textLabel(LanguageManager::text("Wealth", "Wealth:"), 24, CAPTION_COLOR);
    const engine::Size wealthCaptionSize = wealthCaption->getContentSize();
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
    const float captionsRight = wealthCaption->getPositionX() + wealthCaptionSize.width / 2;
    feeCaption->setPosition(
        captionsRight - feeCaptionSize.width / 2,
        wealthCaption->getPositionY() - wealthCaptionSize.height / 2 - 20 - feeCaptionSize.height / 2);
    addChild(feeCaption);
    feeIcon_ = engine::Sprite::createWithSpriteFrameName("game_chip_tip.png");
    placeRightOf(feeIcon_, feeCaption);
    addChild(feeIcon_);
    feeLabel_ = chipsLabel(feeFor(minBuyIn_), "game_chips_num_gray.png");
    placeRightOf(feeLabel_, feeIcon_);
    addChild(feeLabel_, 0, FEE_TAG);
}

void SeizeSeatLayer::slideTo(engine::Touch* touch) {
    GameController* game = controller();
    if (!game || !track_) return;
    const float left = track_->getPositionX() - TRACK_WIDTH / 2;
    const float x = std::clamp(convertToNodeSpace(touch->getLocation()).x, left, left + TRACK_WIDTH);
    float ratio = (x - left) / TRACK_WIDTH;
    if (ratio <= END_SNAP) ratio = 0;
    if (ratio >= 1 - END_SNAP) ratio = 1;
    thumb_->setPosition(x, thumb_->getPositionY());

    // With wealth below the minimum the span is negative and the amount stays at the minimum.
    const uint32_t top = topAmount();
    const float amount =
        static_cast<float>(minBuyIn_) + ratio * (static_cast<float>(top) - static_cast<float>(minBuyIn_));
    chosenAmount_ = wholeChips(amount, minBuyIn_, maxBuyIn_);

    feeLabel_->setString(std::to_string(feeFor(chosenAmount_)));
    placeRightOf(feeLabel_, feeIcon_);
    amountLabel_->setString(std::to_string(chosenAmount_));
}

void SeizeSeatLayer::confirmCallback() {
    GameController* game = controller();
    // constructUI has made a limit of 0 the room's, so an untouched slider buys in the minimum.
    if (chosenAmount_ < minBuyIn_) chosenAmount_ = minBuyIn_;
    foldLayer();
    if (!game) return;
    const int32_t status = game->getPlayer()->status;
    if (status == PLAYER_OCCUPYING)
        game->sitDownCallback(seatId_, chosenAmount_);
    else if (status == PLAYER_SEATED || status == PLAYER_PLAYING)
        game->sitDownRequest(seatId_, chosenAmount_);
}

void SeizeSeatLayer::closeCallback() {
    GameController* game = controller();
    if (game && game->getPlayer()->status == PLAYER_OCCUPYING) {
        // The controller removes the panel when the server confirms the seat is given back.
        game->cancelOccupyRequest(seatId_);
        return;
    }
    foldLayer();
}

bool SeizeSeatLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (dragging_) return false;
    if (minBuyIn_ >= maxBuyIn_ || !thumb_) return true;
    const engine::Size size = thumb_->getContentSize();
    const engine::Rect box(thumb_->getPositionX() - size.width / 2, thumb_->getPositionY() - size.height / 2,
                           size.width, size.height);
    dragging_ = box.containsPoint(convertToNodeSpace(touch->getLocation()));
    return true;
}

void SeizeSeatLayer::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (dragging_) slideTo(touch);
}

void SeizeSeatLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (!dragging_) return;
    slideTo(touch);
    dragging_ = false;
}

void SeizeSeatLayer::onTouchCancelled(engine::Touch*, engine::Event*) {
    dragging_ = false;
}
