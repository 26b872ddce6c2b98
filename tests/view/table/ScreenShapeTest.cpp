// The table on screens of other shapes than the design's, and the local player's turn at every
// size: no control lies on another.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/AppDelegate.h"
#include "engine/Label.h"
#include "engine/MenuItemImage.h"
#include "engine/ProgressTimer.h"
#include "engine/Rect.h"
#include "engine/Sprite.h"
#include "lang/LanguageManager.h"
#include "net/OPERATE_TYPE.h"
#include "support/ViewTest.h"
#include "view/actionbar/OperaterCMDLayer.h"
#include "view/seat/SeatSprite.h"
#include "view/table/CardSprite.h"
#include "view/table/GameLayer.h"
#include "view/table/PotSprite.h"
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

// How far apart two boxes are: 0 when they touch or overlap.
float gap(const engine::Rect& a, const engine::Rect& b) {
    const float dx = std::max({0.f, b.getMinX() - a.getMaxX(), a.getMinX() - b.getMaxX()});
    const float dy = std::max({0.f, b.getMinY() - a.getMaxY(), a.getMinY() - b.getMaxY()});
    return std::max(dx, dy);
}

// The local player's own turn as dealer and small blind, with the call or the check offered and
// all-in beside it, the blind presets and the countdown: every control, the local seat's name,
// chips, bet and dealer button stay on the screen and apart, the countdown ring keeps to its
// button and its seconds to the button's word, and the dealer button and the bet keep clear of
// the hole cards.
TEST_P(ScreenShapeTest, TheOwnTurnLeavesEveryControlAndTheSeatClear) {
    using Item = OperaterCMDLayer::Item;
    for (const bool call : {true, false}) {
        SCOPED_TRACE(call ? "call" : "check");
        const PDATA_PLAYER local = SM::player(LOCAL, 4, 1000, PLAYER_SEATED, "Player 10001");
        deliver(SM::snapshot(
            ROOM, TABLE_STARTED, 0,
            {SM::player(2001, 1, 800, PLAYER_SEATED), local, SM::player(3001, 7, 600, PLAYER_SEATED)}, 9,
            local));
        // With the call, the deal's first turn; with the check, the turn after the big blind's
        // call (the countdown stands on check then).
        CPMessage deal = SM::deal(0x11, 0x2D, call ? LOCAL : 3001);
        deal.deal.dealerSeat = deal.deal.smallBlindSeat = 4;
        deal.deal.smallBlind = 10;
        deal.deal.bigBlindSeat = 7;
        deal.deal.bigBlind = 20;
        CPMessage called = SM::bet(PCMD_CALL, 3001, OPERATE_CALL, 580, 20, LOCAL);
        PDATA_ACTION& action = call ? deal.deal.action : called.action;
        action.canCall = call;
        action.callAmount = call ? 10 : 0;
        action.canCheck = !call;
        action.allIn = 2;
        action.raisePresetMode = 0;
        action.twiceBlindEnabled = action.trippleBlindEnabled = action.fourBlindEnabled = 1;
        deliver(deal);
        if (!call) deliver(called);
        director()->stepFrame(0.5f);

        OperaterCMDLayer* bar = controller->getActionBar();
        SeatSprite* seat = table()->getSeat(4);
        ASSERT_NE(seat, nullptr);
        const Item timed = call ? OperaterCMDLayer::ITEM_FOLD : OperaterCMDLayer::ITEM_CHECK;
        std::vector<std::pair<std::string, const engine::Node*>> parts = {
            {"fold", bar->getItem(OperaterCMDLayer::ITEM_FOLD)},
            {"call or check",
             bar->getItem(call ? OperaterCMDLayer::ITEM_CALL : OperaterCMDLayer::ITEM_CHECK)},
            {"all-in", bar->getItem(OperaterCMDLayer::ITEM_ALL_IN)},
            {"raise", bar->getRaiseButton()},
            {"2x", bar->getItem(OperaterCMDLayer::ITEM_TWICE_BLIND)},
            {"3x", bar->getItem(OperaterCMDLayer::ITEM_TRIPPLE_BLIND)},
            {"4x", bar->getItem(OperaterCMDLayer::ITEM_FOUR_BLIND)},
            {"hand type", table()->getCardTypeLabel()},
        };
        const char* seatParts[] = {SeatSprite::kNameName,      SeatSprite::kNameChips,
                                   SeatSprite::kNameBetChip,   SeatSprite::kNameBetLabel,
                                   SeatSprite::kNameDealer,    SeatSprite::kNameFirstCard,
                                   SeatSprite::kNameSecondCard};
        for (const char* name : seatParts) parts.push_back({name, seat->getChildByName(name)});

        const engine::Size screen = table()->getContentSize();  // the whole visible area
        const engine::Rect visible(0, 0, screen.width, screen.height);
        for (size_t i = 0; i < parts.size(); ++i) {
            ASSERT_NE(parts[i].second, nullptr) << parts[i].first;
            EXPECT_TRUE(parts[i].second->isVisible()) << parts[i].first;
            const engine::Rect box = worldBox(parts[i].second);
            EXPECT_TRUE(visible.containsPoint({box.getMinX(), box.getMinY()}) &&
                        visible.containsPoint({box.getMaxX(), box.getMaxY()}))
                << parts[i].first << " leaves the screen: " << box.getMinX() << ".." << box.getMaxX() << " x "
                << box.getMinY() << ".." << box.getMaxY() << " of " << screen.width << " x " << screen.height;
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(overlap(box, worldBox(parts[j].second)))
                    << parts[i].first << " and " << parts[j].first;
        }

        const engine::ProgressTimer* ring = bar->getTimerRing();
        ASSERT_NE(ring, nullptr);
        const engine::Rect ringBox = worldBox(ring);
        const engine::Rect button = worldBox(bar->getItem(timed));
        EXPECT_TRUE(button.containsPoint({ringBox.getMinX(), ringBox.getMinY()}) &&
                    button.containsPoint({ringBox.getMaxX(), ringBox.getMaxY()}));
        for (const auto& [name, node] : parts) {
            if (node != bar->getItem(timed)) {
                EXPECT_FALSE(overlap(ringBox, worldBox(node))) << "ring and " << name;
            }
        }
        const engine::Rect seconds = worldBox(ring->getChildByTag(OperaterCMDLayer::TIMER_LABEL_TAG));
        const engine::Rect word =
            worldBox(bar->getItem(timed)->getChildByName(OperaterCMDLayer::kNameCaption));
        EXPECT_FALSE(overlap(seconds, ringBox)) << "the seconds lie on the symbol";
        EXPECT_FALSE(overlap(seconds, word));
        EXPECT_TRUE(button.containsPoint({seconds.getMinX(), seconds.getMinY()}) &&
                    button.containsPoint({seconds.getMaxX(), seconds.getMaxY()}));

        // Room around the hole cards, a tenth of a card's height at least.
        for (const char* name :
             {SeatSprite::kNameDealer, SeatSprite::kNameBetChip, SeatSprite::kNameBetLabel})
            for (const char* card : {SeatSprite::kNameFirstCard, SeatSprite::kNameSecondCard})
                EXPECT_GE(gap(worldBox(seat->getChildByName(name)), worldBox(seat->getChildByName(card))),
                          11.2f * AppDelegate::layoutScale())
                    << name << " crowds " << card;
    }
}

