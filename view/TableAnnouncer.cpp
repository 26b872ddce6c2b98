/*
 * Turns what happens at the table into sentences for the host's screen reader. The message
 * handlers speak as messages come in, while a scheduled look at the scene reports a countdown
 * running low and newly opened dialogs or pop messages. The handlers share a record of each
 * player's bet in the round, filled on entering a room or dealing, emptied at a new street and
 * raised by actions, from which the amount just added is worked out. Cards and names are read from
 * the model, so it must be up to date before a handler runs.
 */
#include "view/TableAnnouncer.h"

#include <algorithm>

#include "bridge/HostBridge.h"
#include "controller/TableScreen.h"
#include "engine/Director.h"
#include "engine/ProgressTimer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "lang/LanguageManager.h"
#include "logic/CARD_TYPE.h"
#include "logic/GameLogic.h"
#include "model/Desk.h"
#include "model/Hand.h"
#include "model/Player.h"
#include "model/Room.h"
#include "net/CPMessage.h"
#include "net/OPERATE_TYPE.h"
#include "net/PacketRecords.h"
#include "panels/DialogLayer.h"
#include "panels/PanelTag.h"
#include "panels/PopMessageLayer.h"
#include "view/SpokenWords.h"
#include "view/actionbar/OperaterCMDLayer.h"

namespace {

const char* const kWatchKey = "TableAnnouncer.watch";
constexpr float kWatchSeconds = 0.2f;

}  // namespace

TableAnnouncer::TableAnnouncer(TableScreen* controller) : controller_(controller) {}

TableAnnouncer::~TableAnnouncer() {
    // The scheduled callback captures this object, so it has to be taken off the scheduler before
    // the object goes.
    if (started_) engine::Director::getInstance()->getScheduler()->unschedule(kWatchKey, this);
}

void TableAnnouncer::start() {
    if (started_ || !HostBridge::listensForAccessibility()) return;
    started_ = true;
    engine::Director::getInstance()->getScheduler()->schedule([this](float) { watch(); }, this, kWatchSeconds,
                                                              false, kWatchKey);
}

void TableAnnouncer::say(const std::string& sentence) {
    if (sentence.empty()) return;
    HostBridge::announceForAccessibility(sentence);
}

void TableAnnouncer::watch() {
    OperaterCMDLayer* bar = controller_ ? controller_->getActionBar() : nullptr;
    engine::ProgressTimer* ring = bar ? bar->getTimerRing() : nullptr;
    const bool counting = ring && ring->isVisibleInTree() && bar->getTimerPhase() == 0;
    // The remaining tenths are rounded up to whole seconds: 41 gives 5 and 40 gives 4.
    const uint32_t seconds = counting ? (bar->getTimerRemaining() + 9) / 10 : 0;
    // Leaving the warning range, or the countdown stopping, arms the warning again, so it is
    // spoken once a countdown and not at each look.
    if (!counting || seconds > kWarningSeconds) {
        warned_ = false;
    } else if (!warned_) {
        warned_ = true;
        say(SpokenWords::say("SecondsLeft", "{1} seconds left", {std::to_string(seconds)}));
    }

    engine::Scene* scene = controller_ ? controller_->tableScene() : nullptr;
    engine::Node* dialog = scene ? scene->getChildByTag(PANEL_TAG_DIALOG) : nullptr;
    engine::Node* pop = scene ? scene->getChildByTag(PANEL_TAG_POP_MESSAGE) : nullptr;
    // A dialog goes before a pop message. The casts check the type as well, so a node of another
    // class under either tag is ignored.
    const engine::Node* open =
        dynamic_cast<DialogLayer*>(dialog) ? dialog : dynamic_cast<PopMessageLayer*>(pop);
    // Only a change is spoken. The stored pointer is compared and never followed, so it may
    // outlive its node; closing the notice sets it to null, and the next one counts as new.
    if (open == notice_) return;
    notice_ = open;
    if (auto* shown = dynamic_cast<const DialogLayer*>(open)) {
        const std::string content = DialogLayer::contentText(shown->getContent());
        say(shown->getTitle().empty() ? content : shown->getTitle() + ": " + content);
    } else if (auto* notice = dynamic_cast<const PopMessageLayer*>(open)) {
        say(notice->getText());
    }
}

