// The emotion strip and the hand-ranking drawer headless: what a touch sends and when they close.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "panels/CardTypeLayer.h"
#include "panels/EmotionLayer.h"
#include "panels/PanelTag.h"
#include "support/ViewTest.h"
#include "view/table/CardSprite.h"

namespace {

using engine::Vec2;
using Phase = engine::InputEvent::Type;

class EmotionAndCardTypeTest : public ViewTest {
protected:
    // Builds the table and delivers a snapshot in which the local user either sits at seat 4 or
    // watches with seat 100. A watcher is passed only as the local player and is left out of the
    // list of seated players. The final forget() keeps the set-up out of what the tests later find
    // in sent().
    void enter(bool seated) {
        buildTable();
        const PDATA_PLAYER local = ServerMessages::player(LOCAL, seated ? 4 : 100, 1000,
                                                          seated ? PLAYER_SEATED : PLAYER_WATCHING, "me");
        std::vector<PDATA_PLAYER> players = {ServerMessages::player(2001, 1, 800, PLAYER_SEATED)};
        if (seated) players.push_back(local);
        deliver(ServerMessages::snapshot(ROOM, TABLE_STARTED, 0, players, 9, local));
        forget();
    }
    // Looks through the scene's direct children only and returns the first of the type, or null.
    // The tests take null as the sign that the panel has closed.
    template <typename T>
    T* find() const {
        for (engine::Node* child : scene->getChildren())
            if (auto* panel = dynamic_cast<T*>(child)) return panel;
        return nullptr;
    }
    // Begins and ends one touch, id 0, at the same point, then lets the scene run briefly so that
    // its effects have taken place before the test looks.
    void tap(const Vec2& at) {
        director()->getEventDispatcher()->dispatchTouch(Phase::TOUCH_BEGAN, 0, at);
        director()->getEventDispatcher()->dispatchTouch(Phase::TOUCH_ENDED, 0, at);
        run(0.05f);
    }
    // Opens the strip through the controller, as the table does, and returns null if none
    // appeared.
    EmotionLayer* openEmotions() {
        controller->emotionCallback();
        run(0.05f);
        return find<EmotionLayer>();
    }
    /// The emotion ids of the emotion requests sent.
    std::vector<uint64_t> sentEmotions() const {
        std::vector<uint64_t> ids;
        for (const SentRequest& request : sent())
            if (request.type == PCMD_EMOTION)
                ids.push_back(request.at(offsetof(PCMD_EMOTION_REQ, emotionId), 1));
        return ids;
    }
};

TEST_F(EmotionAndCardTypeTest, AnEmotionTouchSendsItsNumberAndEveryTouchEndCloses) {
    enter(true);
    const float w = scene->getContentSize().width;
    struct Case {
        Vec2 at;
        std::vector<uint64_t> sent;
    };
    // The numbers run six to a row, 0 to 5 above and 6 to 11 below. A column is w / 6 wide, so w /
    // 12 is the middle of the first one and gives 6. At x = w a plain division would give column
    // 6, one past the end, and the expected 11 requires it to be held at column 5.
    const std::vector<Case> cases = {
        {Vec2(w / 12, 50), {6}},  // lower row, first picture
        {Vec2(w - 1, 150), {5}},  // upper row, last picture
        {Vec2(w, 50), {11}},      // the right edge still belongs to the last picture
        {Vec2(w / 2, 201), {}},   // above the strip: closes without sending
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.x);
        // Each touch closes the strip, so every case opens it anew.
        ASSERT_NE(openEmotions(), nullptr);
        EXPECT_EQ(find<EmotionLayer>()->getTag(), PANEL_TAG_EMOTION);
        // Without this the requests of earlier cases would be counted again.
        forget();
        tap(c.at);
        EXPECT_EQ(find<EmotionLayer>(), nullptr);
        EXPECT_EQ(sentEmotions(), c.sent);
    }
}

TEST_F(EmotionAndCardTypeTest, ASpectatorsEmotionIsNotSent) {
    enter(false);
    ASSERT_NE(openEmotions(), nullptr);
    // This point lies in the first picture of the lower row, where a seated player's touch would
    // send 6. Nothing is sent because the user only watches, not because the touch missed.
    tap(Vec2(10, 10));
    EXPECT_EQ(find<EmotionLayer>(), nullptr);
    // Checks all requests and not just emotions, so no other kind may go out either.
    EXPECT_TRUE(sent().empty());
}