// A piece of the screen and the box it draws in.
struct Piece {
    std::string name;
    engine::Rect box;
};

// The box a pair of cards draws in, the highlight frames included.
engine::Rect cardsBox(const CardSprite* first, const CardSprite* second) {
    engine::Rect box = worldBox(first).unionWithRect(worldBox(second));
    for (const CardSprite* card : {first, second})
        if (card->getHighlightFrame()->isVisible())
            box = box.unionWithRect(worldBox(card->getHighlightFrame()));
    return box;
}

// Every piece lies on the screen and apart from the others.
void expectOnScreenAndApart(const std::vector<Piece>& pieces, const engine::Size& screen) {
    const engine::Rect visible(0, 0, screen.width, screen.height);
    auto text = [](const engine::Rect& r) {
        return std::to_string(r.getMinX()) + ".." + std::to_string(r.getMaxX()) + " x " +
               std::to_string(r.getMinY()) + ".." + std::to_string(r.getMaxY());
    };
    for (size_t i = 0; i < pieces.size(); ++i) {
        const engine::Rect& box = pieces[i].box;
        EXPECT_TRUE(visible.containsPoint({box.getMinX(), box.getMinY()}) &&
                    visible.containsPoint({box.getMaxX(), box.getMaxY()}))
            << pieces[i].name << " leaves the screen: " << text(box);
        for (size_t j = i + 1; j < pieces.size(); ++j)
            EXPECT_FALSE(overlap(box, pieces[j].box)) << pieces[i].name << " and " << pieces[j].name << ": "
                                                      << text(box) << " and " << text(pieces[j].box);
    }
}

