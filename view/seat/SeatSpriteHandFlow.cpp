// The seat's handlers of one hand: the deal, the betting events, the streets, the result and its
// clean-up, the local player's own decision and the chips' flights.
#include "controller/SeatCommands.h"
#include "engine/CallFunc.h"
#include "engine/CallFuncN.h"
#include "engine/ClippingNode.h"
#include "engine/DelayTime.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/MoveTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "logic/GameLogic.h"
#include "model/Room.h"
#include "net/CPMessage.h"
#include "net/OPERATE_TYPE.h"
#include "view/seat/SeatSprite.h"
#include "view/table/CardSprite.h"
#include "view/table/NumberLabel.h"
#include "view/table/PublicCardsContainer.h"

namespace {

// Shared by tipOf() and onGameStart(), where a blind can put a player all in before any operation
// has named a tip.
constexpr const char* ALL_IN_TIP = "game_allIn_tip.png";

// Seconds the result stays before the clean-up.
constexpr float RESULT_SECONDS = 5.0f;
// The result's two timed steps, so that a later result can stop them.
constexpr int RESULT_SHOW_TAG = 0x5e51;
// Has to differ from RESULT_SHOW_TAG, because onGameEnd() stops and restarts the two steps
// separately.
constexpr int RESULT_CLEAN_UP_TAG = 0x5e52;

}  // namespace

// Maps an operation to the sprite frame of its tip. An operation outside the list gives an empty
// string and never null, so the result can always be passed on as a string.
const char* SeatSprite::tipOf(uint8_t operation) {
    switch (operation) {
        case OPERATE_CHECK:
            return "game_check_tip.png";
        case OPERATE_CALL:
            return "game_call_tip.png";
        case OPERATE_RAISE:
            return "game_raise_tip.png";
        case OPERATE_ALL_IN:
            return ALL_IN_TIP;
        case OPERATE_FOLD:
            return "game_fold_tip.png";
        case OPERATE_BET:
            return "game_bet_tip.png";
        default:
            return "";
    }
}

// The big blind is tested first, so it wins if both indices name this seat. A seat without a blind
// still gets a plain chip: callers set betChip_'s visibility and read its position straight
// afterwards.
const char* SeatSprite::blindChipOf(uint8_t smallBlindSeat, uint8_t bigBlindSeat) const {
    if (seatIndex_ == bigBlindSeat) return "game_bigBlind_tip.png";
    if (seatIndex_ == smallBlindSeat) return "game_smallBlind_tip.png";
    return "game_chip_tip.png";
}

// Needs player_ to be set. The countdown runs only on another player's seat; on the local seat the
// turn shows as handChips_ being hidden, and handChips_ comes back while somebody else is to act.
void SeatSprite::countdownFor(const PDATA_ACTION& action) {
    if (player_->userId == action.nextUserId) {
        handChips_->setVisible(false);
        if (isLocal())
            stopTimer();
        else
            startTimer(action.thinkTime);
    } else {
        stopTimer();
        handChips_->setVisible(isLocal());
    }
}