// Gives "You" for the local player, the nickname for a player at the desk, and the bare id for
// someone the desk no longer knows.
std::string TableAnnouncer::nameOf(UserId userId) const {
    if (controller_ && controller_->localPlayer().userId == userId)
        return LanguageManager::text("SayYou", "You");
    const Desk* desk = controller_ ? &controller_->desk() : nullptr;
    const Player* player = desk ? desk->getPlayerByID(userId) : nullptr;
    return player ? player->nickName : std::to_string(userId);
}

// Adds the local player's turn to a sentence, so both go out as one announcement: "Flop: …; your
// turn, 20 to call, 15 seconds". The sentence comes back unchanged when someone else is next or
// the local player is not on the desk; an empty one leaves the turn alone.
std::string TableAnnouncer::withTurn(const std::string& sentence, const PDATA_ACTION& action) const {
    if (!controller_ || !controller_->isLocalOnDesk() ||
        action.nextUserId != controller_->localPlayer().userId)
        return sentence;
    const std::string seconds = std::to_string(action.thinkTime);
    const std::string turn = action.callAmount > 0
                                 ? SpokenWords::say("SayTurnCall", "your turn, {1} to call, {2} seconds",
                                                    {std::to_string(action.callAmount), seconds})
                                 : SpokenWords::say("SayTurnCheck", "your turn, {1} seconds", {seconds});
    return sentence.empty() ? turn : sentence + "; " + turn;
}

void TableAnnouncer::onEnterRoom(CPMessage* message) {
    if (!message) return;
    // A snapshot in the middle of a round: the next action's amount counts from these.
    roundBets_.clear();
    const PDATA_HAND& hand = message->hand;
    for (int i = 0; i < wireCount(hand.operateCount, hand.operates); ++i)
        roundBets_[hand.operates[i].userId] = hand.operates[i].roundBet;
}

void TableAnnouncer::onGameStart(CPMessage* message) {
    if (!message || !controller_) return;
    const PDATA_DEAL& deal = message->deal;
    // Old bets go first, then the blinds are entered as already paid. With blinds of 10 and 20, a
    // small blind who calls to 20 is then announced with 10, not 20.
    roundBets_.clear();
    const Desk& desk = controller_->desk();
    if (const Player* small = desk.getPlayer(deal.smallBlindSeat))
        roundBets_[small->userId] = deal.smallBlind;
    if (const Player* big = desk.getPlayer(deal.bigBlindSeat)) roundBets_[big->userId] = deal.bigBlind;
    // The hole cards come from the model rather than the message; when none are dealt to the local
    // player, the plain "New hand" is spoken.
    const std::string cards = SpokenWords::cards(controller_->getHand().holeCards(), 2);
    say(withTurn(cards.empty() ? LanguageManager::text("SayNewHand", "New hand")
                               : SpokenWords::say("SayNewHandCards", "New hand, your cards: {1}", {cards}),
                 deal.action));
}

// Announces the first `count` cards of the message, which are the ones this street adds, and the
// turn if it is the local player's. Bets are emptied because the round's bets count from zero on
// each street.
void TableAnnouncer::onStreet(CPMessage* message, const char* key, const char* fallback, int count) {
    if (!message) return;
    roundBets_.clear();
    say(withTurn(SpokenWords::say(key, fallback, {SpokenWords::cards(message->board.cards, count)}),
                 message->board.action));
}

void TableAnnouncer::onFlop(CPMessage* message) {
    onStreet(message, "SayFlopCards", "Flop: {1}", 3);
}

void TableAnnouncer::onTurn(CPMessage* message) {
    onStreet(message, "SayTurnCard", "Turn: {1}", 1);
}

void TableAnnouncer::onRiver(CPMessage* message) {
    onStreet(message, "SayRiverCard", "River: {1}", 1);
}

