/*
 * Lays out twelve pictures in two rows of six and turns the point where a touch ends back into a
 * picture's number. constructUI sets the hit area that emotionAt measures against, so it has to
 * run before touches arrive. Numbers run from left to right, upper row first.
 */
#include "panels/EmotionLayer.h"

#include <cmath>
#include <cstdio>

#include "app/BaseController.h"
#include "controller/PanelCommands.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

namespace {

constexpr float kStripHeight = 200;
constexpr float kRowHeight = 100;
constexpr int kColumns = 6;

}  // namespace

void EmotionLayer::constructUI() {
    const float width = getContentSize().width;
    hitArea_ = engine::Rect(0, 0, width, kStripHeight);
    if (engine::Scale9Sprite* background =
            engine::Scale9Sprite::createWithSpriteFrameName("game_liveFrame_bg.png")) {
        background->setAnchorPoint(engine::Vec2(0, 0));
        background->setContentSize(engine::Size(width + 20, kStripHeight));
        background->setPosition(engine::Vec2(0, 0));
        addChild(background);
    }
    for (int emotion = 0; emotion < 2 * kColumns; ++emotion) {
        char name[32];
        std::snprintf(name, sizeof name, "game_emotion_%02d.png", emotion + 1);
        engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(name);
        if (!picture) continue;
        const int column = emotion % kColumns;
        const float y = emotion < kColumns ? 150 : 50;
        // Centres each picture in its column: at a width of 600 the middles are 50, 150 and so on
        // to 550.
        picture->setPosition(engine::Vec2(width / 12 + static_cast<float>(column) * width / kColumns, y));
        addChild(picture);
    }
}

int EmotionLayer::emotionAt(const engine::Vec2& point) const {
    if (!hitArea_.containsPoint(point)) return -1;
    // The strip's right edge still belongs to the last column.
    const int column = std::min(kColumns - 1, static_cast<int>(point.x / (hitArea_.size.width / kColumns)));
    // At a width of 600, the point (250, 40) is in column 2 of the lower row and gives 8, while
    // (250, 120) gives 2. A y of exactly 200 still counts as the upper row.
    const bool lowerRow = static_cast<int>(point.y / kRowHeight) == 0;
    return column + (lowerRow ? kColumns : 0);
}

void EmotionLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    const int emotion = emotionAt(convertToNodeSpace(touch->getLocation()));
    auto* controller = delegateAs<PanelCommands>();
    if (emotion >= 0 && controller) controller->selectEmotion(static_cast<char>(emotion));
    foldLayer();
}
