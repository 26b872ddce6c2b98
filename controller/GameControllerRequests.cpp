// The controller's requests to the server and the commands the views give it.
#include <algorithm>

#include "app/AudioFiles.h"
#include "bridge/HostBridge.h"
#include "controller/GameController.h"
#include "engine/Scheduler.h"
#include "model/Room.h"
#include "net/CPMessage.h"
#include "net/NetworkManager.h"
#include "net/OPERATE_TYPE.h"
#include "panels/CardTypeLayer.h"
#include "panels/EmotionLayer.h"
#include "panels/GameTabLayer.h"
#include "panels/HistoryRecordLayer.h"
#include "panels/LiveInfoLayer.h"
#include "panels/PanelTag.h"
#include "panels/PlayerInfoLayer.h"
#include "panels/RoomOwnerLayer.h"
#include "view/table/GameLayer.h"

// Helpers.

CPMessage* GameController::newRequest(uint32_t type) {
    // The message is created on the heap with only its header filled. The request methods then
    // fill the payload field that belongs to `type` and pass the raw pointer to send(); none of
    // them uses or deletes it afterwards.
    auto* message = new CPMessage();
    message->cmdHeader.type = type;
    message->cmdHeader.reserved = 0;
    return message;
}

void GameController::send(CPMessage* message) {
    NetworkManager::shareInstance()->sendMessage(message);
}

uint32_t GameController::localUserId() {
    return getPlayer()->userId;
}

// Gives 0 while no room is set, so a request can be built without dereferencing a null room. Code
// that goes through getRoom() has no such fallback here.
uint32_t GameController::currentRoomId() const {
    return room_ ? room_->roomId : 0;
}

// Narrows the local player's seat field to the byte the payloads carry, without checking that the
// player is on the desk. A request that can also come from a watcher has to check that itself, as
// liveStatusRequest() does.
uint8_t GameController::localSeat() {
    return static_cast<uint8_t>(getPlayer()->seat);
}

// Being on the desk is decided by finding the local id among the desk's players, not by the
// player's status. It is false for a watcher.
bool GameController::isLocalOnDesk() {
    return getDesk()->getPlayerByID(localUserId()) != nullptr;
}

bool GameController::isLocal(UserId userId) {
    return userId == localUserId();
}

// Requests.

void GameController::enterRoomRequest() {
    CPMessage* message = newRequest(PCMD_ENTER_ROOM);
    message->enterReq.userId = localUserId();
    message->enterReq.roomId = currentRoomId();
    send(message);
    // The watch gets the scheduler's time of this request before it is scheduled, so the time is
    // already recorded when the watch starts running.
    serverWatch_.onEnterRoomSent(scheduler()->getTime());
    scheduleServerWatch();
}

void GameController::occupyRequest(char seat) {
    CPMessage* message = newRequest(PCMD_OCCUPY);
    message->seatReq = {localUserId(), currentRoomId(), static_cast<uint8_t>(seat)};
    send(message);
}

void GameController::cancelOccupyRequest(char seat) {
    CPMessage* message = newRequest(PCMD_CANCEL_OCCUPY);
    message->seatReq = {localUserId(), currentRoomId(), static_cast<uint8_t>(seat)};
    send(message);
}

void GameController::sitDownRequest(char seat, unsigned long amount) {
    // For a player who is already seated or playing, this request is a top-up, and its amount is
    // added to those still pending: 200 followed by 300 raises `pendingTopUp_` by 500. A player
    // taking a seat adds nothing to it. The status is read before the request goes out.
    const int32_t status = getPlayer()->status;
    if (status == PLAYER_SEATED || status == PLAYER_PLAYING) pendingTopUp_ += static_cast<uint32_t>(amount);
    CPMessage* message = newRequest(PCMD_SIT_DOWN);
    message->sitReq = {localUserId(), currentRoomId(), static_cast<uint32_t>(amount),
                       static_cast<uint8_t>(seat)};
    send(message);
}

void GameController::standUpRequest() {
    CPMessage* message = newRequest(PCMD_STAND_UP);
    // Leaving a seat reuses the sit-down payload with an amount of 0. quitRoomRequest() fills it
    // the same way, so only the message type tells the two apart.
    message->sitReq = {localUserId(), currentRoomId(), 0, localSeat()};
    send(message);
}

void GameController::quitRoomRequest() {
    CPMessage* message = newRequest(PCMD_QUIT);
    message->sitReq = {localUserId(), currentRoomId(), 0, localSeat()};
    send(message);
}

void GameController::startTableRequest() {
    CPMessage* message = newRequest(PCMD_TABLE_START);
    message->tableReq = {localUserId(), currentRoomId()};
    send(message);
}