void SeatSprite::onGameStart(CPMessage* message) {
    if (!message || !controller_) return;
    if (!player_) {
        clear();
        return;
    }
    // Cleared before the status check below, so that a seat not playing this hand does not keep
    // the last hand's actor, which onDelay() compares with.
    toAct_ = 0;
    stopTimer();
    // Set even for a seat that is not playing. The last result's timed steps test the phase, so
    // from here on they leave the new hand's display alone.
    handPhase_ = IN_HAND;
    if (player_->status != PLAYER_PLAYING) return;
    const PDATA_DEAL& deal = message->deal;
    toAct_ = deal.action.nextUserId;

    const bool local = isLocal();
    if (local && controller_->desk().getPlayerByID(player_->userId)) {
        seatButton_->setVisible(false);
        seatButton_->setEnabled(false);
        headClip_->setVisible(false);
        handChips_->setVisible(true);
    } else {
        seatButton_->setVisible(true);
        seatButton_->setEnabled(true);
        showHead();
    }
    cardTypeBox_->setVisible(false);
    cardTypeLabel_->setVisible(false);
    cardTypeLabel_->setString("");
    winBox_->setVisible(false);
    winLabel_->setString("");

    const bool bigBlind = seatIndex_ == deal.bigBlindSeat;
    const bool smallBlind = seatIndex_ == deal.smallBlindSeat;
    // The chip is replaced first, then shown or hidden. With the small blind on seat 3 and the big
    // blind on seat 4, seat 4 shows the big blind chip, while seat 5 gets a plain chip that stays
    // hidden.
    recreateBetChip(blindChipOf(deal.smallBlindSeat, deal.bigBlindSeat));
    betChip_->setVisible(bigBlind || smallBlind);
    dealerButton_->setVisible(seatIndex_ == deal.dealerSeat);

    // Cards of the last hand can still be here: once the phase is IN_HAND, that hand's clean-up no
    // longer removes them.
    removeHoleCards();
    if (local) {
        handCardCover_->setVisible(false);
        createHoleCards(deal.holeCards);
    } else {
        handCardCover_->setVisible(true);
        chipsLabel_->setVisible(true);
        removeTip();
    }

    // The controller has posted the blinds.
    showChips();
    showBet(player_->roundBet);
    // The chip has just been recreated, so the label is lined up with it again. This has to come
    // before the chips' flight below, which reads the label's position as its target.
    if (player_->roundBet != 0) betLabel_->setPositionX(betChip_->getPositionX());
    // The blind took the whole stack.
    if (!local && (bigBlind || smallBlind) && player_->chips == 0) placeTip(ALL_IN_TIP);

    // Comes after the local branch above because it decides handChips_ anew: hidden if this player
    // acts first, shown on the local seat otherwise.
    countdownFor(deal.action);
    if (bigBlind || smallBlind) startChipInHandPotAnimation();
    // The argument is the number of community cards on the table, none yet at the deal.
    if (local && hand().holdsCards()) computerCardType(0);
}

void SeatSprite::onCheck(CPMessage* message) {
    onBet(message, Bet::CHECK);
}

void SeatSprite::onCall(CPMessage* message) {
    onBet(message, Bet::CALL);
}

void SeatSprite::onRaise(CPMessage* message) {
    onBet(message, Bet::RAISE);
}

void SeatSprite::onFold(CPMessage* message) {
    onBet(message, Bet::FOLD);
}

// Gives the seat one of three roles for the event: the player who acted, the player to act next,
// or a bystander. Acting is tested first, so an event naming the same user in both roles starts no
// countdown. The stack and the round bet are read from player_, so the controller must have
// updated it before this runs.
void SeatSprite::onBet(CPMessage* message, Bet bet) {
    if (!message || !player_) return;
    const PDATA_ACTION& action = message->action;
    const PDATA_OPERATE& operate = action.lastOperate;
    // Stored on every seat that holds a player, whatever its role, since a later onDelay() uses it
    // to check that the extended player is still the one to act.
    toAct_ = action.nextUserId;
    const bool local = isLocal();
    // A raise reopens the betting: the earlier check and call tips are stale.
    const bool reopens = bet == Bet::RAISE && !isFolded() && !isAllIn();

    if (player_->userId == operate.userId) {
        if (local)
            showCards();
        else
            showHead();
        stopTimer();
        // The controller has written the stack and the round bet and decided the tip.
        const BetShown& shown = hand().lastBet();
        showChips();
        showBet(player_->roundBet);
        removeTip();
        // Another seat loses its covered cards on a fold, while the local player keeps seeing the
        // folded cards, only greyed.
        if (bet == Bet::FOLD) {
            handCardCover_->setVisible(false);
            if (local) greyHoleCards();
        }
        // The picture follows the controller's choice and not `bet`, because tipOf() knows
        // operations, such as all-in, that none of the handlers above passes as a Bet.
        if (!local) placeTip(tipOf(shown.tip));
        // The local player's chips have already flown in preOperate(); starting them here as well
        // would play the flight twice. A check or a fold moves no chips.
        if ((bet == Bet::CALL || bet == Bet::RAISE) && !local && operate.roundBet != 0)
            startChipInHandPotAnimation();
    } else if (player_->userId == action.nextUserId) {
        if (reopens) removeTip();
        handChips_->setVisible(false);
        if (local) {
            stopTimer();
            headClip_->setVisible(false);
        } else {
            startTimer(action.thinkTime);
            headClip_->setVisible(true);
        }
    } else {
        // A player who only holds a reservation or waits for the next deal has no part in the
        // betting, so the waiting tip survives a raise.
        if (reopens && player_->status != PLAYER_OCCUPYING && player_->status != PLAYER_SEATED) removeTip();
        showBet(player_->roundBet);
        stopTimer();
        if (local && hand().holdsCards())
            showCards();
        else
            showHead();
    }
}

