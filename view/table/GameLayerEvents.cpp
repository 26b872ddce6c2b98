// The table layer's server events and animations: the snapshot, seating, the hand's flow with
// the local player's tips and hand type, the chips flying into the pot and out to the winners,
// emotions, thrown items and voice messages.
#include <algorithm>
#include <cstdio>

#include "app/AudioFiles.h"
#include "app/BaseController.h"
#include "controller/TableLayerCommands.h"
#include "engine/CallFuncN.h"
#include "engine/DelayTime.h"
#include "engine/Label.h"
#include "engine/MenuItemImage.h"
#include "engine/MoveTo.h"
#include "engine/RemoveSelf.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "lang/LanguageManager.h"
#include "logic/GameLogic.h"
#include "model/Desk.h"
#include "model/Hand.h"
#include "model/Player.h"
#include "model/Room.h"
#include "net/CPMessage.h"
#include "net/OPERATE_TYPE.h"
#include "view/seat/SeatSprite.h"
#include "view/table/CardSprite.h"
#include "view/table/GameLayer.h"
#include "view/table/PotSprite.h"
#include "view/table/PublicCardsContainer.h"
#include "view/table/RoomInfoSprite.h"

namespace {

// One flight is eight chip sprites, so the cap below comes to 3 * 9 * 8 = 216 sprites.
constexpr int CHIPS_PER_FLIGHT = 8;
// A street's flight from nine seats, a result's and its distribution to nine winners: a run of
// repeated events beyond that gives way oldest first instead of piling chips up.
constexpr size_t MAX_CHIPS_IN_FLIGHT = 3 * 9 * CHIPS_PER_FLIGHT;
// The time chips take to cross the table; it does not depend on the distance, so far seats' chips
// move faster.
constexpr float CHIP_FLIGHT_SECONDS = 0.2f;
constexpr float CHIP_LANDED_SECONDS = 0.25f;
// Chip i of a bet leaves after 0.1 + 0.03 * i seconds. The last one (i = 7) leaves at 0.31 s,
// arrives at 0.51 s and is taken off at 0.76 s, after its 0.25 s rest.
constexpr float CHIP_IN_POT_FIRST_DELAY = 0.1f;
constexpr float CHIP_STEP_SECONDS = 0.03f;
// Counted from the moment the chips leave the pot, not from the arrival of the result.
constexpr float WINNER_REFRESH_SECONDS = 5.0f;
constexpr float PROPERTY_FLIGHT_SECONDS = 0.5f;
const char* const CHIP_FRAME = "game_chip_tip.png";
const char* const WAIT_TIP = "game_wait_tip.png";
const char* const DELAY_COST = "20";
const char* const DELAY_FREE = "Free";

// Seconds before the winners' chips leave the pot: when the board has shown the run-out cards.
float distributionDelay(int runOutCount) {
    // A reveal time of zero or less means there is nothing to wait for on the board; the 0.6 s
    // then leave room for the last bets to reach the pot, which takes 0.51 s.
    const float reveal = PublicCardsContainer::revealSeconds(runOutCount);
    return reveal > 0 ? reveal : 0.6f;
}

// Seconds before the hand's display ends: 5 s after the reveal, a second earlier after a full
// run-out.
float gameEndDelay(int runOutCount) {
    // The 9 s after five run-out cards are fixed here and do not come from revealSeconds, so a
    // change to the reveal's timing has to be carried over by hand.
    return runOutCount == 5 ? 9.0f : PublicCardsContainer::revealSeconds(runOutCount) + 5.0f;
}

}  // namespace

// The local player and the model.

TableLayerCommands* GameLayer::controller() const {
    // Can be null, so callers check the result before using it.
    return delegateAs<TableLayerCommands>();
}

// Points into the controller's own player, so it shows the model's current state and must not be
// deleted or kept here.
const Player* GameLayer::localPlayer() const {
    TableLayerCommands* game = controller();
    return game ? &game->localPlayer() : nullptr;
}

// Without a controller the answer is false for every id, so the branches meant for the local
// player are skipped.
bool GameLayer::isLocal(UserId userId) const {
    const Player* local = localPlayer();
    return local && local->userId == userId;
}

bool GameLayer::isLocalAtDesk() const {
    TableLayerCommands* game = controller();
    return game && game->isLocalOnDesk();
}

size_t GameLayer::deskPlayerCount() const {
    TableLayerCommands* game = controller();
    return game ? game->desk().playerCount() : 0;
}