void TableAnnouncer::onBet(CPMessage* message) {
    if (!message) return;
    const PDATA_OPERATE& operate = message->action.lastOperate;
    // The broadcast carries the round's bet; the sentence says what this action put in.
    uint32_t& before = roundBets_[operate.userId];
    // A player not yet recorded starts from 0. With 20 recorded and a round bet of 60, 40 is
    // spoken; a round bet that is not higher gives 0 instead of wrapping around below zero.
    const uint32_t paid = operate.roundBet > before ? operate.roundBet - before : 0;
    before = std::max(before, operate.roundBet);
    // Check and fold are spoken as the verb alone, whatever bet the broadcast carries.
    const bool moves = operate.operation == OPERATE_CALL || operate.operation == OPERATE_RAISE ||
                       operate.operation == OPERATE_ALL_IN || operate.operation == OPERATE_BET;
    std::string what = SpokenWords::operation(operate.operation);
    if (moves && paid > 0) what += " " + std::to_string(paid);
    say(withTurn(SpokenWords::say("SayAction", "{1}: {2}", {nameOf(operate.userId), what}), message->action));
}

// The operation inside the message picks the verb, so this and the next three handlers share one
// path.
void TableAnnouncer::onCheck(CPMessage* message) {
    onBet(message);
}

void TableAnnouncer::onCall(CPMessage* message) {
    onBet(message);
}

void TableAnnouncer::onRaise(CPMessage* message) {
    onBet(message);
}

void TableAnnouncer::onFold(CPMessage* message) {
    onBet(message);
}

void TableAnnouncer::onGameEnd(CPMessage* message) {
    if (!message || !controller_) return;
    const PDATA_GAMERESULT& result = message->gameResult;
    const int count = wireCount(result.itemCount, result.items);
    // The board is read from the model, so it must still hold the finished hand's cards here.
    // Counting stops at the first card not dealt, as a hand may end before the river.
    const uint8_t* board = controller_->getHand().board();
    int boardCount = 0;
    while (boardCount < 5 && GameLogic::isCard(board[boardCount])) ++boardCount;
    // The hand a shown pair of cards makes with the board, in words; "" when none is shown.
    auto handOf = [&](const PDATA_RESULT_ITEM& item) -> std::string {
        // Naming a hand takes both hole cards and at least a flop, since five cards are needed.
        if (!GameLogic::isCard(item.holeCards[0]) || !GameLogic::isCard(item.holeCards[1]) || boardCount < 3)
            return "";
        int8_t best[5] = {};
        const char* key = cardTypeKey(
            GameLogic::TwoOrFiveFromAll(reinterpret_cast<const int8_t*>(item.holeCards),
                                        reinterpret_cast<const int8_t*>(board), boardCount, best));
        return *key ? LanguageManager::text(key, key) : "";
    };
    // The winners first, then the other hands shown at the showdown.
    std::string winners, shown;
    for (int i = 0; i < count; ++i) {
        const PDATA_RESULT_ITEM& item = result.items[i];
        const bool local = controller_->localPlayer().userId == item.userId;
        const std::string name = nameOf(item.userId);
        const std::string hand = handOf(item);
        // A winner is someone who gained: 300 won with 100 put in is spoken as 200, while a player
        // who just gets the stake back is not called a winner.
        if (item.won > item.putIn) {
            const std::string won = std::to_string(item.won - item.putIn);
            const std::string one =
                hand.empty()
                    ? (local ? SpokenWords::say("SayYouWin", "You win {1}", {won})
                             : SpokenWords::say("SayWins", "{1} wins {2}", {name, won}))
                    : (local ? SpokenWords::say("SayYouWinWith", "You win {1} with {2}", {won, hand})
                             : SpokenWords::say("SayWinsWith", "{1} wins {2} with {3}", {name, won, hand}));
            winners += (winners.empty() ? "" : ", ") + one;
        } else if (!hand.empty() && !local) {
            shown += ", " + SpokenWords::say("SayShows", "{1} shows {2}", {name, hand});
        }
    }
    // With no winner and no shown hand the text is empty, and nothing is announced.
    say(winners + shown);
}
