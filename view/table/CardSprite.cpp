#include "view/table/CardSprite.h"

#include <cstdio>
#include <string>

#include "app/AppDelegate.h"
#include "controller/SeatCommands.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"

namespace {

// The frame of a card byte: "card_%02d.png" for a card, the back for a byte without a face (below
// 1, or a rank or suit out of range, which has no picture).
std::string frameNameOf(int8_t card) {
    if (!CardSprite::hasFace(card)) return "game_card_reverse.png";
    char name[16];
    std::snprintf(name, sizeof name, "card_%02d.png", card);
    return name;
}

// A sprite that draws nothing and is `size` large, for the invisible button.
engine::Sprite* emptyPicture(const engine::Size& size) {
    engine::Sprite* sprite = engine::Sprite::create();
    sprite->setContentSize(size);
    return sprite;
}

// A hidden sprite of `frameName` centred in a card of `size`.
engine::Sprite* centredOverlay(const char* frameName, const engine::Size& size) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frameName);
    sprite->setPosition(size.width / 2, size.height / 2);
    sprite->setVisible(false);
    return sprite;
}

}  // namespace

CardSprite* CardSprite::create() {
    auto* card = new CardSprite();
    card->init();
    card->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    card->autorelease();
    return card;
}

// Call setCardIndex, setMask, setShow and setEnable after this, since it clears what they set. The
// controller is left as it was.
bool CardSprite::initWith(int8_t card, bool highlight) {
    card_ = card;
    cardIndex_ = 0;
    highlight_ = highlight;
    masked_ = false;
    shown_ = false;
    enabled_ = false;
    constructUI();
    return true;
}

void CardSprite::constructUI() {
    const float s = AppDelegate::layoutScale();
    picture_ = engine::Sprite::createWithSpriteFrameName(frameNameOf(card_));
    const engine::Size size = picture_->getContentSize();
    setContentSize(size);
    picture_->setPosition(size.width / 2, size.height / 2);
    addChild(picture_);

    // The button covers the card's upper half and as much again above it.
    engine::MenuItemImage* button = engine::MenuItemImage::createWithNodes(
        emptyPicture(size), emptyPicture(size), nullptr, [this](engine::MenuItem*) { showCardCallback(); });
    button->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    // Centred on the card's top edge: for a card 120 high the button spans y 60 to 180.
    button->setPosition(size.width / 2, size.height);
    engine::Menu* menu = engine::Menu::createWithItems({button});
    menu->setPosition(0, 0);
    addChild(menu);

    // Siblings are drawn in the order they are added, so the mask darkens picture and highlight
    // frame, while the show marker, added last, stays bright above it.
    highlightFrame_ = centredOverlay("game_cardHighlight_frame.png", size);
    addChild(highlightFrame_);
    mask_ = centredOverlay("game_card_mask.png", size);
    addChild(mask_);

    showMarker_ = engine::Sprite::createWithSpriteFrameName("game_showCard_tip.png");
    const engine::Size marker = showMarker_->getContentSize();
    showMarker_->setPosition(marker.width / 2, 0.1f * size.height + marker.height / 2 - 2 * s);
    showMarker_->setVisible(shown_);
    addChild(showMarker_);
}

void CardSprite::enableHighlight() {
    highlight_ = true;
    // The setters test their sprite because they may be called before constructUI has made it.
    if (highlightFrame_) highlightFrame_->setVisible(true);
}

void CardSprite::disableHighlight() {
    highlight_ = false;
    if (highlightFrame_) highlightFrame_->setVisible(false);
}

void CardSprite::setMask(bool on) {
    masked_ = on;
    if (mask_) mask_->setVisible(on);
}

void CardSprite::setShow(bool on) {
    shown_ = on;
    if (showMarker_) showMarker_->setVisible(on);
}

void CardSprite::showCardCallback() {
    if (!enabled_) return;
    // The controller receives the new state, so a second tap reports false and withdraws the mark.
    shown_ = !shown_;
    if (controller_) controller_->showCardsCallback(static_cast<char>(cardIndex_), shown_);
    if (showMarker_) showMarker_->setVisible(shown_);
}
