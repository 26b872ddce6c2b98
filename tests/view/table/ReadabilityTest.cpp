// The table as drawn: texts keep their contrast against what lies under them.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "TableLayerTest.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/MenuItemImage.h"
#include "lang/LanguageManager.h"
#include "panels/PlayerInfoLayer.h"
#include "view/actionbar/OperaterCMDLayer.h"
#include "view/table/PotSprite.h"
#include "view/table/RoomInfoSprite.h"

namespace {

// Relative luminance of an sRGB colour (0..255 channels).
double luminance(double r, double g, double b) {
    auto linear = [](double c) {
        c /= 255;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

double contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

class ReadabilityTest : public TableLayerTest {
protected:
    ReadabilityTest() : TableLayerTest(true) {}

    /// The contrast of `label`'s text against the frame drawn without its glyphs, under its box:
    /// the text's colour and opacity laid over each pixel, against that pixel; the worst tenth of
    /// the box counts.
    double contrastOf(engine::Label* label) {
        // The frame without the glyphs (whatever the label holds, a plate say, still draws).
        const engine::Color4B text = label->getTextColor();
        label->setTextColor(engine::Color4B(text.r, text.g, text.b, 0));
        director()->stepFrame(0);
        engine::Image frame;
        EXPECT_TRUE(offscreen->readPixels(frame));
        label->setTextColor(text);

        const engine::Size size = label->getContentSize();
        const engine::Vec2 low = label->convertToWorldSpace(engine::Vec2(0, 0));
        const engine::Vec2 high = label->convertToWorldSpace(engine::Vec2(size.width, size.height));
        double alpha = text.a / 255.0;
        for (const engine::Node* node = label; node; node = node->getParent())
            alpha *= node->getOpacity() / 255.0;
        std::vector<double> ratios;
        for (int y = std::max(0, int(low.y)); y < std::min(frame.height, int(high.y)); ++y) {
            for (int x = std::max(0, int(low.x)); x < std::min(frame.width, int(high.x)); ++x) {
                const uint8_t* p = &frame.rgba[(size_t(frame.height - 1 - y) * frame.width + x) * 4];
                const double under = luminance(p[0], p[1], p[2]);
                const double over =
                    luminance(alpha * text.r + (1 - alpha) * p[0], alpha * text.g + (1 - alpha) * p[1],
                              alpha * text.b + (1 - alpha) * p[2]);
                ratios.push_back(contrast(over, under));
            }
        }
        if (ratios.empty()) return 0;
        std::sort(ratios.begin(), ratios.end());
        return ratios[ratios.size() / 10];
    }

    /// The contrast of the word baked into the action tag `sprite` against its plate: the word's
    /// core (the pixel of the middle rows farthest from the plate) against the lightest and the
    /// darkest of a strip of the plate left of the word, which runs through its whole gradient.
    double tagContrast(const engine::Sprite* sprite) {
        director()->stepFrame(0);
        engine::Image frame;
        EXPECT_TRUE(offscreen->readPixels(frame));
        const engine::Rect box = sprite->getBoundingBox();
        const engine::Vec2 low = sprite->getParent()->convertToWorldSpace(box.origin);
        auto at = [&](int x, int y) {
            const uint8_t* p = &frame.rgba[(size_t(frame.height - 1 - y) * frame.width + x) * 4];
            return luminance(p[0], p[1], p[2]);
        };
        double lightest = 0, darkest = 1;
        // Left of the longest word, clear of the border line along the rounded corners.
        for (int y = int(low.y) + 8; y < int(low.y + box.size.height) - 8; ++y) {
            for (int x = int(low.x) + 3; x < int(low.x) + 5; ++x) {
                lightest = std::max(lightest, at(x, y));
                darkest = std::min(darkest, at(x, y));
            }
        }
        const double plate = (lightest + darkest) / 2;
        double word = plate;
        const int middle = int(low.y + box.size.height / 2);
        for (int y = middle - 4; y <= middle + 4; ++y)
            for (int x = int(low.x) + 20; x < int(low.x + box.size.width) - 20; ++x)
                if (std::abs(at(x, y) - plate) > std::abs(word - plate)) word = at(x, y);
        return std::min(contrast(word, lightest), contrast(word, darkest));
    }
};

TEST_F(ReadabilityTest, TableTextsStandOutFromWhatLiesUnderThem) {
    LanguageManager::shareInstance()->loadLanguagePackage();
    enterSeated();
    deliver(SM::deal(0x11, 0x2D, ANN));
    director()->stepFrame(0.1f);
    std::vector<std::pair<const char*, engine::Label*>> labels = {
        {"pot", table()->getPotView()->getPotLabel()},
        {"room name", table()->getRoomInfo()->getRoomNameLabel()},
        {"blinds", table()->getRoomInfo()->getBlindLabel()},
        {"game id", table()->getRoomInfo()->getCodeLabel()},
        {"table countdown", table()->getCountdownLabel()},
        {"pause notice", table()->getPauseLabel()},
        {"hand type", table()->getCardTypeLabel()},
        {"wait notice", table()->getWaitLabel()},
        {"own name",
         dynamic_cast<engine::Label*>(table()->getSeat(4)->getChildByName(SeatSprite::kNameName))},
        {"a side seat's name",
         dynamic_cast<engine::Label*>(table()->getSeat(1)->getChildByName(SeatSprite::kNameName))},
    };
    // Another player's countdown, over the head picture.
    engine::Node* ring = table()->getSeat(1)->getChildByName(SeatSprite::kNameTimer);
    ASSERT_NE(ring, nullptr);
    labels.push_back({"countdown", dynamic_cast<engine::Label*>(ring->getChildByTag(100))});
    for (const auto& [what, label] : labels) {
        ASSERT_NE(label, nullptr) << what;
        const double ratio = contrastOf(label);
        EXPECT_GE(ratio, 4.5) << what;
    }
}

// The words on the action bar's buttons, dark on the light buttons and white on the purple.
TEST_F(ReadabilityTest, TheActionBarsWordsStandOutFromTheirButtons) {
    LanguageManager::shareInstance()->loadLanguagePackage();
    dropTable();
    buildViews(true, true);
    enterSeated();
    CPMessage deal = SM::deal(0x11, 0x2D, LOCAL);
    deal.deal.action.canCall = 1;
    deal.deal.action.allIn = 2;
    deliver(deal);
    director()->stepFrame(0.1f);
    OperaterCMDLayer* bar = controller->getActionBar();
    for (auto item :
         {OperaterCMDLayer::ITEM_FOLD, OperaterCMDLayer::ITEM_CALL, OperaterCMDLayer::ITEM_ALL_IN}) {
        auto* caption =
            dynamic_cast<engine::Label*>(bar->getItem(item)->getChildByName(OperaterCMDLayer::kNameCaption));
        ASSERT_NE(caption, nullptr) << item;
        ASSERT_TRUE(bar->getItem(item)->isVisible()) << item;
        EXPECT_GE(contrastOf(caption), 4.5) << caption->getString();
    }
}

// The buy-in panel's captions and countdown, grey-blue on its dark frame.
TEST_F(ReadabilityTest, TheBuyInPanelsWordsStandOutFromItsFrame) {
    enterSeated();
    controller->getDesk()->deletePlayer(LOCAL);
    deliver(SM::occupy(PCMD_OCCUPY, LOCAL, 4, 1));
    director()->stepFrame(0.5f);
    engine::Node* panel = scene->getChildByTag(10);
    ASSERT_NE(panel, nullptr);
    const auto labels = childrenOf<engine::Label>(panel);
    ASSERT_GE(labels.size(), 7u);
    for (engine::Label* label : labels) EXPECT_GE(contrastOf(label), 4.5) << label->getString();
}

// The tags beside a seat naming the player's last action, each laid on the felt.
TEST_F(ReadabilityTest, EveryActionTagsWordStandsOutFromItsPlate) {
    LanguageManager::shareInstance()->loadLanguagePackage();
    enterSeated();
    for (const char* frame :
         {"game_check_tip.png", "game_call_tip.png", "game_raise_tip.png", "game_bet_tip.png",
          "game_allIn_tip.png", "game_fold_tip.png", "game_wait_tip.png"}) {
        engine::Sprite* tag = engine::Sprite::createWithSpriteFrameName(frame);
        ASSERT_NE(tag, nullptr) << frame;
        tag->setPosition(375, 600);
        table()->addChild(tag, 100);
        EXPECT_GE(tagContrast(tag), 4.5) << frame;
        tag->removeFromParent();
    }
}

// The statistics of another player's card, the win rate among them.
TEST_F(ReadabilityTest, ThePlayerCardsFiguresStandOutFromIt) {
    enterSeated();
    controller->showPlayerInfo(controller->getDesk()->getPlayerByID(ANN));
    director()->stepFrame(0.5f);
    auto* card = dynamic_cast<PlayerInfoLayer*>(scene->getChildByTag(12));
    ASSERT_NE(card, nullptr);
    for (engine::Label* label : {card->getInPotRow(), card->getWinRateRow()}) {
        ASSERT_NE(label, nullptr);
        EXPECT_GE(contrastOf(label), 4.5) << label->getString();
    }
}

}  // namespace