// False also without a controller, which lets actionTipIsStale use it unchecked.
bool GameLayer::localFolded() const {
    const Player* local = localPlayer();
    return local && local->folded;
}

bool GameLayer::localAllIn() const {
    const Player* local = localPlayer();
    return local && local->allIn;
}

// The shared empty hand lets callers chain calls such as hand().holdsNoCard() without a null
// check. It is static because the method returns a reference, which must outlive the call.
const Hand& GameLayer::hand() const {
    static const Hand kNone;
    TableLayerCommands* game = controller();
    return game ? game->getHand() : kNone;
}

int GameLayer::roomGameState() const {
    TableLayerCommands* game = controller();
    return game ? game->room().gameState : 0;
}

// The local player's controls.

void GameLayer::placeTip(const char* frame) {
    // The old tip goes before the frame is checked, so a null or empty frame clears the tip and
    // leaves none. Callers can therefore pass the answer of tipOf directly.
    removeActionTip();
    if (!frame || !*frame) return;
    const engine::Size button = emotionButton_->getContentSize();
    actionTip_ = engine::Sprite::createWithSpriteFrameName(frame);
    // Stacks the tip on the button's upper edge. With centred anchors, a button 60 high at y = 100
    // and a tip 20 high give y = 100 + 30 + 10 = 140.
    actionTip_->setPosition(
        emotionButton_->getPositionX() - button.width / 2,
        emotionButton_->getPositionY() + button.height / 2 + actionTip_->getContentSize().height / 2);
    addChild(actionTip_);
}

void GameLayer::removeActionTip() {
    if (!actionTip_) return;
    actionTip_->removeFromParent();
    // The layer keeps no reference of its own to the tip, so the pointer must be cleared with the
    // removal or the next placeTip would touch a sprite that may be gone.
    actionTip_ = nullptr;
}

// Changes visibility and the enabled state but not the cost text; refreshDelayCost has to run
// separately when the cost may have changed.
void GameLayer::setDelayControlsShown(bool shown) {
    delayButton_->setEnabled(shown);
    delayButton_->setVisible(shown);
    delayCostIcon_->setVisible(shown);
    delayBonusLabel_->setVisible(shown);
    delayCostLabel_->setVisible(shown);
}

void GameLayer::hideDelayControls() {
    delayButton_->setVisible(false);
    delayCostIcon_->setVisible(false);
    delayBonusLabel_->setVisible(false);
    delayCostLabel_->setVisible(false);
}

void GameLayer::refreshDelayCost() {
    const Player* local = localPlayer();
    // A delayCount of 0 shows "Free", any other count shows "20". Without a controller it is
    // "Free" too.
    delayCostLabel_->setString(local && local->delayCount != 0 ? DELAY_COST : DELAY_FREE);
    const float iconWidth = delayCostIcon_->getContentSize().width;
    // The label is placed after its text is set because half its width enters the x position. An
    // icon 30 wide at x = 100 and a text 20 wide at scale 1 give x = 100 + 15 + 10 + 3 = 128.
    delayCostLabel_->setPosition(delayCostIcon_->getPositionX() + iconWidth / 2 +
                                     delayCostLabel_->getContentSize().width / 2 + 3 * scale(),
                                 delayCostIcon_->getPositionY());
}

void GameLayer::setEmotionButtonShown(bool shown) {
    emotionButton_->setVisible(shown);
    emotionButton_->setEnabled(shown);
}

void GameLayer::setCardTypeHidden() {
    cardTypeLabel_->setString("");
    cardTypeLabel_->setVisible(false);
}

// This can only bring the notice up; when a condition fails the label stays as it is, and hiding
// it is left to the event handlers.
void GameLayer::showWaitLabelWhenWaiting() {
    if (hand().holdsNoCard() && roomGameState() == GAME_IN_PROGRESS && isLocalAtDesk())
        waitLabel_->setVisible(true);
}

