// The seat's handlers of the room snapshot, reservations, sitting down, leaving, the table's
// end, time extensions, emotions and thrown items.
#include "controller/SeatCommands.h"
#include "engine/ClippingNode.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "model/Room.h"
#include "net/CPMessage.h"
#include "net/OPERATE_TYPE.h"
#include "view/seat/SeatSprite.h"
#include "view/table/CardSprite.h"
#include "view/table/EffectFrames.h"
#include "view/table/NumberLabel.h"

namespace {

// Placed on other players' seats only; the local player's own seat never gets it.
constexpr const char* WAIT_TIP = "game_wait_tip.png";

// The entry of `userId` among the hand's operations, or null when it was not dealt in.
const PDATA_OPERATE* entryOf(const PDATA_HAND& hand, UserId userId) {
    // The result points into `hand`, so it can be used only as long as the message that holds it.
    for (int i = 0; i < wireCount(hand.operateCount, hand.operates); ++i)
        if (hand.operates[i].userId == userId) return &hand.operates[i];
    return nullptr;
}

}  // namespace

// Rebuilds the seat from a snapshot of the whole room. The snapshot supplies user ids, while the
// Player objects and their seats come from the desk, so the controller must have filled the desk
// first. From the list the seat picks the player sitting here and shows them as waiting, as seated
// without a hand, or, through restoreHand(), in the middle of one.
void SeatSprite::onEnterRoom(CPMessage* message) {
    if (!message || !controller_) return;
    handPhase_ = NO_HAND;
    const Room& room = controller_->room();
    const Desk& desk = controller_->desk();
    // A player the desk no longer knows is dropped before the search, so the seat stays empty if
    // the snapshot has nobody for it.
    if (!player_ || !desk.getPlayerByID(player_->userId)) resetToEmpty(false);

    const PDATA_ROOM& snapshot = message->room;
    const PDATA_HAND& hand = message->hand;
    for (int i = 0; i < wireCount(snapshot.playerCount, snapshot.players); ++i) {
        Player* player = desk.getPlayerByID(snapshot.players[i].userId);
        if (!player || player->seat != seatIndex_) continue;
        // Has to come first, because restoreHand() and countdownFor() below work on player_.
        setPlayer(player);
        rebuildHeadClip("game_seat_valid.png");
        requestHeadPicture();
        const bool local = isLocal();
        if (player->status == PLAYER_OCCUPYING || player->status == PLAYER_SEATED) {
            seatButton_->setEnabled(true);
            showNickName();
            dealerButton_->setVisible(false);
            // A reservation has no stack to show yet, so the label stays hidden, as in onOccupy().
            chipsLabel_->setVisible(player->status == PLAYER_SEATED);
            chipsLabel_->setString(std::to_string(player->chips));
            betChip_->setVisible(false);
            betLabel_->setVisible(false);
            removeTip();
            if (!local) placeTip(WAIT_TIP);
        } else if (player->status == PLAYER_PLAYING) {
            seatButton_->setEnabled(true);
            removeTip();
            chipsLabel_->setString(std::to_string(player->chips));
            chipsLabel_->setVisible(true);
            placeDealer();
            showNickName();
            // A playing seat the hand has no entry for was not dealt in: a snapshot taken between
            // a hand's end and the next deal still says a hand is being played.
            const PDATA_OPERATE* entry = entryOf(hand, player->userId);
            // restoreHand() takes the bet, the stack and the last operation from the entry, so it
            // cannot run without one. The branch also hides whatever an earlier hand left on the
            // seat.
            if (room.gameState != GAME_IN_PROGRESS || !entry) {
                handPhase_ = NO_HAND;
                dealerButton_->setVisible(false);
                betChip_->setVisible(false);
                betLabel_->setVisible(false);
                handCardCover_->setVisible(false);
                handChips_->setVisible(false);
                seatButton_->setVisible(true);
                headClip_->setVisible(true);
                removeTip();
                stopTimer();
            } else {
                restoreHand(hand, *entry);
            }
        }
    }
    nameLabel_->setVisible(player_ != nullptr);
}

// Puts the seat into the state the live handlers would have left it in. It needs player_ to be
// set, and `operate` to be that player's entry in `snapshot`.
void SeatSprite::restoreHand(const PDATA_HAND& snapshot, const PDATA_OPERATE& operate) {
    const bool local = isLocal();
    removeHoleCards();
    if (local) {
        handPhase_ = IN_HAND;
        handCardCover_->setVisible(false);
        seatButton_->setVisible(false);
        headClip_->setVisible(false);
        createHoleCards(snapshot.holeCards);
    } else {
        seatButton_->setVisible(true);
        headClip_->setVisible(true);
        // A fold gave the cards back, as the live fold shows it.
        handCardCover_->setVisible(!isFolded());
        nameLabel_->setVisible(true);
    }

    dealerButton_->setVisible(snapshot.dealerSeat == seatIndex_);
    recreateBetChip(blindChipOf(snapshot.smallBlindSeat, snapshot.bigBlindSeat));
    chipsLabel_->setVisible(true);

    betLabel_->setString(std::to_string(operate.roundBet));
    // Visibility follows the round bet and not the blind. After a flop without a bet, the big
    // blind's round bet is 0 and its chip stays hidden, just as onStreet() leaves it.
    betChip_->setVisible(operate.roundBet != 0);
    betLabel_->setVisible(operate.roundBet != 0);
    if (operate.roundBet != 0) betLabel_->setPositionX(betChip_->getPositionX());
    chipsLabel_->setString(std::to_string(operate.chips));
    // Another player's last operation brings its tip back; the local seat gets none, as in
    // onBet().
    if (!local) placeTip(tipOf(operate.operation));
    // The local cards as the live hand leaves them: the best ones framed, or greyed after a fold.
    if (local && hand().holdsCards()) computerCardType(static_cast<char>(hand().boardCount()));
    countdownFor(snapshot.action);
}