TEST_F(EmotionAndCardTypeTest, CardTypesListTenRowsOfFiveCardsAndCloseOnAnyTouch) {
    enter(false);
    controller->cardTypeActionCallback();
    run(0.05f);
    auto* drawer = dynamic_cast<CardTypeLayer*>(scene->getChildByTag(PANEL_TAG_CARD_TYPE));
    ASSERT_NE(drawer, nullptr);
    // Cards and labels are gathered in the order of the drawer's children, so the indexes below
    // rely on the rows being added from top to bottom and each row from left to right.
    std::vector<CardSprite*> cards;
    std::vector<engine::Label*> names;
    for (engine::Node* child : drawer->getChildren()) {
        if (auto* card = dynamic_cast<CardSprite*>(child)) cards.push_back(card);
        if (auto* label = dynamic_cast<engine::Label*>(child)) names.push_back(label);
    }
    ASSERT_EQ(cards.size(), 50u);
    ASSERT_EQ(names.size(), 10u);
    const float h = drawer->getContentSize().height;
    // The flush row (the fifth) reads K, J, Q, 7, 3 of suit 0, left to right, overlapping.
    const std::vector<int8_t> flush = {0x0D, 0x0B, 0x0C, 0x07, 0x03};
    // With five cards to a row, the fifth row starts at index 4 * 5 = 20. Its cards stand at x =
    // 40, 82, 124, 166 and 208, and rows are 90 apart, so y is h - 100 - 360 = h - 460.
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(cards[20 + k]->getCard(), flush[k]);
        EXPECT_EQ(cards[20 + k]->getPosition(), Vec2(40 + 42 * k, h - 100 - 90 * 4));
        EXPECT_FLOAT_EQ(cards[20 + k]->getScale(), 0.5f);
    }
    // No language package: every hand type shows its cards with no text.
    for (engine::Label* name : names) EXPECT_EQ(name->getString(), "");
    // A touch on a card closes the drawer too.
    const engine::Size card = cards[0]->getContentSize();
    // The point is given in the card's own unscaled units; convertToWorldSpace applies its half
    // scale and its position.
    tap(cards[0]->convertToWorldSpace(Vec2(card.width / 2, card.height * 0.9f)));
    EXPECT_EQ(scene->getChildByTag(PANEL_TAG_CARD_TYPE), nullptr);
}

TEST_F(EmotionAndCardTypeTest, TheLocalTurnClosesTheInformationalPanels) {
    buildViews(false, true);  // the real action bar
    const PDATA_PLAYER local = ServerMessages::player(LOCAL, 4, 1000, PLAYER_SEATED, "me");
    deliver(ServerMessages::snapshot(ROOM, TABLE_STARTED, 0,
                                     {ServerMessages::player(2001, 1, 800, PLAYER_SEATED), local}, 9, local));
    // Both panels must be seen open first, or finding them gone after the deal would prove
    // nothing.
    ASSERT_NE(openEmotions(), nullptr);
    controller->cardTypeActionCallback();
    run(0.05f);
    ASSERT_NE(scene->getChildByTag(PANEL_TAG_CARD_TYPE), nullptr);
    CPMessage deal = ServerMessages::ofType(PCMD_GAME_START);
    deal.deal.holeCards[0] = 0x11;
    deal.deal.holeCards[1] = 0x2D;
    // Naming the local user as next makes this deal his turn, and canCheck lets the tap below
    // produce a check.
    deal.deal.action.nextUserId = LOCAL;
    deal.deal.action.thinkTime = 15;
    deal.deal.action.canCheck = 1;
    deliver(deal);
    run(0.05f);
    // Nothing lies over the turn's controls, and a tap on them reaches them.
    EXPECT_EQ(find<EmotionLayer>(), nullptr);
    EXPECT_EQ(scene->getChildByTag(PANEL_TAG_CARD_TYPE), nullptr);
    forget();
    // The height is about 192, lower than the 201 that counts as above the emotion strip, so a
    // strip left open could take this touch before the action bar did.
    tap(Vec2(585, 1334.0f / 6 - 30));
    std::vector<uint32_t> types;
    for (const SentRequest& request : sent()) types.push_back(request.type);
    // The full list is compared: the tap sends one check and nothing else.
    EXPECT_EQ(types, std::vector<uint32_t>{PCMD_CHECK});
}

}  // namespace