int GameLayer::computerCardType(int boardCount) {
    // Without a local player at the table only the visibility changes; the old text stays in the
    // hidden label.
    TableLayerCommands* game = controller();
    if (!game || !isLocalAtDesk()) {
        cardTypeLabel_->setVisible(false);
        return 0;
    }
    // The cards are narrowed to the 8-bit arrays GameLogic works on. All five board slots are
    // copied, and boardCount tells it how many count; best is a scratch output that is not read
    // here.
    int8_t hole[2], board[5], best[5];
    for (int i = 0; i < 2; ++i) hole[i] = static_cast<int8_t>(game->getHand().holeCards()[i]);
    for (int i = 0; i < 5; ++i) board[i] = static_cast<int8_t>(game->getHand().board()[i]);
    const int type = GameLogic::TwoOrFiveFromAll(hole, board, boardCount, best);
    // A folded hand is not named: its cards are greyed on the seat.
    cardTypeLabel_->setVisible(hand().holdsCards() && !localFolded());
    // No fallback: a missing translation leaves the label empty.
    cardTypeLabel_->setString(LanguageManager::shareInstance()->getString(cardTypeKey(type)));
    // The type is returned for a folded hand as well, although its label is hidden.
    return type;
}

// Snapshot.

void GameLayer::onEnterRoom(CPMessage* message) {
    if (!message) return;
    TableLayerCommands* game = controller();
    if (!game) return;
    // Delayed steps of an earlier hand (pot distribution, the game end, the controller's turn and
    // win sounds) must not run into the rebuilt table.
    stopAllActions();
    countdownRunning_ = false;
    const Room* room = &game->room();
    const Player* local = &game->localPlayer();

    // The two buttons exclude each other: resuming needs a started table, starting one that has
    // not started. For anyone but the owner both are hidden and disabled.
    const bool owner = game->isOwner();
    const bool started = room->tableState != TABLE_NOT_STARTED;
    const bool resumable = owner && started && room->gameState == GAME_PAUSED;
    const bool startable = owner && !started;
    resumeButton_->setVisible(resumable);
    resumeButton_->setEnabled(resumable);
    tableStartButton_->setVisible(startable);
    tableStartButton_->setEnabled(startable);

    // The child views rebuild themselves first; the steps after this adjust the result, such as
    // the pot's visibility in the switch, and would be overwritten if they came earlier.
    roomInfo_->onEnterRoom(message);
    potView_->onEnterRoom(message);
    publicCards_->onEnterRoom(message);
    tellSeats(&SeatSprite::onEnterRoom, message, false);

    if (deskPlayerCount() >= 1) {
        storedResult_->clear();
        winTip_->setVisible(false);
    }

    const PDATA_HAND& snapshot = message->hand;
    if (isLocalAtDesk()) {
        // A player who has reserved or taken a seat but is not playing gets the wait tip only with
        // three or more at the desk. With two, only the emotion button appears.
        const bool waiting = local->status == PLAYER_OCCUPYING || local->status == PLAYER_SEATED;
        if (waiting && deskPlayerCount() >= 3) {
            storedResult_->clear();
            placeTip(WAIT_TIP);
            // A mere reservation does not bring up the emotion button here; taking the seat does.
            if (local->status == PLAYER_SEATED) setEmotionButtonShown(true);
        } else {
            setEmotionButtonShown(true);
        }
        // The delay controls need both a running hand and the local player as the next to act;
        // failing either hides and disables them.
        if (room->gameState != GAME_IN_PROGRESS || !isLocal(snapshot.action.nextUserId)) {
            setDelayControlsShown(false);
            // In states below GAME_PAUSED this also takes away a wait tip placed just above, so
            // the order of the two blocks matters.
            if (room->gameState < GAME_PAUSED) {
                removeActionTip();
                cardTypeLabel_->setVisible(false);
            }
        } else if (snapshot.action.noDelay != 0) {
            setDelayControlsShown(false);
        } else {
            setDelayControlsShown(true);
            refreshDelayCost();
        }
    } else {
        // Not at the desk, so everything tied to a seat is put away: emotions, tip, hand type,
        // delay controls and the kept result.
        setEmotionButtonShown(false);
        removeActionTip();
        cardTypeLabel_->setVisible(false);
        hideDelayControls();
        storedResult_->clear();
    }

    switch (room->gameState) {
        case GAME_IN_PROGRESS:
            // Phase 1 is a running hand and onGameEnd sets 2. Chip distribution and the win tip
            // depend on the phase being 2.
            gamePhase_ = 1;
            winTip_->setVisible(false);
            // An empty pot is hidden rather than shown as zero.
            potView_->setVisible(snapshot.pot.total != 0);
            if (snapshot.pot.total != 0) potView_->setPotBlind(snapshot.pot.total, 0);
            if (isLocalAtDesk() && local->status == PLAYER_PLAYING) {
                // Restores the local player's tip after joining mid-hand: the first entry with the
                // local id decides it and the search ends there.
                for (int i = 0; i < wireCount(snapshot.operateCount, snapshot.operates); ++i) {
                    const PDATA_OPERATE& operate = snapshot.operates[i];
                    if (!isLocal(operate.userId)) continue;
                    placeTip(SeatSprite::tipOf(operate.operation));
                    break;
                }
                // Counts the cards from the left up to the first empty slot, so three flop cards
                // followed by an empty slot give 3. Must come after the delay block above, which
                // may have hidden the hand type that computerCardType shows again.
                int shown = 0;
                while (shown < 5 && GameLogic::isCard(snapshot.board[shown])) ++shown;
                computerCardType(shown);
                waitLabel_->setVisible(hand().holdsNoCard());
            }
            break;
        case GAME_PAUSED:
            winTip_->setVisible(false);
            // The pause notice announces a coming pause, so it goes once the game is actually
            // paused; only GAME_PAUSE_REQUESTED shows it, in the default case.
            pauseLabel_->setVisible(false);
            waitLabel_->setVisible(false);
            storedResult_->clear();
            break;
        default:
            pauseLabel_->setVisible(room->gameState == GAME_PAUSE_REQUESTED);
            waitLabel_->setVisible(false);
            break;
    }
}

