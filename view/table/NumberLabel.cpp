/*
 * Draws a number from a character-map picture by handing the work to one atlas child.
 * initWithString builds that child, and until then digits_ is null, so the other methods that use
 * it check it first. Text, opacity and size go through to the child, and a change of text or
 * anchor ends in placeDigits.
 */
#include "view/table/NumberLabel.h"

#include "engine/LabelAtlas.h"

NumberLabel* NumberLabel::create(const std::string& text, const std::string& charMapFile, int cellWidth,
                                 int cellHeight, char firstChar) {
    auto* label = new NumberLabel();
    label->initWithString(text, charMapFile, cellWidth, cellHeight, firstChar);
    label->autorelease();
    return label;
}

NumberLabel* NumberLabel::createDigits(const std::string& text, const std::string& charMapFile) {
    return create(text, charMapFile, 18, 26, '0');
}

bool NumberLabel::initWithString(const std::string& text, const std::string& charMapFile, int cellWidth,
                                 int cellHeight, char firstChar) {
    if (!Sprite::init()) return false;
    digits_ = engine::LabelAtlas::create(text, charMapFile, cellWidth, cellHeight, firstChar);
    digits_->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    addChild(digits_);
    placeDigits();
    return true;
}

void NumberLabel::setOpacity(uint8_t opacity) {
    Sprite::setOpacity(opacity);
    if (digits_) digits_->setOpacity(opacity);
}

void NumberLabel::setString(const std::string& text) {
    if (!digits_) return;
    digits_->setString(text);
    // New text can change the width, and with it the point the digits must stand on: in 18-wide
    // cells, going from "900" to "1200" widens them from 54 to 72.
    placeDigits();
}

std::string NumberLabel::getString() const {
    return digits_ ? digits_->getString() : std::string();
}

const engine::Size& NumberLabel::getContentSize() const {
    return digits_ ? digits_->getContentSize() : engine::Size::ZERO;
}

void NumberLabel::setFontSize(float) {}

void NumberLabel::setAnchorPoint(const engine::Vec2& anchor) {
    Sprite::setAnchorPoint(anchor);
    placeDigits();
}

void NumberLabel::placeDigits() {
    if (digits_) digits_->setPosition(getAnchorPointInPoints());
}