void SeatSprite::onFlop(CPMessage* message) {
    onStreet(message, 3, 1.5f);
}

void SeatSprite::onTurn(CPMessage* message) {
    onStreet(message, 4, 1.0f);
}

void SeatSprite::onRiver(CPMessage* message) {
    onStreet(message, 5, 1.0f);
}

// `boardCount` is the number of community cards once this street is out, and `delay` the seconds
// another player's countdown waits for them: 1.5 after the three flop cards, 1.0 after a single
// card.
void SeatSprite::onStreet(CPMessage* message, int boardCount, float delay) {
    if (!message || !player_) return;
    const bool local = isLocal();
    // Another player's fold, all-in or waiting tip stays.
    const bool keepsTip = !local && (isFolded() || isAllIn() || player_->status == PLAYER_OCCUPYING ||
                                     player_->status == PLAYER_SEATED);
    if (!keepsTip) removeTip();
    startChipInPotAnimation();
    // The hand is judged again on each street, since a new community card can change its best five
    // cards.
    if (local && hand().holdsCards()) computerCardType(static_cast<char>(boardCount));

    const PDATA_ACTION& action = message->board.action;
    toAct_ = action.nextUserId;
    if (player_->userId == action.nextUserId) {
        handChips_->setVisible(false);
        if (local) {
            stopTimer();
            headClip_->setVisible(false);
        } else {
            // The community cards arrive first.
            startTimerLater(action.thinkTime, delay);
        }
    } else {
        stopTimer();
        if (local && hand().holdsCards())
            showCards();
        else
            handChips_->setVisible(false);
    }
}

// Plans the result in two steps and hides the betting at once. If revealSeconds() gives 2,
// gameEndDelayDisappear() runs after 2 seconds and gameEndAniamtionFinish() after 7.
void SeatSprite::onGameEnd(CPMessage* message) {
    if (!message) return;
    if (!player_) {
        clear();
        return;
    }
    const PDATA_GAMERESULT& result = message->gameResult;
    // Both timed steps test this phase when they run, so an onGameStart() in between turns them
    // away.
    handPhase_ = HAND_OVER;
    // The board deals the run-out cards out first.
    const float delay = PublicCardsContainer::revealSeconds(result.runOutCount);
    // A hand shorter than the result's display: the last hand's clean-up would take this
    // result away while it shows; this result's own clean-up does all it would.
    stopActionByTag(RESULT_CLEAN_UP_TAG);
    stopActionByTag(RESULT_SHOW_TAG);
    engine::Action* cleanUp =
        engine::Sequence::create(engine::DelayTime::create(delay + RESULT_SECONDS),
                                 engine::CallFunc::create([this] { gameEndAniamtionFinish(); }));
    cleanUp->setTag(RESULT_CLEAN_UP_TAG);
    runAction(cleanUp);
    // The lambda captures a copy of `result`, because it runs after this handler has returned,
    // when the message may be gone.
    engine::Action* show =
        engine::Sequence::create(engine::DelayTime::create(delay),
                                 engine::CallFunc::create([this, result] { gameEndDelayDisappear(result); }));
    show->setTag(RESULT_SHOW_TAG);
    runAction(show);
    stopTimer();
    removeTip();
    handCardCover_->setVisible(false);
    betLabel_->setVisible(false);
    betChip_->setVisible(false);

    // The cards of players who are all in show while the remaining community cards are dealt.
    if (result.runOutCount < 1 || isLocal()) return;
    for (int i = 0; i < wireCount(result.itemCount, result.items); ++i) {
        const PDATA_RESULT_ITEM& item = result.items[i];
        if (item.userId != player_->userId) continue;
        // One valid card is enough to reveal the hand. A player who shows none just stays without
        // the cover.
        if (GameLogic::isCard(item.holeCards[0]) || GameLogic::isCard(item.holeCards[1])) {
            handCardCover_->setVisible(false);
            removeHoleCards();
            revealCards(item.holeCards);
        }
        break;
    }
}