// Seats.

void GameLayer::onOccupy(CPMessage* message) {
    if (!message) return;
    // getSeat answers null for a seat without a view, so its result is checked.
    if (SeatSprite* seat = getSeat(message->occupy.seat)) seat->onOccupy(message);
    if (isLocal(message->occupy.userId)) {
        // The wait tip stays until onSitDown removes it or another tip takes its place.
        placeTip(WAIT_TIP);
        setCardTypeHidden();
    }
}

void GameLayer::onCancelOccupy(CPMessage* message) {
    TableLayerCommands* game = controller();
    if (!message || !game) return;
    const UserId userId = message->occupy.userId;
    if (Player* player = game->desk().getPlayerByID(userId)) {
        if (SeatSprite* seat = getSeat(player->seat)) seat->onCancelOccupy(message);
    }
    if (isLocal(userId)) {
        setEmotionButtonShown(false);
        removeActionTip();
        cardTypeLabel_->setVisible(false);
        hideDelayControls();
    }
}

void GameLayer::onSitDown(CPMessage* message) {
    TableLayerCommands* game = controller();
    if (!message || !game) return;
    const UserId userId = message->player.userId;
    if (Player* player = game->room().getUser(userId)) {
        if (SeatSprite* seat = getSeat(player->seat)) seat->onSitDown(message);
    }
    if (roomGameState() == GAME_IN_PROGRESS) {
        // During a hand, holding cards or a spectator's voice tip hides the notice. Otherwise it
        // needs the local player at the desk and at least three players; with only two the label
        // is left unchanged.
        if (!hand().holdsNoCard() || spectatorVoicePlaying_)
            waitLabel_->setVisible(false);
        else if (isLocalAtDesk() && deskPlayerCount() >= 3)
            waitLabel_->setVisible(true);
    } else {
        waitLabel_->setVisible(false);
    }
    if (isLocal(userId)) {
        removeActionTip();
        setEmotionButtonShown(true);
        setDelayControlsShown(false);
        // Written while hidden, because setDelayControlsShown does not touch the text and the next
        // turn would otherwise show the cost from before.
        refreshDelayCost();
    }
}

void GameLayer::onStandUp(CPMessage* message) {
    onLeave(message, true);
}

void GameLayer::onQuit(CPMessage* message) {
    onLeave(message, false);
}

// Shared by standing up and quitting. The pot and all seats hear of any player's departure; the
// part after the isLocal check is for the local player's own.
void GameLayer::onLeave(CPMessage* message, bool standUp) {
    TableLayerCommands* game = controller();
    if (!message || !game) return;
    const PDATA_LEAVE& leave = message->leave;
    if (standUp)
        potView_->onStandUp(message);
    else
        potView_->onQuit(message);
    if (isLocal(leave.userId) && leave.roomId == game->room().roomId) setCardTypeHidden();
    // With one player or none left there is no contest to show, so the win tip and the hand type
    // go whoever left.
    if (deskPlayerCount() <= 1) {
        winTip_->setVisible(false);
        setCardTypeHidden();
    }
    // Every seat is told, not only the occupied ones, because the model may have emptied the
    // leaver's seat already.
    tellSeats(standUp ? &SeatSprite::onStandUp : &SeatSprite::onQuit, message, false);
    if (!isLocal(leave.userId)) return;
    removeActionTip();
    waitLabel_->setVisible(false);
    winTip_->setVisible(false);
    setCardTypeHidden();
    hideDelayControls();
    storedResult_->clear();
    if (standUp) setEmotionButtonShown(false);
}

