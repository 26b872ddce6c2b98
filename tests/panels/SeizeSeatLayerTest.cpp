// The buy-in panel headless: opened by the controller from the server's reservation reply or the
// top-up command, dragged through the event dispatcher, confirmed and closed through its buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "model/Player.h"
#include "panels/DialogLayer.h"
#include "panels/SeizeSeatLayer.h"
#include "support/ViewTest.h"
#include "view/table/NumberLabel.h"

namespace {

using engine::Vec2;
using Phase = engine::InputEvent::Type;

constexpr float W = 750, H = 1334;
constexpr float TRACK_LEFT = W / 2 - 283.0f / 2;
constexpr float TRACK_Y = H / 2 + 20;
constexpr uint8_t SEAT = 3;

class SeizeSeatTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        buildViews(false, false);
        // A counter behind everything stands in for the table and its views: it sees what the
        // panel lets through.
        director()->getEventDispatcher()->removeAllEventListeners();
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) { return ++touchesBeneath, true; };
        director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    }

    /// Enters a started table as a watcher, with the room's fee percentage `feePercent`.
    void enterWatching(uint32_t feePercent = 0) {
        const PDATA_PLAYER local = ServerMessages::player(LOCAL, 100, 0, PLAYER_WATCHING, "me");
        CPMessage snapshot = ServerMessages::snapshot(
            ROOM, TABLE_STARTED, 0, {ServerMessages::player(2001, 1, 800, PLAYER_SEATED)}, 9, local);
        snapshot.room.feePercent = feePercent;
        deliver(snapshot);
    }

    /// The server grants seat SEAT to the local user with these limits and wealth.
    void grant(uint32_t minBuyIn, uint32_t maxBuyIn, uint32_t wealth) {
        CPMessage reply = ServerMessages::occupy(PCMD_OCCUPY, LOCAL, SEAT, 1);
        reply.occupy.minBuyIn = minBuyIn;
        reply.occupy.maxBuyIn = maxBuyIn;
        reply.occupy.wealth = wealth;
        deliver(reply);
        director()->stepFrame(0);
        forget();
    }

    /// Enters a started table seated at seat 4 with `chips` and the buy-in limits `min`..`max`
    /// kept from the reservation, beside another player.
    void enterSeatedWith(uint32_t chips, uint32_t min, uint32_t max) {
        PDATA_PLAYER local = ServerMessages::player(LOCAL, 4, chips, PLAYER_SEATED, "me");
        local.minBuyIn = min;
        local.maxBuyIn = max;
        deliver(ServerMessages::snapshot(
            ROOM, TABLE_STARTED, 0, {local, ServerMessages::player(2001, 1, 800, PLAYER_SEATED)}, 9, local));
    }

    /// A watcher at a table charging `feePercent` holds the reservation.
    void reserve(uint32_t minBuyIn = 400, uint32_t maxBuyIn = 4000, uint32_t wealth = 3000,
                 uint32_t feePercent = 0) {
        enterWatching(feePercent);
        grant(minBuyIn, maxBuyIn, wealth);
    }

    SeizeSeatLayer* panel() const { return dynamic_cast<SeizeSeatLayer*>(scene->getChildByTag(10)); }
    std::string number(int tag) const {
        auto* label = dynamic_cast<NumberLabel*>(panel()->getChildByTag(tag));
        return label ? label->getString() : "(none)";
    }
    engine::Node* numberNode(int tag) const { return panel()->getChildByTag(tag); }

    /// The panel's children of type T, in the order they were added.
    template <typename T>
    std::vector<T*> children() const {
        std::vector<T*> found;
        for (engine::Node* child : panel()->getChildren())
            if (auto* node = dynamic_cast<T*>(child)) found.push_back(node);
        return found;
    }
    std::vector<engine::MenuItemImage*> buttons() const {
        std::vector<engine::MenuItemImage*> items;
        for (engine::Menu* menu : children<engine::Menu>())
            for (engine::Node* item : menu->getChildren())
                items.push_back(dynamic_cast<engine::MenuItemImage*>(item));
        return items;
    }
    /// The plain sprites of the panel (number labels are sprites too): the thumb, then the two
    /// chip icons.
    std::vector<engine::Sprite*> sprites() const {
        std::vector<engine::Sprite*> found;
        for (engine::Sprite* sprite : children<engine::Sprite>())
            if (!dynamic_cast<NumberLabel*>(sprite)) found.push_back(sprite);
        return found;
    }
    engine::Sprite* thumb() const { return sprites()[0]; }

    void touch(Phase phase, float x, float y = TRACK_Y, int id = 0) {
        director()->getEventDispatcher()->dispatchTouch(phase, id, Vec2(x, y));
    }
    /// Drags the thumb from where it stands to `x` and lets go with `end`.
    void drag(float x, Phase end = Phase::TOUCH_ENDED) {
        touch(Phase::TOUCH_BEGAN, thumb()->getPositionX());
        touch(Phase::TOUCH_MOVED, x);
        touch(end, x);
    }
    void tap(engine::Node* item) {
        const Vec2 at = item->convertToWorldSpace(
            Vec2(item->getContentSize().width / 2, item->getContentSize().height / 2));
        touch(Phase::TOUCH_BEGAN, at.x, at.y);
        touch(Phase::TOUCH_ENDED, at.x, at.y);
        director()->stepFrame(0);
    }
    engine::MenuItemImage* closeButton() const { return buttons()[0]; }
    engine::MenuItemImage* confirmButton() const { return buttons()[1]; }

    int touchesBeneath = 0;
};