// Shows the result once the run-out cards are on the board. It leaves the seat as it is after a
// fold, or when another hand has begun during the delay.
void SeatSprite::gameEndDelayDisappear(const PDATA_GAMERESULT& result) {
    if (!player_ || handPhase_ != HAND_OVER || isFolded() || !controller_) return;
    const bool local = isLocal();
    if (local && hand().holdsCards() && controller_->desk().playerCount() >= 2)
        showCards();
    else
        showHead();

    const int boardCount = hand().boardCount();
    const PDATA_RESULT_ITEM* own = nullptr;
    for (int i = 0; i < wireCount(result.itemCount, result.items); ++i) {
        const PDATA_RESULT_ITEM& item = result.items[i];
        if (item.userId != player_->userId) continue;
        own = &item;
        chipsLabel_->setString(std::to_string(player_->chips));
        // Only shown cards are judged (a hand won without a showdown shows none), and a winner's
        // cards are never greyed.
        const bool both = GameLogic::isCard(item.holeCards[0]) && GameLogic::isCard(item.holeCards[1]);
        const bool winner = item.isWinner();
        if (local) {
            // The local cards already lie face up, so they are only highlighted, and no new card
            // sprites are made.
            if (firstCard_ && secondCard_ && both) highlightBest(item.holeCards, boardCount, !winner);
        } else if (GameLogic::isCard(item.holeCards[0]) || GameLogic::isCard(item.holeCards[1])) {
            // A single shown card is revealed on its own; naming and highlighting the hand needs
            // both.
            handCardCover_->setVisible(false);
            revealCards(item.holeCards);
            if (both) showCardType(highlightBest(item.holeCards, boardCount, !winner));
        }
    }
    if (!own) return;
    placeNameAndBoxes();  // over the name as it reads now
    // Converting before subtracting lets a loss go below zero. Winning 500 after putting in 200
    // shows "+300"; winning back exactly what was put in gives 0 and shows nothing.
    const int64_t net = static_cast<int64_t>(own->won) - static_cast<int64_t>(own->putIn);
    if (net <= 0) return;
    winLabel_->setString("+" + std::to_string(net));
    winLabel_->setVisible(true);
    winBox_->setVisible(true);
}

// Ends the result's display. A seat whose hand is over, or that has no player, is wiped; a player
// who has meanwhile sat down, with the phase at NO_HAND, is left untouched.
void SeatSprite::gameEndAniamtionFinish() {
    if (!player_ || handPhase_ == HAND_OVER) {
        removeTip();
        handCardCover_->setVisible(false);
        betLabel_->setVisible(false);
        betChip_->setVisible(false);
        dealerButton_->setVisible(false);
        cardTypeBox_->setVisible(false);
        winBox_->setVisible(false);
        if (handPhase_ == HAND_OVER) winLabel_->setString("");
        removeHoleCards();
    } else if (handPhase_ == IN_HAND && isLocal()) {
        // A new hand has begun: its cards stay.
        handCardCover_->setVisible(false);
    }
}

// Does nothing while the seat's player is in a hand, so a late call cannot wipe the bets of a new
// one.
void SeatSprite::gameEndRefreshChips() {
    if (player_ && handPhase_ != HAND_OVER) return;
    betLabel_->setVisible(false);
    betLabel_->setString("0");
    betChip_->setVisible(false);
}

// Shows the local player's decision at once, without waiting for onBet(). An amount of 0, as for a
// check or a fold, leaves the stack and bet labels alone and starts no flight.
void SeatSprite::preOperate(unsigned long amount) {
    if (!player_ || !isLocal()) return;
    showCards();
    seatButton_->setVisible(false);
    stopTimer();
    // The controller has taken the chips out of the stack.
    if (amount != 0) {
        showChips();
        showBet(player_->roundBet);
    }
    removeTip();
    if (amount != 0) startChipInHandPotAnimation();
}

void SeatSprite::startChipInHandPotAnimation() {
    if (!player_) return;
    for (int i = 0; i < 5; ++i) {
        engine::Sprite* chip = engine::Sprite::createWithSpriteFrameName("game_chip_tip.png");
        chip->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        chip->setPosition(handCardCover_->getPosition());
        addChild(chip);
        chip->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.03f * i), engine::MoveTo::create(0.1f, betLabel_->getPosition()),
            engine::DelayTime::create(0.12f),
            engine::CallFuncN::create([this](engine::Node* node) { chipInHandPotAnimationFinish(node); })));
    }
}

// Each chip is a child of the seat, so without this removal five more sprites would pile up with
// every bet.
void SeatSprite::chipInHandPotAnimationFinish(engine::Node* chip) {
    if (chip) chip->removeFromParentAndCleanup(true);
}

// Takes the finished round's bet off the seat and sets the label back to zero, ready for the next
// street.
void SeatSprite::startChipInPotAnimation() {
    betChip_->setVisible(false);
    betLabel_->setVisible(false);
    betLabel_->setString("0");
}