// The pieces of `named` that show.
std::vector<Piece> shownOf(const std::vector<std::pair<std::string, const engine::Node*>>& named) {
    std::vector<Piece> pieces;
    for (const auto& [name, node] : named)
        if (node && node->isVisible()) pieces.push_back({name, worldBox(node)});
    return pieces;
}

// A full table of long names: both sides fold and call during the hand, and at the showdown
// every other seat shows its cards, a left seat and the bottom one win. The action tips keep off
// the names; at the showdown each seat's name, chips, cards, hand type, win and dealer button,
// the "You Win!" tip, the room information and the board all stay on the screen and apart, and
// the local chips keep a tenth of a card's height from the hole cards.
TEST_P(ScreenShapeTest, TheShowdownLeavesEverySeatReadable) {
    // Seat index and user id; the local player at seat 4 stands at the bottom.
    const std::vector<std::pair<uint8_t, uint32_t>> others = {{0, 2000}, {1, 2001}, {2, 2002}, {3, 2003},
                                                              {5, 2005}, {6, 2006}, {7, 2007}, {8, 2008}};
    const PDATA_PLAYER local = SM::player(LOCAL, 4, 1000, PLAYER_SEATED, "Player 10001");
    std::vector<PDATA_PLAYER> players = {local};
    for (const auto& [seat, user] : others) {
        const std::string name = "Player " + std::to_string(user);
        players.push_back(SM::player(user, seat, 1000, PLAYER_SEATED, name.c_str()));
    }
    deliver(SM::snapshot(ROOM, TABLE_STARTED, 0, players, 9, local));
    CPMessage deal = SM::deal(0x11, 0x2D, 2005);
    deal.deal.dealerSeat = 0;  // a top seat's button stands beside its chips
    deliver(deal);
    // Round the table from the left: folds on both sides, calls between.
    deliver(SM::bet(PCMD_FOLD, 2005, OPERATE_FOLD, 1000, 0, 2006));
    for (const uint32_t user : {2006, 2007, 2008, 2000, 2001})
        deliver(SM::bet(PCMD_CALL, user, OPERATE_CALL, 980, 20, user == 2001 ? 2002 : user + 1));
    deliver(SM::bet(PCMD_FOLD, 2002, OPERATE_FOLD, 1000, 0, 2003));
    director()->stepFrame(0.1f);
    const engine::Size screen = table()->getContentSize();
    for (const int seat : {1, 2, 5, 6, 7}) {
        SCOPED_TRACE("seat " + std::to_string(seat));
        const SeatSprite* view = table()->getSeat(seat);
        expectOnScreenAndApart(shownOf({{"name", view->getChildByName(SeatSprite::kNameName)},
                                        {"tip", view->getChildByName(SeatSprite::kNameTip)}}),
                               screen);
    }

    deliver(SM::board(PCMD_FLOP, {0x01, 0x21, 0x05}, 2006));
    deliver(SM::board(PCMD_TURN, {0x0C}, 2006));
    deliver(SM::board(PCMD_RIVER, {0x32}, 2006));
    CPMessage end = SM::ofType(PCMD_GAME_END);
    PDATA_GAMERESULT& result = end.gameResult;
    auto add = [&](uint32_t user, uint32_t won, uint32_t chipsAfter, uint8_t card0, uint8_t card1) {
        PDATA_RESULT_ITEM& item = result.items[result.itemCount++];
        item.userId = user;
        item.won = won;
        item.putIn = 20;
        item.chipsAfter = chipsAfter;
        item.holeCards[0] = card0;
        item.holeCards[1] = card1;
    };
    add(LOCAL, 80, 1060, 0x11, 0x2D);
    add(2006, 760, 1740, 0x31, 0x3D);
    for (const auto& [seat, user] : others)
        if (user != 2002 && user != 2005 && user != 2006) add(user, 0, 980, 0x15, 0x25);  // three fives
    deliver(end);
    run(2);

    ASSERT_TRUE(table()->getWinTip()->isVisible());
    RoomInfoSprite* info = table()->getRoomInfo();
    std::vector<std::pair<std::string, const engine::Node*>> named = {
        {"win tip", table()->getWinTip()},       {"pot", table()->getPotView()->getPotLabel()},
        {"room name", info->getRoomNameLabel()}, {"blinds", info->getBlindLabel()},
        {"game id", info->getCodeLabel()},
    };
    for (int slot = 0; slot < 5; ++slot)
        named.push_back({"board card " + std::to_string(slot), table()->getPublicCards()->getCard(slot)});
    std::vector<Piece> pieces;
    for (int seat = 0; seat < 9; ++seat) {
        const SeatSprite* view = table()->getSeat(seat);
        ASSERT_NE(view, nullptr);
        const std::string at = "seat " + std::to_string(seat) + " ";
        for (const char* name : {SeatSprite::kNameName, SeatSprite::kNameChips, SeatSprite::kNameCardTypeBox,
                                 SeatSprite::kNameWinBox, SeatSprite::kNameDealer})
            named.push_back({at + name, view->getChildByName(name)});
        auto* first = dynamic_cast<const CardSprite*>(view->getChildByName(SeatSprite::kNameFirstCard));
        auto* second = dynamic_cast<const CardSprite*>(view->getChildByName(SeatSprite::kNameSecondCard));
        if (first && second && first->isVisible()) pieces.push_back({at + "cards", cardsBox(first, second)});
    }
    for (const Piece& piece : shownOf(named)) pieces.push_back(piece);
    expectOnScreenAndApart(pieces, screen);

    // Every result shows: the local win and the left seat's, every other hand's type.
    const SeatSprite* own = table()->getSeat(4);
    EXPECT_TRUE(own->getChildByName(SeatSprite::kNameWinBox)->isVisible());
    EXPECT_TRUE(table()->getSeat(6)->getChildByName(SeatSprite::kNameWinBox)->isVisible());
    for (const int seat : {0, 1, 3, 7, 8})
        EXPECT_TRUE(table()->getSeat(seat)->getChildByName(SeatSprite::kNameCardTypeBox)->isVisible())
            << seat;
    auto* first = dynamic_cast<const CardSprite*>(own->getChildByName(SeatSprite::kNameFirstCard));
    auto* second = dynamic_cast<const CardSprite*>(own->getChildByName(SeatSprite::kNameSecondCard));
    ASSERT_TRUE(first && second);
    EXPECT_GE(gap(worldBox(own->getChildByName(SeatSprite::kNameChips)), cardsBox(first, second)),
              11.2f * AppDelegate::layoutScale())
        << "the local chips crowd the hole cards";
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenShapeTest,
                         testing::Values(std::pair{600.f, 800.f}, std::pair{768.f, 1024.f},
                                         std::pair{375.f, 667.f}, std::pair{750.f, 1334.f},
                                         std::pair{1080.f, 2340.f}));

}  // namespace