TEST_F(SeizeSeatTest, AGrantedReservationOpensThePanelWithTheReplysLimits) {
    const struct {
        uint32_t min, max;
        uint32_t shownMin, shownMax;
    } cases[] = {{500, 2500, 500, 2500}, {0, 0, 400, 4000}};
    for (const auto& c : cases) {
        reserve(c.min, c.max);
        ASSERT_NE(panel(), nullptr);
        EXPECT_EQ(panel()->getLocalZOrder(), 5);
        EXPECT_EQ(panel()->getSeatId(), SEAT);
        EXPECT_FALSE(panel()->isRebuy());
        EXPECT_EQ(panel()->getMinBuyIn(), c.shownMin);
        EXPECT_EQ(panel()->getMaxBuyIn(), c.shownMax);
        EXPECT_EQ(number(100), std::to_string(c.shownMin));
        EXPECT_EQ(number(101), "3000");
        EXPECT_EQ(number(102), "0");
        EXPECT_TRUE(showsFrame(confirmButton()->getNormalImage(), "game_sitDown_normal.png"));
        EXPECT_TRUE(showsFrame(confirmButton()->getSelectedImage(), "game_sitDown_press.png"));
        controller->clear();
    }
}

TEST_F(SeizeSeatTest, PartsStandWhereThePanelsGeometryPutsThem) {
    reserve();
    const auto frames = children<engine::Scale9Sprite>();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0]->getContentSize(), engine::Size(W - 60, H / 2 + 40));
    EXPECT_EQ(frames[0]->getPosition(), Vec2(W / 2, H / 2));
    EXPECT_EQ(frames[1]->getContentSize(), engine::Size(283, 22));
    EXPECT_EQ(frames[1]->getPosition(), Vec2(W / 2, TRACK_Y));
    EXPECT_EQ(thumb()->getPosition(), Vec2(TRACK_LEFT, TRACK_Y));
    EXPECT_EQ(closeButton()->getPosition(), Vec2(W - 50, 3 * H / 4));
    EXPECT_EQ(confirmButton()->getPosition(), Vec2(W / 2, H / 4 + 100));

    // Labels in order: title, blinds, blind caption, chips caption, wealth caption, fee caption,
    // the reservation's countdown.
    const auto labels = children<engine::Label>();
    ASSERT_EQ(labels.size(), 7u);
    EXPECT_EQ(labels[0]->getString(), "table");
    EXPECT_EQ(labels[1]->getString(), "10/20");
    EXPECT_FLOAT_EQ(labels[1]->getPositionX(), W / 3);
    EXPECT_EQ(labels[2]->getString(), "Blind");
    EXPECT_FLOAT_EQ(labels[2]->getBoundingBox().getMaxY(), labels[1]->getBoundingBox().getMinY() - 10);
    EXPECT_EQ(labels[3]->getString(), "chips");
    EXPECT_EQ(labels[3]->getPositionY(), labels[2]->getPositionY());
    EXPECT_EQ(numberNode(100)->getPosition(), Vec2(2 * W / 3, labels[1]->getPositionY()));

    // Wealth and fee rows: caption, icon and number 10 apart; the captions end at the same x.
    const engine::Label* wealth = labels[4];
    const engine::Label* fee = labels[5];
    EXPECT_EQ(wealth->getString(), "Wealth:");
    EXPECT_FLOAT_EQ(wealth->getPositionX(), W / 2 - wealth->getContentSize().width / 2 - 60);
    EXPECT_FLOAT_EQ(wealth->getBoundingBox().getMidY(),
                    TRACK_Y - 11 - wealth->getContentSize().height / 2 - 50);
    EXPECT_EQ(fee->getString(), "Fee:");
    EXPECT_FLOAT_EQ(fee->getBoundingBox().getMaxX(), wealth->getBoundingBox().getMaxX());
    EXPECT_FLOAT_EQ(fee->getBoundingBox().getMaxY(), wealth->getBoundingBox().getMinY() - 20);
    const auto icons = sprites();
    ASSERT_EQ(icons.size(), 3u);
    const struct {
        const engine::Label* caption;
        engine::Sprite* icon;
        engine::Node* number;
    } rows[] = {{wealth, icons[1], numberNode(101)}, {fee, icons[2], numberNode(102)}};
    for (const auto& row : rows) {
        EXPECT_TRUE(showsFrame(row.icon, "game_chip_tip.png"));
        const float iconLeft = row.icon->getPositionX() - row.icon->getContentSize().width / 2;
        const float iconRight = iconLeft + row.icon->getContentSize().width;
        EXPECT_FLOAT_EQ(iconLeft, row.caption->getBoundingBox().getMaxX() + 10);
        EXPECT_FLOAT_EQ(row.number->getPositionX() - row.number->getContentSize().width / 2, iconRight + 10);
        EXPECT_EQ(row.number->getPositionY(), row.caption->getPositionY());
    }
}