// The table.

void GameLayer::onTableStart(CPMessage*) {
    tableStartButton_->setVisible(false);
    tableStartButton_->setEnabled(false);
}

void GameLayer::onResetGameStatus(CPMessage*) {
    TableLayerCommands* game = controller();
    if (!game) return;
    const Room* room = &game->room();
    // Only the owner's resume button is updated here; the pause notice below follows the state for
    // everyone.
    if (game->isOwner()) {
        const bool resumable = room->tableState != TABLE_NOT_STARTED && room->gameState == GAME_PAUSED;
        resumeButton_->setVisible(resumable);
        resumeButton_->setEnabled(resumable);
    }
    pauseLabel_->setVisible(room->gameState == GAME_PAUSE_REQUESTED);
}

void GameLayer::onTableEnd(CPMessage* message) {
    // The message is passed on without being read here.
    tellSeats(&SeatSprite::onTableEnd, message, false);
    removeActionTip();
    winTip_->setVisible(false);
    waitLabel_->setVisible(false);
    cardTypeLabel_->setVisible(false);
    hideDelayControls();
    potView_->onTableEnd(message);
    // The total is zeroed as well as hidden, so the old amount does not flash up when the pot is
    // next made visible.
    potView_->setPotBlind(0, 0);
    potView_->setVisible(false);
    publicCards_->clear();
}

// The hand.

void GameLayer::onGameStart(CPMessage* message) {
    if (!message) return;
    // Winners' chips still flying run their actions on their own sprites, which stopAllActions on
    // the layer does not reach. With the phase back at 1, their landing hides the win tip instead
    // of showing it for the old hand.
    gamePhase_ = 1;
    publicCards_->clear();
    potView_->setVisible(true);
    potView_->onGameStart(message);
    winTip_->setVisible(false);
    storedResult_->clear();
    // Cancels the previous hand's pot distribution and game end, and the controller's delayed
    // sounds, when a hand starts early.
    stopAllActions();

    // The last hand's type goes with it, also when this deal brings no cards to name.
    if (isLocalAtDesk() && hand().holdsCards())
        computerCardType(0);
    else
        setCardTypeHidden();
    potView_->setPotBlind(message->pot.total, 0);
    removeActionTip();
    // Only seats with a player take part in the deal.
    tellSeats(&SeatSprite::onGameStart, message, true);
    const PDATA_DEAL& deal = message->deal;
    setDelayControlsShown(isLocal(deal.action.nextUserId));
    if (TableLayerCommands* game = controller()) {
        // The desk lookup gives null when the local player only watches, so spectators get neither
        // the blind check nor the change to the notice.
        if (const Player* local = game->desk().getPlayerByID(game->localPlayer().userId)) {
            const bool blind = local->seat == deal.smallBlindSeat || local->seat == deal.bigBlindSeat;
            // A blind with no chips left has put in the last of them: 10 chips against a big blind
            // of 20 leaves 0, which is shown as all-in. It has to follow removeActionTip above,
            // which would wipe it.
            if (blind && local->chips == 0) placeTip(SeatSprite::tipOf(OPERATE_ALL_IN));
            waitLabel_->setVisible(false);
        }
    }
    publicCards_->onGameStart(message);
}

// Fold, all-in and wait tips hold for the rest of the hand and are never stale. Check, call and
// raise tips hold only until the next round or another player's raise.
bool GameLayer::actionTipIsStale() const {
    const Player* local = localPlayer();
    const bool waiting = local && (local->status == PLAYER_OCCUPYING || local->status == PLAYER_SEATED);
    return !localFolded() && !localAllIn() && !waiting;
}