void GameController::checkRequest() {
    CPMessage* message = newRequest(PCMD_CHECK);
    // Check and fold have no chips to name, so they send 0 in the amount field that call and raise
    // fill.
    message->actionReq = {localUserId(), currentRoomId(), 0, localSeat()};
    send(message);
}

void GameController::callRequest(unsigned long amount) {
    CPMessage* message = newRequest(PCMD_CALL);
    message->actionReq = {localUserId(), currentRoomId(), static_cast<uint32_t>(amount), localSeat()};
    send(message);
}

void GameController::raiseRequest(unsigned long amount) {
    CPMessage* message = newRequest(PCMD_RAISE);
    message->actionReq = {localUserId(), currentRoomId(), static_cast<uint32_t>(amount), localSeat()};
    send(message);
}

void GameController::foldRequest() {
    CPMessage* message = newRequest(PCMD_FOLD);
    message->actionReq = {localUserId(), currentRoomId(), 0, localSeat()};
    send(message);
}

void GameController::sendEmotionRequest(char emotionId) {
    CPMessage* message = newRequest(PCMD_EMOTION);
    message->emotionReq.roomId = currentRoomId();
    message->emotionReq.userId = localUserId();
    message->emotionReq.seat = localSeat();
    message->emotionReq.emotionId = static_cast<uint8_t>(emotionId);
    send(message);
}

void GameController::sendPropertyRequest(UserId fromUserId, UserId toUserId, char toSeat, char itemId) {
    CPMessage* message = newRequest(PCMD_PROPERTY);
    message->propertyReq.roomId = currentRoomId();
    message->propertyReq.fromUserId = fromUserId;
    message->propertyReq.toUserId = toUserId;
    // The sender's seat comes from the local player, while the sender's id comes from the caller.
    // The two match only if `fromUserId` is the local user.
    message->propertyReq.fromSeat = localSeat();
    message->propertyReq.toSeat = static_cast<uint8_t>(toSeat);
    message->propertyReq.itemId = static_cast<uint8_t>(itemId);
    send(message);
}

void GameController::delayRequest() {
    CPMessage* message = newRequest(PCMD_DELAY);
    message->delayReq.roomId = currentRoomId();
    message->delayReq.userId = localUserId();
    message->delayReq.seat = localSeat();
    send(message);
}

void GameController::preRecordRequest() {
    CPMessage* message = newRequest(PCMD_PRE_RECORD);
    // The braces fill the payload by position. The record, live, show, status and bring-in
    // payloads take the room id first, but the seat, sit, table and action payloads take the user
    // id first. Both ids are 32-bit numbers, so swapping them would still compile.
    message->recordReq = {currentRoomId(), localUserId(), 0};
    send(message);
}

void GameController::preRecordCollectRequest(unsigned long recordId) {
    CPMessage* message = newRequest(PCMD_COLLECT_RECORD);
    message->recordReq = {currentRoomId(), localUserId(), static_cast<uint32_t>(recordId)};
    send(message);
}

void GameController::liveStatusRequest() {
    CPMessage* message = newRequest(PCMD_LIVE_STATUS);
    // A watcher has no place on the desk, so the no-seat constant is sent instead of whatever the
    // player's seat field holds.
    message->liveReq = {currentRoomId(), localUserId(),
                        isLocalOnDesk() ? localSeat() : static_cast<uint8_t>(Player::kNoSeat)};
    send(message);
}

void GameController::showCardsRequest(char cardIndex, bool show) {
    CPMessage* message = newRequest(PCMD_SHOW_CARDS);
    message->showReq = {currentRoomId(), localUserId(), localSeat(), static_cast<uint8_t>(cardIndex),
                        static_cast<uint8_t>(show ? 1 : 0)};
    send(message);
}

void GameController::resetGameStatusRequest(char status) {
    CPMessage* message = newRequest(PCMD_RESET_GAME_STATUS);
    message->statusReq = {currentRoomId(), localUserId(), static_cast<uint8_t>(status)};
    send(message);
}

void GameController::updateBringInTimesRequest(double min, double max) {
    CPMessage* message = newRequest(PCMD_UPDATE_BRING_IN_TIMES);
    message->bringInReq = {currentRoomId(), localUserId(), min, max};
    send(message);
}

// Commands.

void GameController::seatCallback(char seat) {
    // A tap on a seat means one of two things: on an empty seat it is a wish to sit, on a taken
    // one a wish to see its holder. A player already on the desk cannot move by tapping an empty
    // seat, and a tap on the own seat does nothing.
    Desk* desk = getDesk();
    Player* holder = desk->getPlayer(seat);
    if (!holder) {
        if (isLocalOnDesk()) return;
        // Without chips the seat is reserved and bought into; with chips the player returns.
        if (getPlayer()->chips == 0)
            occupyRequest(seat);
        else
            sitDownRequest(seat, 0);
        return;
    }
    if (!isLocal(holder->userId)) showPlayerInfo(holder);
}