// The top is the smaller of the maximum and what the wealth pays with the 5 % fee on top:
// 2858 + 142 of 3000, 15978300 + 798915 of 2^24 - 1.
TEST_F(SeizeSeatTest, TheThumbGivesAnAmountBetweenTheMinimumAndWhatTheWealthPaysWithItsFee) {
    const struct {
        const char* name;
        uint32_t max, wealth;
        float x;  // where the thumb is let go
        float thumbX;
        uint32_t amount;
    } cases[] = {
        {"0.02 % from the left end", 4000, 3000, TRACK_LEFT + 0.0002f * 283, TRACK_LEFT + 0.0002f * 283, 400},
        {"0.02 % from the right end", 4000, 3000, TRACK_LEFT + 0.9998f * 283, TRACK_LEFT + 0.9998f * 283,
         2858},
        {"the middle, to the nearest big blind", 4000, 3000, TRACK_LEFT + 283.0f / 2, TRACK_LEFT + 283.0f / 2,
         1620},
        {"past the right end, wealth above the maximum", 4000, 9000, 740, TRACK_LEFT + 283, 4000},
        {"past the left end", 4000, 3000, 10, TRACK_LEFT, 400},
        {"the right end, wealth at 2^24 - 1", 20000000, 16777215, TRACK_LEFT + 283, TRACK_LEFT + 283,
         15978300},
        {"the right end, wealth below the minimum: nothing to drag", 4000, 300, TRACK_LEFT + 283, TRACK_LEFT,
         400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reserve(400, c.max, c.wealth, 5);
        drag(c.x);
        EXPECT_FLOAT_EQ(thumb()->getPositionX(), c.thumbX);
        EXPECT_EQ(thumb()->getPositionY(), TRACK_Y);
        EXPECT_EQ(panel()->getChosenAmount(), c.amount);
        EXPECT_EQ(number(100), std::to_string(c.amount));
        // The fee follows the amount and stays 10 right of its icon however long it grows.
        EXPECT_EQ(number(102), std::to_string(c.amount / 20));
        const engine::Sprite* feeIcon = sprites()[2];
        EXPECT_FLOAT_EQ(numberNode(102)->getPositionX(),
                        feeIcon->getPositionX() + feeIcon->getContentSize().width / 2 +
                            numberNode(102)->getContentSize().width / 2 + 10);
        EXPECT_EQ(touchesBeneath, 0);
        controller->clear();
    }
}

TEST_F(SeizeSeatTest, FeeFollowsTheHostsLevelsOrElseTheRoomsPercentage) {
    const struct {
        std::vector<HostInterface::FeeLevel> levels;
        uint32_t feePercent, amount, fee;
    } cases[] = {
        {{{0, 999, 0.05f}, {1000, -1, 0.03f}}, 0, 1000, 30},
        {{{0, 999, 0.05f}, {1000, -1, 0.03f}}, 0, 999, 49},
        {{}, 5, 200, 10},
        {{{0, -1, 1e30f}}, 0, 4000, UINT32_MAX},
    };
    for (const auto& c : cases) {
        host.feeLevels = c.levels;
        reserve(400, 4000, 3000, c.feePercent);
        EXPECT_EQ(panel()->feeFor(c.amount), c.fee) << c.amount;
        controller->clear();
    }
}

TEST_F(SeizeSeatTest, EqualLimitsHoldTheThumbAndConfirmBuysInWithTheMinimum) {
    reserve(1000, 1000);
    drag(TRACK_LEFT + 200);
    EXPECT_EQ(thumb()->getPositionX(), TRACK_LEFT);
    EXPECT_EQ(number(100), "1000");
    EXPECT_EQ(touchesBeneath, 0);
    tap(confirmButton());
    ASSERT_EQ(sentTypes(), std::vector<uint32_t>{PCMD_SIT_DOWN});
    EXPECT_EQ(sent()[0].at(8, 4), 1000u);
    EXPECT_EQ(sent()[0].at(12, 1), SEAT);
    EXPECT_EQ(panel(), nullptr);
}

TEST_F(SeizeSeatTest, ASecondFingerIsRefusedWhileTheThumbIsDragged) {
    reserve();
    touch(Phase::TOUCH_BEGAN, TRACK_LEFT);
    touch(Phase::TOUCH_BEGAN, 100, 100, 1);
    EXPECT_EQ(touchesBeneath, 1);
    touch(Phase::TOUCH_MOVED, TRACK_LEFT + 283);
    EXPECT_EQ(panel()->getChosenAmount(), 3000u);
    // A touch beside the thumb is claimed without moving anything.
    touch(Phase::TOUCH_ENDED, TRACK_LEFT + 283);
    touch(Phase::TOUCH_BEGAN, 100, 100, 2);
    touch(Phase::TOUCH_MOVED, TRACK_LEFT, TRACK_Y, 2);
    touch(Phase::TOUCH_ENDED, TRACK_LEFT, TRACK_Y, 2);
    EXPECT_EQ(touchesBeneath, 1);
    EXPECT_EQ(panel()->getChosenAmount(), 3000u);
}

TEST_F(SeizeSeatTest, ACancelledDragKeepsTheLastAmount) {
    reserve();
    touch(Phase::TOUCH_BEGAN, TRACK_LEFT);
    touch(Phase::TOUCH_MOVED, TRACK_LEFT + 283.0f / 2);
    touch(Phase::TOUCH_CANCELLED, TRACK_LEFT + 283);
    EXPECT_EQ(panel()->getChosenAmount(), 1700u);
    EXPECT_FLOAT_EQ(thumb()->getPositionX(), TRACK_LEFT + 283.0f / 2);
    // The drag is over: a new finger elsewhere moves nothing.
    touch(Phase::TOUCH_BEGAN, 100, 100);
    touch(Phase::TOUCH_MOVED, TRACK_LEFT);
    EXPECT_EQ(panel()->getChosenAmount(), 1700u);
}

TEST_F(SeizeSeatTest, ConfirmSitsDownOrTopsUpByTheLocalPlayersStatus) {
    const struct {
        const char* name;
        int32_t status;
        uint32_t wealth;
        std::vector<uint32_t> sent;
        bool storeOffered;
    } cases[] = {
        {"reserving", PLAYER_OCCUPYING, 3000, {PCMD_SIT_DOWN}, false},
        {"reserving, wealth below the amount", PLAYER_OCCUPYING, 300, {PCMD_CANCEL_OCCUPY}, true},
        {"seated", PLAYER_SEATED, 3000, {PCMD_SIT_DOWN}, false},
        {"in a hand", PLAYER_PLAYING, 3000, {PCMD_SIT_DOWN}, false},
        {"watching", PLAYER_WATCHING, 3000, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reserve(400, 4000, c.wealth);
        controller->getPlayer()->status = c.status;
        tap(confirmButton());
        EXPECT_EQ(panel(), nullptr);
        EXPECT_EQ(sentTypes(), c.sent);
        if (c.sent == std::vector<uint32_t>{PCMD_SIT_DOWN}) {
            EXPECT_EQ(sent()[0].at(8, 4), 400u);
            EXPECT_EQ(sent()[0].at(12, 1), SEAT);
        }
        EXPECT_EQ(scene->getChildByTag(DIALOG_TAG_TO_BUY) != nullptr, c.storeOffered);
        controller->clear();
        forget();
    }
}

TEST_F(SeizeSeatTest, CloseGivesTheReservationBackAndTheServersAnswerClosesThePanel) {
    reserve();
    tap(closeButton());
    ASSERT_EQ(sentTypes(), std::vector<uint32_t>{PCMD_CANCEL_OCCUPY});
    EXPECT_EQ(sent()[0].at(8, 1), SEAT);
    ASSERT_NE(panel(), nullptr);
    deliver(ServerMessages::occupy(PCMD_CANCEL_OCCUPY, LOCAL, SEAT, 0));
    director()->stepFrame(0);
    EXPECT_EQ(panel(), nullptr);
}

TEST_F(SeizeSeatTest, TopUpOpensWithTheKeptLimitsAndClosesAtOnce) {
    enterSeatedWith(100, 600, 2000);
    controller->addScoreActionCallback();
    ASSERT_NE(panel(), nullptr);
    EXPECT_TRUE(panel()->isRebuy());
    EXPECT_EQ(panel()->getSeatId(), 4);
    EXPECT_EQ(panel()->getMinBuyIn(), 600u);
    EXPECT_EQ(panel()->getMaxBuyIn(), 2000u);
    EXPECT_TRUE(showsFrame(confirmButton()->getNormalImage(), "game_rebuy_normal.png"));
    EXPECT_TRUE(showsFrame(confirmButton()->getSelectedImage(), "game_rebuy_press.png"));
    // The top fills the stack to the maximum: 2000 less the 100 held.
    drag(TRACK_LEFT + 283);
    tap(confirmButton());
    ASSERT_EQ(sentTypes(), std::vector<uint32_t>{PCMD_SIT_DOWN});
    EXPECT_EQ(sent()[0].at(8, 4), 1900u);
    EXPECT_EQ(sent()[0].at(12, 1), 4u);

    // While that top-up is on its way the stack is full: there is nothing to top up.
    forget();
    controller->addScoreActionCallback();
    EXPECT_EQ(panel(), nullptr);
    EXPECT_TRUE(sentTypes().empty());
}

TEST_F(SeizeSeatTest, StepButtonsMoveTheAmountOneBigBlindToAnExactFigure) {
    reserve(400, 4000, 3000);
    engine::MenuItemImage* down = panel()->getStepDownButton();
    engine::MenuItemImage* up = panel()->getStepUpButton();
    ASSERT_TRUE(down && up);
    // Beside the amount, left and right.
    EXPECT_EQ(down->getPositionY(), numberNode(100)->getPositionY());
    EXPECT_LT(down->getBoundingBox().getMaxX(), numberNode(100)->getBoundingBox().getMinX());
    EXPECT_GT(up->getBoundingBox().getMinX(), numberNode(100)->getBoundingBox().getMaxX());
    EXPECT_FALSE(down->isEnabled()) << "at the minimum";
    EXPECT_TRUE(up->isEnabled());

    // The thumb lands on whole big blinds: 1000 is reached from a drag by a few steps.
    drag(TRACK_LEFT + 283 * 0.25f);
    const uint32_t dragged = panel()->getChosenAmount();
    EXPECT_EQ(dragged % 20, 0u) << dragged;
    while (panel()->getChosenAmount() < 1000) tap(up);
    while (panel()->getChosenAmount() > 1000) tap(down);
    EXPECT_EQ(number(100), "1000");
    EXPECT_FLOAT_EQ(thumb()->getPositionX(), TRACK_LEFT + 283.0f * 600 / 2600);
    tap(up);
    EXPECT_EQ(number(100), "1020");
    tap(down);

    // The top is the wealth, kept exact; one step down from it is a whole big blind again.
    drag(TRACK_LEFT + 283);
    EXPECT_EQ(number(100), "3000");
    EXPECT_FALSE(up->isEnabled());
    tap(down);
    EXPECT_EQ(number(100), "2980");
    EXPECT_EQ(touchesBeneath, 0);
    tap(confirmButton());
    ASSERT_EQ(sentTypes(), std::vector<uint32_t>{PCMD_SIT_DOWN});
    EXPECT_EQ(sent()[0].at(8, 4), 2980u);
}

// A 400-600 table: a stack of 380 leaves room for 220, below the minimum, and the whole slider
// offers that room.
TEST_F(SeizeSeatTest, ATopUpOffersTheRoomLeftEvenBelowTheMinimum) {
    enterSeatedWith(380, 400, 600);
    controller->addScoreActionCallback();
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(number(100), "220");
    for (float x : {TRACK_LEFT, TRACK_LEFT + 283}) {
        drag(x);
        EXPECT_EQ(panel()->getChosenAmount(), 220u) << x;
    }
    tap(confirmButton());
    ASSERT_EQ(sentTypes(), std::vector<uint32_t>{PCMD_SIT_DOWN});
    EXPECT_EQ(sent()[0].at(8, 4), 220u);
}

// The chips put into a hand not folded may all come back: the room left counts them, as the
// server does. 390 at a 400-600 table, 20 of them posted as the big blind: room for 210.
TEST_F(SeizeSeatTest, ATopUpDuringAHandCountsTheChipsPutIn) {
    enterSeatedWith(390, 400, 600);
    deliver(ServerMessages::withBlinds(ServerMessages::deal(0x11, 0x2D, 2001), {1, 10, 790}, {4, 20, 370}));
    controller->getPlayer()->chips = 370;  // as the seat view writes it after the blind
    controller->addScoreActionCallback();
    ASSERT_NE(panel(), nullptr);
    drag(TRACK_LEFT + 283);
    EXPECT_EQ(panel()->getChosenAmount(), 210u);
}

TEST_F(SeizeSeatTest, TheReservationCountsDownAndARunOutOneIsTold) {
    reserve();
    ASSERT_NE(panel()->getCountdownLabel(), nullptr);
    EXPECT_EQ(panel()->getCountdownLabel()->getString(), "Seat held for 30 s");
    // Inside the frame, under the confirm button.
    const engine::Rect box = panel()->getCountdownLabel()->getBoundingBox();
    EXPECT_LT(box.getMaxY(), confirmButton()->getBoundingBox().getMinY());
    EXPECT_GT(box.getMinY(), H / 4 - 20);
    run(1.0f);
    EXPECT_EQ(panel()->getCountdownLabel()->getString(), "Seat held for 29 s");

    // The server gives the seat away when the time is up.
    deliver(ServerMessages::occupy(PCMD_CANCEL_OCCUPY, LOCAL, SEAT, 0));
    director()->stepFrame(0);
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(popText(), "Your seat reservation ran out");

    // Given back by the close button, it is not news.
    controller->clear();
    reserve();
    tap(closeButton());
    deliver(ServerMessages::occupy(PCMD_CANCEL_OCCUPY, LOCAL, SEAT, 0));
    director()->stepFrame(0);
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(popText(), "");
}

TEST_F(SeizeSeatTest, ASnapshotOrARefusedReservationClosesThePanel) {
    reserve();
    enterWatching();
    director()->stepFrame(0);
    EXPECT_EQ(panel(), nullptr);

    grant(400, 4000, 3000);
    ASSERT_NE(panel(), nullptr);
    deliver(ServerMessages::occupy(PCMD_OCCUPY, LOCAL, SEAT, 3));
    director()->stepFrame(0);
    EXPECT_EQ(panel(), nullptr);
}

}  // namespace