// Runs after the controller has updated the model, which the tip and the stale check both read.
// The message must not be null; the four callers check it.
void GameLayer::onBettingEvent(CPMessage* message, Bet bet) {
    const PDATA_ACTION& action = message->action;
    const PDATA_OPERATE& operate = action.lastOperate;
    potView_->setPotBlind(message->pot.total, 0);
    setDelayControlsShown(isLocal(action.nextUserId));
    if (isLocal(operate.userId)) {
        // The controller has decided the tip.
        const OPERATE_TYPE tip = hand().lastBet().tip;
        if (bet == Bet::FOLD) cardTypeLabel_->setVisible(false);
        // Replaces the tip preOperate may have placed from the raw operation code with the one for
        // the confirmed action.
        placeTip(SeatSprite::tipOf(tip));
    } else if (bet == Bet::RAISE && actionTipIsStale()) {
        // A new raise makes the local player's earlier action stale.
        removeActionTip();
    }
    // The lambda captures by reference, which is fine because it runs during this call and is not
    // kept.
    forEachOccupiedSeat([&](SeatSprite* seat) { seat->onBet(message, bet); });
}

void GameLayer::onCheck(CPMessage* message) {
    if (!message) return;
    onBettingEvent(message, Bet::CHECK);
}

void GameLayer::onCall(CPMessage* message) {
    if (!message) return;
    onBettingEvent(message, Bet::CALL);
}

void GameLayer::onRaise(CPMessage* message) {
    if (!message) return;
    onBettingEvent(message, Bet::RAISE);
}

void GameLayer::onFold(CPMessage* message) {
    if (!message) return;
    onBettingEvent(message, Bet::FOLD);
}

// boardCount is the total on the board after this street, not the number of new cards: 3, 4 or 5.
void GameLayer::onStreet(CPMessage* message, void (SeatSprite::*seatHandler)(CPMessage*), int boardCount) {
    if (isLocalAtDesk() && hand().holdsCards()) computerCardType(boardCount);
    potView_->setPotBlind(message->pot.total, 0);
    setDelayControlsShown(isLocal(message->board.action.nextUserId));
    // A new betting round starts.
    if (actionTipIsStale()) removeActionTip();
    // Comes before the seats' own handler, so the chips start from the seat views as the betting
    // round left them.
    startChipInPotAnimation();
    tellSeats(seatHandler, message, true);
}

void GameLayer::onFlop(CPMessage* message) {
    if (!message) return;
    // The pot hears the street first and the community cards last, after the bets have been sent
    // off; the turn and the river keep the same order.
    potView_->onFlop(message);
    onStreet(message, &SeatSprite::onFlop, 3);
    publicCards_->onFlop(message);
}

void GameLayer::onTurn(CPMessage* message) {
    if (!message) return;
    potView_->onTurn(message);
    onStreet(message, &SeatSprite::onTurn, 4);
    publicCards_->onTurn(message);
}

void GameLayer::onRiver(CPMessage* message) {
    if (!message) return;
    potView_->onRiver(message);
    onStreet(message, &SeatSprite::onRiver, 5);
    publicCards_->onRiver(message);
}

// Acts before any server answer. When the action is confirmed, onBettingEvent sets the controls
// and the tip again.
void GameLayer::preOperate(int kind, unsigned long amount) {
    hideDelayControls();
    placeTip(SeatSprite::tipOf(kind));
    forEachOccupiedSeat([&](SeatSprite* seat) { seat->preOperate(amount); });
}

void GameLayer::onDelay(CPMessage* message) {
    if (!message) return;
    // Only a result of 0 changes the cost, and only for the local player; the seats are told about
    // every outcome.
    if (message->delay.result == 0 && isLocal(message->delay.userId)) refreshDelayCost();
    tellSeats(&SeatSprite::onDelay, message, false);
}

// Chips.

void GameLayer::flyChips(const engine::Vec2& from, const engine::Vec2& to, float firstDelay, float step,
                         bool toWinner) {
    // All eight chips are created at once and wait at the start point; only their delays differ,
    // which spreads them into a stream.
    for (int i = 0; i < CHIPS_PER_FLIGHT; ++i) {
        // Making room before each new chip keeps the queue at 216 or fewer. The front is the
        // oldest chip and may be cut off in mid-flight.
        if (chipsInFlight_.size() >= MAX_CHIPS_IN_FLIGHT) dropChip(chipsInFlight_.front());
        engine::Sprite* chip = engine::Sprite::createWithSpriteFrameName(CHIP_FRAME);
        chip->setPosition(from);
        addChild(chip);
        // The queue's own reference keeps its pointer valid even if the chip loses its parent some
        // other way; dropChip gives it back.
        chip->retain();
        chipsInFlight_.push_back(chip);
        engine::FiniteTimeAction* landed = engine::CallFuncN::create([this, toWinner](engine::Node* node) {
            if (toWinner)
                distributeChipsAniamtionFinish(node);
            else
                dropChip(node);
        });
        // With no first delay and a step of 0.03 s, as for winners, the last chip leaves at 0.21
        // s, arrives at 0.41 s and runs the callback at 0.66 s.
        chip->runAction(engine::Sequence::create(engine::DelayTime::create(firstDelay + step * i),
                                                 engine::MoveTo::create(CHIP_FLIGHT_SECONDS, to),
                                                 engine::DelayTime::create(CHIP_LANDED_SECONDS), landed));
    }
}

