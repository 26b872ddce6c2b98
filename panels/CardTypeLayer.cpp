/*
 * Draws a fixed table of ten example hands, one row each, and folds the layer when a touch ends or
 * is cancelled. Each row of the table supplies both the five card bytes and the key under which
 * the hand's name is looked up in the current language.
 */
#include "panels/CardTypeLayer.h"

#include <cstdint>

#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "lang/LanguageManager.h"
#include "view/table/CardSprite.h"

namespace {

struct HandRow {
    const char* key;
    // For example, 0x3D is suit 3, rank 13 (king), and 0x31 is the ace of the same suit.
    int8_t cards[5];
};

// Card bytes: suit in the high four bits, rank in the low four (ace 1).
constexpr HandRow kRows[] = {
    {"Royal", {0x31, 0x3D, 0x3C, 0x3B, 0x3A}},   {"StraightFlush", {0x2A, 0x29, 0x28, 0x27, 0x26}},
    {"Four", {0x0D, 0x1D, 0x2D, 0x3D, 0x03}},    {"FullHouse", {0x0C, 0x1C, 0x2C, 0x16, 0x26}},
    {"Flush", {0x0D, 0x0B, 0x0C, 0x07, 0x03}},   {"Straight", {0x31, 0x2D, 0x1C, 0x3B, 0x0A}},
    {"Three", {0x3B, 0x2B, 0x1B, 0x08, 0x06}},   {"TwoPair", {0x21, 0x31, 0x1D, 0x0D, 0x26}},
    {"OnePair", {0x01, 0x11, 0x36, 0x27, 0x02}}, {"HighCard", {0x01, 0x1B, 0x27, 0x34, 0x13}},
};

}  // namespace

void CardTypeLayer::constructUI() {
    const engine::Size size = getContentSize();
    if (engine::Scale9Sprite* background =
            engine::Scale9Sprite::createWithSpriteFrameName("game_liveFrame_bg.png")) {
        background->setAnchorPoint(engine::Vec2(0, 0));
        // Covers only the left 11/15 of the layer, for example 550 of 750 units; touches on the
        // rest reach the same handlers.
        background->setContentSize(engine::Size(size.width * 11 / 15, size.height));
        background->setPosition(engine::Vec2(0, 0));
        addChild(background);
    }
    // The bounds 10 and 5 repeat the dimensions of kRows and must change with it.
    for (int row = 0; row < 10; ++row) {
        // Vertical centre shared by the cards and the name: row 0 lies 100 below the top, row 9
        // lies 910 below.
        const float y = size.height - 100 - 90 * static_cast<float>(row);
        for (int k = 0; k < 5; ++k) {
            CardSprite* card = CardSprite::create();
            card->initWith(kRows[row].cards[k], false);
            disableCardButtons(card);
            card->setAnchorPoint(engine::Vec2(0, 0.5f));
            card->setScale(0.5f);
            card->setPosition(engine::Vec2(40 + 42 * static_cast<float>(k), y));
            addChild(card);
        }
        // A hand type the language package does not name shows its cards alone.
        engine::Label* name =
            engine::Label::createWithTTF(LanguageManager::text(kRows[row].key, ""), "arial", 26);
        name->setTextColor(engine::Color4B(255, 255, 255, 255));
        name->setAnchorPoint(engine::Vec2(0, 0.5f));
        name->setPosition(engine::Vec2(270, y));
        addChild(name);
    }
}

void CardTypeLayer::onTouchEnded(engine::Touch*, engine::Event*) {
    foldLayer();
}

void CardTypeLayer::onTouchCancelled(engine::Touch*, engine::Event*) {
    foldLayer();
}