void GameController::sitDownCallback(char seat, unsigned long amount) {
    // The buy-in may use up the whole wealth: with a wealth of 500, an amount of 500 sits down and
    // 501 is refused. On refusal the seat that seatCallback() reserved is given back before the
    // buy dialog opens, so it does not stay held meanwhile.
    if (getPlayer()->wealth < amount) {
        cancelOccupyRequest(seat);
        showBuyChipsDialog();
        return;
    }
    sitDownRequest(seat, amount);
}

void GameController::addScoreActionCallback() {
    Player* local = getPlayer();
    const bool seated = local->status == PLAYER_SEATED || local->status == PLAYER_PLAYING;
    // A top-up is offered only to a seated or playing player whose stack is below the room's
    // minimum buy-in and who still has room to add chips. With a minimum of 200, a stack of 199
    // may pass and one of 200 returns here.
    if (!seated || local->chips >= getRoom()->minBuyIn || topUpRoom() == 0) return;
    openSeizeSeatLayer(local->seat, local->minBuyIn, local->maxBuyIn, true);
}

void GameController::standActionCallback() {
    // Standing up needs a confirmation only when it would cost a live hand. In that case nothing
    // is sent here; onClick() sends the request once the dialog with this tag is answered with OK.
    if (hand_.inLiveHand())
        ask(DIALOG_TAG_STAND_UP, "StandUpTitle", "Stand Up", "StandUpFoldContent",
            "Standing up now folds your hand.\nStand up?");
    else
        standUpRequest();
}

void GameController::quitActionCallback() {
    // Unlike standing up, leaving the table is confirmed in both cases; the live hand only changes
    // the text. Both dialogs share one tag, so onClick() handles them alike.
    if (hand_.inLiveHand())
        ask(DIALOG_TAG_QUIT, "QuitTitle", "Leave Table", "QuitFoldContent",
            "Leaving now folds your hand.\nLeave the table?");
    else
        ask(DIALOG_TAG_QUIT, "QuitTitle", "Leave Table", "QuitContent", "Leave the table?");
}

void GameController::startTablCallback() {
    startTableRequest();
}

void GameController::checkCallback() {
    // The action is sent and then shown at once, without waiting for the server. When the server
    // reports it, onBettingEvent() overwrites the local stack and round bet with the reported
    // figures. Call, raise and fold work the same way.
    checkRequest();
    playAudio(AudioFiles::CHECK);
    showOwnAction(OPERATE_CHECK, 0);
}

void GameController::callCallback(unsigned long amount) {
    callRequest(amount);
    playAudio(AudioFiles::CHIPS_TO_TABLE);
    showOwnAction(OPERATE_CALL, static_cast<uint32_t>(amount));
}

void GameController::raiseCallback(unsigned long amount, unsigned long toCall) {
    raiseRequest(amount);
    playAudio(AudioFiles::CHIPS_TO_TABLE);
    const auto paid = static_cast<uint32_t>(amount);
    // raiseShown() is evaluated before showOwnAction() runs, so it judges the raise by the stack
    // as it was before the chips are taken off. Deducting them first would change the player it
    // looks at.
    showOwnAction(Hand::raiseShown(paid, *getPlayer(), static_cast<uint32_t>(toCall)), paid);
}

void GameController::foldCallback() {
    foldRequest();
    playAudio(AudioFiles::FOLD);
    showOwnAction(OPERATE_FOLD, 0);
}

// Used by the four button callbacks and by answerTurn() for an armed box. An amount of 0, as for
// check and fold, leaves stack and round bet untouched, but the table layer is still told.
void GameController::showOwnAction(OPERATE_TYPE kind, uint32_t amount) {
    // The chips leave the local stack at once; never more than it holds, whatever was asked.
    if (amount != 0 && isLocalOnDesk()) {
        Player* local = getPlayer();
        // Both values are unsigned, so subtracting more than the stack would wrap to a huge
        // number. Asked for 500 with 300 left, `paid` is 300: the stack drops to 0 and the round
        // bet grows by 300.
        const uint32_t paid = std::min(amount, local->chips);
        local->chips -= paid;
        local->roundBet += paid;
    }
    if (GameLayer* table = getGameLayer()) table->preOperate(kind, amount);
}

void GameController::delayCallback() {
    delayRequest();
}

void GameController::selectEmotion(char emotionId) {
    // An emotion needs a sender at the table, so a watcher's choice is dropped silently;
    // sendProperty() applies the same rule.
    if (isLocalOnDesk()) sendEmotionRequest(emotionId);
}