void GameLayer::dropChip(engine::Node* chip) {
    // Leaving the parent drops the parent's reference, but the queue's still holds the chip until
    // the release at the end.
    chip->removeFromParent();
    auto it = std::find(chipsInFlight_.begin(), chipsInFlight_.end(), chip);
    // A chip no longer queued has already given back the queue's reference, and releasing it again
    // would be one too many.
    if (it == chipsInFlight_.end()) return;
    chipsInFlight_.erase(it);
    chip->release();
}

void GameLayer::startChipInPotAnimation() {
    // Chips aim 20 scaled units below the pot's position; the distribution starts from the same
    // point.
    const engine::Vec2 pot(potView_->getPositionX(), potView_->getPositionY() - 20 * scale());
    bool sent = false;
    forEachOccupiedSeat([&](SeatSprite* seat) {
        // Each occupied seat is told, even one without a bet this round; only seats with a bet
        // send chips.
        seat->startChipInPotAnimation();
        if (seat->getPlayer()->roundBet == 0) return;
        // The chip offset is relative to the seat, so the seat's position is added to get a point
        // on the layer.
        flyChips(seat->getPosition() + seat->getInPotChipPosition(), pot, CHIP_IN_POT_FIRST_DELAY,
                 CHIP_STEP_SECONDS, false);
        sent = true;
    });
    // One sound for the whole round, however many seats send chips, and none when nobody has bet.
    if (sent) {
        if (TableLayerCommands* game = controller()) game->playAudio(AudioFiles::CHIPS_TO_POT);
    }
}

void GameLayer::onGameEnd(CPMessage* message) {
    if (!message) return;
    // Must be set before the chips go out: startPotChipDistributeAnimation does nothing in another
    // phase.
    gamePhase_ = 2;
    removeActionTip();
    setCardTypeHidden();
    // Kept for the win tip, which is decided when the chips land, after this message has been
    // handled.
    storedResult_->gameResult = message->gameResult;
    potView_->onGameEnd(message);
    setDelayControlsShown(false);
    startChipInPotAnimation();

    // The delayed step captures its own copy, since the message need not live until it runs.
    const PDATA_GAMERESULT result = message->gameResult;
    // A repeated result supersedes the steps of the one before.
    dropLater(Later::RESULT);
    // When the reveal takes no time, the chips leave at 0.6 s and the win tip goes at 5 s. The
    // winners' chip counts follow at 0.6 + 5 = 5.6 s.
    runLater(Later::RESULT, distributionDelay(result.runOutCount),
             [this, result] { startPotChipDistributeAnimation(result); });
    runLater(Later::RESULT, gameEndDelay(result.runOutCount), [this] { gameEndAnimationFinish(this); });
    tellSeats(&SeatSprite::onGameEnd, message, false);
    publicCards_->onGameEnd(message);
}

void GameLayer::startPotChipDistributeAnimation(const PDATA_GAMERESULT& result) {
    if (gamePhase_ != 2) return;
    potView_->startPotChipDistributeAnimation();
    const engine::Vec2 pot(potView_->getPositionX(), potView_->getPositionY() - 20 * scale());
    for (int i = 0; i < wireCount(result.itemCount, result.items); ++i) {
        const PDATA_RESULT_ITEM& item = result.items[i];
        // Entries that won nothing send no chips; with a split pot each winner gets a separate
        // flight.
        if (item.won == 0) continue;
        forEachOccupiedSeat([&](SeatSprite* seat) {
            if (seat->getPlayer()->userId != item.userId) return;
            // Queued once per winner found, though each run refreshes all occupied seats. As a
            // RESULT step it is dropped when a repeated result arrives.
            runLater(Later::RESULT, WINNER_REFRESH_SECONDS, [this] { potDistributeAnimationFinish(this); });
            const engine::Vec2 target(seat->getPositionX(), seat->getPositionY() - seat->getChipPosition().y);
            flyChips(pot, target, 0, CHIP_STEP_SECONDS, true);
        });
    }
}

