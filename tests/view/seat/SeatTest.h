#pragma once

#include <string>
#include <vector>

#include "engine/ClippingNode.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "model/Room.h"
#include "support/ViewTest.h"
#include "view/seat/SeatSprite.h"
#include "view/table/CardSprite.h"
#include "view/table/NumberLabel.h"

/// Nine seat views built as the table builds them (index k at display position k + 1), on a
/// controller with recording views. `tell` hands a message to the controller, which updates the
/// model, and then to the seats the table layer would call.
class SeatTest : public ViewTest {
protected:
    static constexpr int ALL = -1;
    static constexpr int OCCUPIED = -2;
    static constexpr uint32_t OTHER = 2001;
    static constexpr uint32_t THIRD = 3001;

    void SetUp() override {
        ViewTest::SetUp();
        buildViews(false, false);
        for (int k = 0; k < 9; ++k) {
            SeatSprite* seat =
                SeatSprite::createWith("game_seat_empty.png", "game_seat_empty.png", "game_seat_empty.png");
            seat->setSeatIndex(static_cast<int8_t>(k));
            seat->setDisplayPosition(static_cast<int8_t>(k + 1));
            seat->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
            seat->setContentSize(engine::Size(100, 100));
            seat->setTag(101 + k);
            seat->constructUI();
            seat->setController(controller);
            scene->addChild(seat);
            seats.push_back(seat);
        }
    }

    /// Delivers `message` to the controller, then calls `handler` on the seat with index `to`, on
    /// every seat (ALL) or on the occupied ones (OCCUPIED).
    void tell(CPMessage message, void (SeatSprite::*handler)(CPMessage*), int to = ALL) {
        deliver(message);
        for (SeatSprite* seat : seats) {
            if (to == OCCUPIED ? seat->getPlayer() != nullptr : to == ALL || seat->getSeatIndex() == to)
                (seat->*handler)(&message);
        }
    }

    /// A snapshot of a started table without a hand: the local user at seat 4 with 1000 chips,
    /// OTHER at seat 1 with 800, THIRD at seat 7 with 600, all seated.
    void enterThree() {
        const PDATA_PLAYER local = ServerMessages::player(LOCAL, 4, 1000, PLAYER_SEATED, "me");
        tell(ServerMessages::snapshot(ROOM, TABLE_STARTED, 0,
                                      {ServerMessages::player(OTHER, 1, 800, PLAYER_SEATED, "other"), local,
                                       ServerMessages::player(THIRD, 7, 600, PLAYER_SEATED, "third")},
                                      9, local),
             &SeatSprite::onEnterRoom);
    }

    /// A snapshot taken while a hand runs: OTHER at seat 1, the local user at seat 4 with 980
    /// chips, THIRD at seat 7, all playing unless `thirdStatus` says otherwise; no hand details.
    static CPMessage runningHand(uint32_t otherChips, uint32_t thirdChips,
                                 uint32_t thirdStatus = PLAYER_PLAYING) {
        const PDATA_PLAYER local = ServerMessages::player(LOCAL, 4, 980, PLAYER_PLAYING, "me");
        return ServerMessages::snapshot(
            ROOM, TABLE_STARTED, GAME_IN_PROGRESS,
            {ServerMessages::player(OTHER, 1, otherChips, PLAYER_PLAYING, "other"), local,
             ServerMessages::player(THIRD, 7, thirdChips, thirdStatus, "third")},
            9, local);
    }

    /// A hand snapshot's entry: what `userId` last did, leaving it `chips` and `roundBet`.
    static PDATA_OPERATE operated(uint32_t userId, uint32_t roundBet, uint32_t chips, uint8_t operation) {
        PDATA_OPERATE operate;
        operate.userId = userId;
        operate.roundBet = roundBet;
        operate.chips = chips;
        operate.operation = operation;
        return operate;
    }

    /// A deal with the dealer at seat 7, the small blind (10) at 1, the big blind (20) at 4 (the
    /// local player) and `next` to act.
    static CPMessage dealOf(uint8_t card0, uint8_t card1, uint32_t next, uint32_t smallBlindChips = 790) {
        CPMessage message = ServerMessages::withBlinds(ServerMessages::deal(card0, card1, next),
                                                       {1, 10, smallBlindChips}, {4, 20, 980});
        message.deal.dealerSeat = 7;
        return message;
    }

    /// enterThree, then a hand with the local player holding two kings, THIRD to act.
    void startHand() {
        enterThree();
        tell(dealOf(0x0D, 0x1D, THIRD), &SeatSprite::onGameStart, OCCUPIED);
    }

    SeatSprite* seat(int index) const { return seats[index]; }

    template <typename T = engine::Node>
    static T* child(const SeatSprite* seat, const char* name) {
        return dynamic_cast<T*>(seat->getChildByName(name));
    }
    static bool shown(const SeatSprite* seat, const char* name) {
        engine::Node* node = seat->getChildByName(name);
        return node && node->isVisible();
    }
    static engine::MenuItem* button(const SeatSprite* seat) {
        return dynamic_cast<engine::MenuItem*>(
            seat->getChildByName(SeatSprite::kNameMenu)->getChildByName(SeatSprite::kNameButton));
    }
    static std::string numberText(const SeatSprite* seat, const char* name) {
        return child<NumberLabel>(seat, name)->getString();
    }
    static std::string labelText(const SeatSprite* seat, const char* name) {
        return child<engine::Label>(seat, name)->getString();
    }
    using ViewTest::showsFrame;
    /// True when the seat's child `name` shows `frame`.
    static bool showsFrame(const SeatSprite* seat, const char* name, const std::string& frame) {
        return showsFrame(seat->getChildByName(name), frame);
    }
    /// The head clip's content.
    static engine::Node* headContent(const SeatSprite* seat) {
        return seat->getChildByName(SeatSprite::kNameHead)->getChildren().front();
    }

    Player* deskPlayer(uint32_t userId) const { return controller->getDesk()->getPlayerByID(userId); }

    std::vector<SeatSprite*> seats;
};