// Shows a reservation. The user is looked up in the room and not at the desk, as onSitDown() does.
// If the room does not know the id, the seat keeps the player it had.
void SeatSprite::onOccupy(CPMessage* message) {
    if (!message || !controller_) return;
    const UserId userId = message->occupy.userId;
    if (Player* user = controller_->room().getUser(userId)) setPlayer(user);
    rebuildHeadClip("game_seat_valid.png");
    requestHeadPicture();

    // Disabled while the seat is only reserved; onSitDown() enables it again.
    seatButton_->setEnabled(false);
    seatButton_->setVisible(true);
    headClip_->setVisible(true);
    handChips_->setVisible(false);
    handCardCover_->setVisible(false);
    chipsLabel_->setString("0");
    chipsLabel_->setVisible(false);
    betLabel_->setVisible(false);
    betLabel_->setString("0");
    betChip_->setVisible(false);
    cardTypeBox_->setVisible(false);
    cardTypeLabel_->setString("");
    cardTypeLabel_->setVisible(false);
    removeHoleCards();

    showNickName();
    nameLabel_->setVisible(true);
    dealerButton_->setVisible(false);

    removeTip();
    const bool local = isLocal();
    // The lookup above may have found nobody, so the seat's player must match the message before
    // the tip is placed.
    if (player_ && !local && player_->userId == userId && player_->status == PLAYER_OCCUPYING)
        placeTip(WAIT_TIP);
}

// Clears the seat whoever holds it. The user in the message is not compared, so the event must
// reach only the seat it concerns.
void SeatSprite::onCancelOccupy(CPMessage* message) {
    if (message) clear();
}

void SeatSprite::onSitDown(CPMessage* message) {
    if (!message || !controller_) return;
    seatButton_->setEnabled(true);
    // The controller must have put the player at the desk already. The lookup can still give null,
    // which is why the stack is written below only when there is a player.
    setPlayer(controller_->desk().getPlayerByID(message->player.userId));
    // With this phase, the clean-up of a result still on display passes over the seat and does not
    // remove the newcomer's waiting tip.
    handPhase_ = NO_HAND;
    rebuildHeadClip("game_seat_valid.png");
    requestHeadPicture();

    seatButton_->setVisible(true);
    headClip_->setVisible(true);
    handChips_->setVisible(false);
    betLabel_->setVisible(false);
    betChip_->setVisible(false);
    chipsLabel_->setVisible(true);
    removeTip();

    const bool local = isLocal();
    if (!local) {
        // The newcomer waits for the next deal, where onGameStart() takes the tip off once the
        // player is dealt in.
        placeTip(WAIT_TIP);
        handCardCover_->setVisible(false);
    }
    showNickName();
    nameLabel_->setVisible(true);
    if (player_) chipsLabel_->setString(std::to_string(player_->chips));
    placeDealer();
}

void SeatSprite::onStandUp(CPMessage* message) {
    onLeave(message);
}

void SeatSprite::onQuit(CPMessage* message) {
    onLeave(message);
}

// Handles both the leaver's seat and those who stay. The leaver's seat is cleared; a seat that
// still holds a player goes on only when the desk is down to fewer than two. With one player left,
// that seat drops its cards, bets and countdown; with two or more it stays as it is.
void SeatSprite::onLeave(CPMessage* message) {
    if (!message || !controller_) return;
    if (player_ && player_->userId == message->leave.userId) clear();
    if (!player_ || controller_->desk().playerCount() >= 2) return;
    // The hand cannot go on.
    seatButton_->setVisible(true);
    headClip_->setVisible(true);
    handChips_->setVisible(false);
    nameLabel_->setVisible(true);
    betChip_->setVisible(false);
    betLabel_->setVisible(false);
    cardTypeBox_->setVisible(false);
    winBox_->setVisible(false);
    removeTip();
    removeHoleCards();
    stopTimer();
}

void SeatSprite::onTableEnd(CPMessage* message) {
    if (!message) return;
    resetToEmpty(true);
    // Set after the reset, so that a result's clean-up still waiting to run does its full work.
    handPhase_ = HAND_OVER;
}

// Restarts the countdown with the extra seconds, on another player's seat only, since the local
// seat shows none. The check against toAct_ drops an extension that arrives after the turn has
// passed on.
void SeatSprite::onDelay(CPMessage* message) {
    if (!message || !player_ || isLocal()) return;
    const PDATA_DELAY& delay = message->delay;
    if (player_->userId == delay.userId && player_->userId == toAct_) startTimer(delay.seconds);
}

// Played at once, on the seat of the player who sent it.
void SeatSprite::onEmotion(CPMessage* message) {
    if (!message || !player_ || player_->userId != message->emotion.userId) return;
    playFrames(EffectFrames::emotion(message->emotion.emotionId), 0);
}

// Played on the seat of the player the item is thrown at; the thrower's seat ignores the event.
void SeatSprite::onProperty(CPMessage* message) {
    if (!message || !player_ || player_->userId != message->property.toUserId) return;
    // The table layer flies the item here in the first 0.5 s.
    playFrames(EffectFrames::item(message->property.itemId), 0.5f);
}