void GameLayer::potDistributeAnimationFinish(engine::Node*) {
    winTip_->setVisible(false);
    forEachOccupiedSeat([](SeatSprite* seat) { seat->gameEndRefreshChips(); });
}

// Called for each chip that lands, so up to eight times per winner; setting the tip again has no
// further effect.
void GameLayer::distributeChipsAniamtionFinish(engine::Node* chip) {
    if (chip) dropChip(chip);
    if (gamePhase_ != 2) {
        winTip_->setVisible(false);
        return;
    }
    const PDATA_GAMERESULT& result = storedResult_->gameResult;
    for (int i = 0; i < wireCount(result.itemCount, result.items); ++i) {
        const PDATA_RESULT_ITEM& item = result.items[i];
        // Any winner's chip triggers this search, but only the local player's entry counts and the
        // first one ends it. Having won some chips is not enough for the tip: isWinner decides.
        if (!isLocal(item.userId)) continue;
        if (item.isWinner()) winTip_->setVisible(true);
        break;
    }
}

void GameLayer::gameEndAnimationFinish(engine::Node*) {
    winTip_->setVisible(false);
}

// Emotions, thrown items and voice.

void GameLayer::onEmotion(CPMessage* message) {
    // Every emotion, the local player's own too, plays over the sender's seat.
    if (message) tellSeats(&SeatSprite::onEmotion, message, false);
}

void GameLayer::onProperty(CPMessage* message) {
    TableLayerCommands* game = controller();
    if (!message || !game) return;
    const PDATA_PROPERTY& property = message->property;
    const Desk* desk = &game->desk();
    Player* sender = desk->getPlayerByID(property.fromUserId);
    // The item flies only when both players are at the desk and both seats have views.
    if (sender && desk->getPlayerByID(property.toUserId)) {
        SeatSprite* from = getSeat(property.fromSeat);
        SeatSprite* to = getSeat(property.toSeat);
        if (from && to) {
            char name[64];
            // Item ids count from 0 and the frame names from 1: id 4 gives
            // "item5/game_property_05_fly.png".
            std::snprintf(name, sizeof name, "item%d/game_property_%02d_fly.png", property.itemId + 1,
                          property.itemId + 1);
            engine::Sprite* item = engine::Sprite::createWithSpriteFrameName(name);
            item->setPosition(from->getPosition() + engine::Vec2(0, from->getHeaderPosition().y));
            addChild(item);
            // RemoveSelf as the last step takes the item off the layer; nothing else keeps track
            // of it.
            item->runAction(engine::Sequence::create(
                engine::MoveTo::create(PROPERTY_FLIGHT_SECONDS,
                                       to->getPosition() + engine::Vec2(0, to->getHeaderPosition().y)),
                engine::RemoveSelf::create()));
        }
    }
    // The seats hear of the throw even when no item could be shown flying.
    tellSeats(&SeatSprite::onProperty, message, false);
}

void GameLayer::onAudioStart(UserId userId, const std::string& info) {
    TableLayerCommands* game = controller();
    if (!game) return;
    // A speaker at the desk is shown on the seat, except for the local player's own voice. Anyone
    // else is a spectator and gets the shared tip with the name.
    if (game->desk().getPlayerByID(userId)) {
        if (!isLocal(userId)) forEachSeat([&](SeatSprite* seat) { seat->onAudioStart(userId); });
        return;
    }
    voiceTip_->setVisible(true);
    speakerLabel_->setString(info);
    speakerLabel_->setVisible(true);
    // While set, it keeps onSitDown from bringing the wait notice back over the voice tip.
    spectatorVoicePlaying_ = true;
    waitLabel_->setVisible(false);
}

void GameLayer::onAudioEnd(UserId userId) {
    forEachSeat([&](SeatSprite* seat) { seat->onAudioEnd(userId); });
    voiceTip_->setVisible(false);
    speakerLabel_->setString("");
    speakerLabel_->setVisible(false);
    spectatorVoicePlaying_ = false;
    // Restores the notice that onAudioStart hid, provided the local player still sits without
    // cards in a running hand.
    showWaitLabelWhenWaiting();
}

void GameLayer::onHeadImage(UserId userId, const std::string& path) {
    // Every seat view gets the id and the path, empty ones included; no seat is looked up here.
    forEachSeat([&](SeatSprite* seat) { seat->onHeadImage(userId, path); });
}