void GameController::sendProperty(UserId from, UserId to, char toSeat, char itemId) {
    if (isLocalOnDesk()) sendPropertyRequest(from, to, toSeat, itemId);
}

void GameController::showCardsCallback(char cardIndex, bool show) {
    playAudio(AudioFiles::POKER_CLICK);
    showCardsRequest(cardIndex, show);
}

void GameController::historyRecordCallback() {
    // The tag keeps a second panel from being stacked on the first. The request goes out on every
    // call, even when the panel is already open, and the panel is shown before it is sent.
    if (!findPanel(PANEL_TAG_HISTORY_RECORD))
        showPanel(BaseLayer::create<HistoryRecordLayer>(this), PANEL_TAG_HISTORY_RECORD);
    preRecordRequest();
}

void GameController::preRcordCollectCallback(unsigned long recordId) {
    preRecordCollectRequest(recordId);
}

void GameController::liveStateCallback() {
    // Once the table has ended, only a notice appears: no panel is opened and no live status is
    // requested.
    if (getRoom()->tableState == TABLE_ENDED) {
        replacePopMessage("TableEndTip", "Game is over", NOTICE_SECONDS);
        return;
    }
    if (!findPanel(PANEL_TAG_LIVE_INFO))
        showPanel(BaseLayer::create<LiveInfoLayer>(this), PANEL_TAG_LIVE_INFO);
    liveStatusRequest();
}

void GameController::pauseGame(bool pause) {
    // Only a request is sent; the room's own `gameState` is not changed here. Resuming sends the
    // same state that resumeCallback() does.
    resetGameStatusRequest(pause ? GAME_PAUSED : GAME_IN_PROGRESS);
}

void GameController::resumeCallback() {
    resetGameStatusRequest(GAME_IN_PROGRESS);
}

void GameController::resetBringInTimes(double min, double max) {
    updateBringInTimesRequest(min, max);
}

void GameController::unfoldActionBarCallback() {
    if (!findPanel(PANEL_TAG_TAB)) showPanel(BaseLayer::create<GameTabLayer>(this), PANEL_TAG_TAB);
}

void GameController::emotionCallback() {
    // The controller's clean-up leaves the strip, which lives until touched; its tag lets the
    // local player's turn close it, so that it never lies over the turn's controls.
    if (!findPanel(PANEL_TAG_EMOTION)) showPanel(BaseLayer::create<EmotionLayer>(this), PANEL_TAG_EMOTION);
}

void GameController::ownerActionCallback() {
    // The pause state is read once, when the panel is created, and handed to it as a flag. Nothing
    // happens for a user who is not the owner or while the panel is already open.
    if (isOwner() && !findPanel(PANEL_TAG_ROOM_OWNER))
        showPanel(RoomOwnerLayer::create(this, getRoom()->gameState == GAME_PAUSED), PANEL_TAG_ROOM_OWNER);
}

void GameController::cardTypeActionCallback() {
    if (!findPanel(PANEL_TAG_CARD_TYPE))
        showPanel(BaseLayer::create<CardTypeLayer>(this), PANEL_TAG_CARD_TYPE);
}

void GameController::showPlayerInfo(Player* player) {
    // While one player's panel is open, a tap on another player is ignored; the open panel is not
    // switched over.
    if (!player || !getScene() || findPanel(PANEL_TAG_PLAYER_INFO)) return;
    PlayerInfoLayer* panel = PlayerInfoLayer::createWithDelegate(this);
    if (!panel) return;
    panel->setPlayer(player);
    // In the scene before it is built: the host may answer its head and friend queries at once.
    showPanel(panel, PANEL_TAG_PLAYER_INFO);
    panel->constructUI();
}

void GameController::addFriend(UserId userId) {
    HostBridge::addFriend(userId);
}

void GameController::replayCallback(UserId userId) {
    HostBridge::audioReplay(userId);
}

void GameController::onClick(DIALOG_KEY key, DialogTag tag) {
    // Any key other than OK drops the question without effect. The tag is the only link back to
    // what was asked, so a new dialog needs its own tag and a case here.
    if (key != DIALOG_KEY_OK) return;
    switch (tag) {
        case DIALOG_TAG_TO_BUY:
            HostBridge::quitAndBuyChips();
            break;
        case DIALOG_TAG_STAND_UP:
            standUpRequest();
            break;
        case DIALOG_TAG_QUIT:
            quitRoomRequest();
            break;
        case DIALOG_TAG_REBUY:
            // The rebuy goes through the same checks as the top-up button, so they are made again
            // at the moment of the answer. A player who has left the seat since the offer gets no
            // buy-in layer.
            addScoreActionCallback();
            break;
    }
}
