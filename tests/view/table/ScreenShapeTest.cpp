// The table on screens of other shapes than the design's: no control lies on another.
#include <string>
#include <utility>
#include <vector>

#include "app/AppDelegate.h"
#include "engine/Label.h"
#include "engine/MenuItemImage.h"
#include "engine/Rect.h"
#include "lang/LanguageManager.h"
#include "support/ViewTest.h"
#include "view/actionbar/OperaterCMDLayer.h"
#include "view/table/CardSprite.h"
#include "view/table/PublicCardsContainer.h"
#include "view/table/RoomInfoSprite.h"

namespace {

using SM = ServerMessages;

// The box `node` covers on the screen.
engine::Rect worldBox(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Vec2 low = node->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 high = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
    return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

class ScreenShapeTest : public ViewTest, public testing::WithParamInterface<std::pair<float, float>> {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        director()->getView()->setFrameSize(engine::Size(GetParam().first, GetParam().second));
        AppDelegate::fitDesignResolution(director()->getView());
        LanguageManager::shareInstance()->loadLanguagePackage();
        buildViews(true, true);
    }
};

// A hand on the river with another player to act: the five community cards, the room
// information, the local player's hand type and the automatic toggles all show.
TEST_P(ScreenShapeTest, NoControlLiesOnAnother) {
    enterSeated();
    CPMessage deal = SM::deal(0x11, 0x2D, 2001);
    deal.deal.action.canCall = 1;
    deal.deal.action.canCheck = 0;
    deliver(deal);
    deliver(SM::board(PCMD_FLOP, {0x01, 0x21, 0x05}, 2001));
    deliver(SM::board(PCMD_TURN, {0x0C}, 2001));
    CPMessage river = SM::board(PCMD_RIVER, {0x32}, 2001);
    river.board.action.canCall = 1;
    river.board.action.callAmount = 20;
    deliver(river);
    director()->stepFrame(3);

    GameLayer* table = controller->getGameLayer();
    std::vector<std::pair<std::string, const engine::Node*>> parts;
    for (int slot = 0; slot < 5; ++slot)
        parts.push_back({"card " + std::to_string(slot), table->getPublicCards()->getCard(slot)});
    RoomInfoSprite* info = table->getRoomInfo();
    parts.push_back({"room name", info->getRoomNameLabel()});
    parts.push_back({"blinds", info->getBlindLabel()});
    parts.push_back({"game id", info->getCodeLabel()});
    parts.push_back({"hand type", table->getCardTypeLabel()});
    OperaterCMDLayer* bar = controller->getActionBar();
    for (auto item : {OperaterCMDLayer::ITEM_AUTO_FOLD, OperaterCMDLayer::ITEM_AUTO_CALL})
        parts.push_back({"toggle " + std::to_string(item), bar->getItem(item)});

    int shown = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        ASSERT_NE(parts[i].second, nullptr) << parts[i].first;
        if (!parts[i].second->isVisible()) continue;
        ++shown;
        for (size_t j = i + 1; j < parts.size(); ++j) {
            if (!parts[j].second->isVisible()) continue;
            EXPECT_FALSE(overlap(worldBox(parts[i].second), worldBox(parts[j].second)))
                << parts[i].first << " and " << parts[j].first;
        }
    }
    EXPECT_EQ(shown, static_cast<int>(parts.size()));
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenShapeTest,
                         testing::Values(std::pair{600.f, 800.f}, std::pair{768.f, 1024.f},
                                         std::pair{375.f, 667.f}, std::pair{750.f, 1334.f},
                                         std::pair{1080.f, 2340.f}));

}  // namespace
