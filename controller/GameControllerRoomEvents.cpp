// The controller's handlers of the room snapshot, seats, the table's start, pause and end, and
// the panels' data.
#include "bridge/HostBridge.h"
#include "controller/GameController.h"
#include "model/Room.h"
#include "net/CPMessage.h"
#include "net/NetworkManager.h"
#include "net/OPERATE_TYPE.h"
#include "panels/HistoryRecordLayer.h"
#include "panels/LiveInfoLayer.h"
#include "panels/PanelTag.h"
#include "panels/SeizeSeatLayer.h"
#include "view/table/GameLayer.h"

namespace {

// 100000 seconds is nearly 28 hours, so a notice shown with it in practice stays until a later
// step replaces or removes it, as onSitDown and onTableStart do.
constexpr float STANDING_NOTICE_SECONDS = 100000.0f;
constexpr float PAUSE_NOTICE_SECONDS = 600.0f;
constexpr int COLLECT_NOTICE_Z_ORDER = 6;

// A new player of the room made from a server record (the caller owns the reference).
Player* newPlayer(const PDATA_PLAYER& record) {
    auto* player = new Player();
    player->readRecord(record);
    return player;
}

// The seat and profile of a seat reservation; the player is reserving from now on.
void takeOccupyRecord(Player* player, const PDATA_OCCUPY& record) {
    player->seat = static_cast<int8_t>(record.seat);
    player->wealth = record.wealth;
    player->nickName = wireString(record.nickName);
    player->headImageUrl = wireString(record.headImageUrl);
    player->status = PLAYER_OCCUPYING;
}

}  // namespace

// Rebuilds the model from the server's snapshot in a fixed order: the room, the listed players,
// the owner, the local player, then the hand under way. The views are told last, because they read
// the model and would otherwise meet a half-filled one. An ended table leaves early and tells the
// views of the end instead.
void GameController::onEnterRoom(CPMessage* message) {
    if (!message) return;
    clear();
    pendingTopUp_ = 0;  // the snapshot's chips are the table's word
    hand_.setStake(0);

    Room* room = getRoom();
    room->clear();
    const PDATA_ROOM& record = message->room;
    room->roomId = record.roomId;
    room->feePercent = record.feePercent;
    room->roomName = wireString(record.roomName);
    room->inviteCode = record.inviteCode;
    room->smallBlind = record.smallBlind;
    room->bigBlind = record.bigBlind;
    room->minBuyIn = record.minBuyIn;
    room->maxBuyIn = record.maxBuyIn;
    room->totalDuration = record.totalDuration;
    room->remainingTime = record.remainingTime;
    room->bringInTimesMin = record.bringInTimesMin;
    room->bringInTimesMax = record.bringInTimesMax;
    room->bringInControl = record.bringInControl;
    room->tableState = record.tableState;
    room->gameState = record.gameState;

    Desk* desk = room->getDesk();
    for (int i = 0; i < wireCount(record.playerCount, record.players); ++i) {
        Player* player = newPlayer(record.players[i]);
        room->addUser(player);
        desk->addPlayer(player);
        player->release();
    }
    Player* owner = newPlayer(record.owner);
    room->setOwner(owner);
    owner->release();

    // The local player stays one object: it takes the place of the list's entry for the same
    // user in the users and on the desk, so what the seat writes (blinds, results) is what the
    // controller reads.
    Player* local = getPlayer();
    local->readRecord(message->player);
    // The local object outlives a snapshot, so flags from an earlier hand could still be set. They
    // are cleared here because markFoldsAndAllIns writes them only for a playing player who has an
    // entry in the hand.
    local->folded = local->allIn = false;
    local->delayCount = message->player.delayCount;
    local->minBuyIn = message->player.minBuyIn;
    local->maxBuyIn = message->player.maxBuyIn;
    room->addUser(local);
    // The desk takes the local object only if the list above put the same user there, so a watcher
    // does not come to occupy a place.
    if (desk->getPlayerByID(local->userId)) desk->addPlayer(local);

    const bool onDesk = isLocalOnDesk();
    if (room->tableState == TABLE_NOT_STARTED) {
        // The owner sees the start control instead.
        if (!isOwner()) {
            if (onDesk)
                replacePopMessage("WaitTableStartTip", "Waiting for start", STANDING_NOTICE_SECONDS);
            else
                replacePopMessage("SelectSeatTip", "Please choose a location to sit down",
                                  STANDING_NOTICE_SECONDS);
        }
    } else {
        // An ended table passes here too; closeEndedTable stops the countdown again.
        startTableCountDown();
    }

    if (room->tableState == TABLE_ENDED) {
        closeEndedTable(message);
        return;
    }

    if (room->gameState == GAME_IN_PROGRESS) {
        removePopMessage();
        hand_.putOnBoard(0, message->hand.board, 5);
        // The blinds of the hand under way, for the players' statistics at its result.
        if (Player* small = room->getDesk()->getPlayer(message->hand.smallBlindSeat))
            small->handBlind = room->smallBlind;
        if (Player* big = room->getDesk()->getPlayer(message->hand.bigBlindSeat))
            big->handBlind = room->bigBlind;
        // This must follow the swap of the local object onto the desk: the flags go to the players
        // the desk holds, and would otherwise land on the list's entry.
        markFoldsAndAllIns(message->hand);
        if (onDesk) {
            hand_.setHoleCards(message->hand.holeCards[0], message->hand.holeCards[1]);
            // Of the chips put in, the snapshot tells only this round's.
            if (hand_.holdsCards() && local->status == PLAYER_PLAYING) hand_.setStake(local->chips);
            const PDATA_HAND& hand = message->hand;
            // While the hand is live, an entry of the local player's replaces the stake just set:
            // with 900 chips left and a round bet of 100 it becomes 1000, and after a fold 0.
            // Other players' entries are passed over.
            for (int i = 0; i < wireCount(hand.operateCount, hand.operates); ++i) {
                const PDATA_OPERATE& operate = hand.operates[i];
                if (isLocal(operate.userId) && hand_.inLiveHand())
                    hand_.setStake(operate.operation == OPERATE_FOLD ? 0 : local->chips + operate.roundBet);
            }
        }
    } else if (room->gameState == GAME_PAUSED) {
        replacePopMessage("GamePauseTip", "Game is pause, please wait", PAUSE_NOTICE_SECONDS);
    }

    GameLayer* table = getGameLayer();
    if (onDesk && local->hasSeat() && table) table->redistributeSeat(local->seat);
    tellViews(PCMD_ENTER_ROOM, message, Hearers::TABLE_AND_BAR);
}

// Puts folded and allIn back for the players of the hand in progress. Those not playing are
// skipped, and a playing one without an entry keeps the flags it has. Both flags are written from
// one operation, so a write never leaves them both true.
void GameController::markFoldsAndAllIns(const PDATA_HAND& hand) {
    for (Player* player : getDesk()->players()) {
        if (player->status != PLAYER_PLAYING) continue;
        // A player's first entry in the hand tells its last operation.
        for (int i = 0; i < wireCount(hand.operateCount, hand.operates); ++i) {
            const PDATA_OPERATE& operate = hand.operates[i];
            if (operate.userId != player->userId) continue;
            player->folded = operate.operation == OPERATE_FOLD;
            player->allIn = operate.operation == OPERATE_ALL_IN;
            break;
        }
    }
}

// The server's answer to a request for a seat or chips: 1 grants it, 0 refuses it, 2 leads to the
// buy dialog and 3 says the total buy-in is used up. For the local player, any result but 1 also
// closes the seat panel and drops the pending top-up, unknown codes included. The views hear of
// grants only.
void GameController::onOccupy(CPMessage* message) {
    if (!message) return;
    const PDATA_OCCUPY& record = message->occupy;
    Room* room = getRoom();
    Desk* desk = room->getDesk();
    if (isLocal(record.userId)) {
        Player* local = getPlayer();
        switch (record.result) {
            case 1:
                takeOccupyRecord(local, record);
                local->minBuyIn = record.minBuyIn;
                local->maxBuyIn = record.maxBuyIn;
                room->addUser(local);
                desk->addPlayer(local);
                if (GameLayer* table = getGameLayer())
                    table->startSeatRedistributeAnimation(local->seat, true);
                openSeizeSeatLayer(local->seat, record.minBuyIn, record.maxBuyIn, false, record.buyInSeconds);
                break;
            // A refusal takes back a reservation in full: seat, status and desk entry. Results 2
            // and 3 leave these three alone, so a player already seated stays seated.
            case 0:
                replacePopMessage("OccupyFailTip", "Occupying error", NOTICE_SECONDS);
                local->seat = Player::kNoSeat;
                local->status = PLAYER_WATCHING;
                desk->deletePlayer(local->userId);
                break;
            case 2:
                showBuyChipsDialog();
                break;
            case 3:
                replacePopMessage("BuyInOverTip", "Accumulated Buy-In chips is over", NOTICE_SECONDS);
                break;
            default:
                break;
        }
        if (record.result != 1) {
            removePanel(PANEL_TAG_SEIZE_SEAT);
            pendingTopUp_ = 0;  // a refused buy-in or top-up brings nothing
        }
    } else if (record.result == 1) {
        // Only a granted reservation seats another user; a refused one changes nothing here.
        Player* other = room->getUser(record.userId);
        if (!other) {
            other = new Player();
            other->userId = record.userId;
            room->addUser(other);
            // The lines below go on using the player after this release, which holds only because
            // the room was given it first.
            other->release();
        }
        takeOccupyRecord(other, record);
        desk->addPlayer(other);
    }
    if (record.result == 1) tellViews(PCMD_OCCUPY, message, Hearers::TABLE);
}

// Here 0 is the result that goes through, unlike in onOccupy, where 1 does. Any other result only
// disarms the boxes and leaves the seat as it was.
void GameController::onCancelOccupy(CPMessage* message) {
    if (!message) return;
    disarmBoxes();
    const PDATA_OCCUPY& record = message->occupy;
    if (record.result != 0) return;
    // The table layer finds the seat through the desk, so it hears of it before the model changes.
    tellViews(PCMD_CANCEL_OCCUPY, message, Hearers::TABLE);
    Room* room = getRoom();
    if (isLocal(record.userId)) {
        Player* local = getPlayer();
        local->seat = Player::kNoSeat;
        local->status = PLAYER_WATCHING;
        room->getDesk()->deletePlayer(local->userId);
        // A reservation the panel did not give back has run out.
        auto* panel = dynamic_cast<SeizeSeatLayer*>(findPanel(PANEL_TAG_SEIZE_SEAT));
        // hasAskedToCancel tells a reservation the player gave up from one that ran out, so the
        // notice appears only for the second. The panel has to be asked before removePanel takes
        // it away.
        if (panel && !panel->hasAskedToCancel())
            showNotice("ReserveLapsedTip", "Your seat reservation ran out");
        removePanel(PANEL_TAG_SEIZE_SEAT);
    } else {
        if (Player* other = room->getUser(record.userId)) other->status = PLAYER_WATCHING;
        room->getDesk()->deletePlayer(record.userId);
    }
}

// Confirms a seat, and for someone already seated brings new chips. The local player's one object
// is updated in place, while another user gets a fresh object that takes the place of an earlier
// entry.
void GameController::onSitDown(CPMessage* message) {
    if (!message) return;
    const PDATA_PLAYER& record = message->player;
    Room* room = getRoom();
    Desk* desk = room->getDesk();
    if (isLocal(record.userId)) {
        // Read before the desk changes. A player who reserved first was put on the desk by
        // onOccupy, which already ran the animation, so it is not started twice.
        const bool wasOnDesk = isLocalOnDesk();
        Player* local = getPlayer();
        local->readRecord(record);
        pendingTopUp_ = 0;  // a top-up has arrived with these chips
        local->minBuyIn = record.minBuyIn;
        local->maxBuyIn = record.maxBuyIn;
        local->status = PLAYER_SEATED;
        local->roundBet = 0;  // whoever sits down has bet nothing this round
        if (!wasOnDesk) {
            if (GameLayer* table = getGameLayer()) table->startSeatRedistributeAnimation(local->seat, false);
        }
        desk->addPlayer(local);
        room->addUser(local);
        disarmBoxes();
        removePopMessage();
        if (room->tableState == TABLE_NOT_STARTED && !isOwner())
            popMessage("WaitTableStartTip", "Waiting for start", STANDING_NOTICE_SECONDS);
        removePanel(PANEL_TAG_SEIZE_SEAT);
    } else {
        Player* other = newPlayer(record);
        other->status = PLAYER_SEATED;
        other->roundBet = 0;
        desk->addPlayer(other);
        room->addUser(other);
        other->release();
    }
    tellViews(PCMD_SIT_DOWN, message, Hearers::TABLE);
}

// The user leaves the desk but stays among the room's users, with no seat; onQuit is what removes
// it from the room. For the local player the lookup finds the controller's own object, since
// onEnterRoom and onSitDown gave that one to the room.
void GameController::onStandUp(CPMessage* message) {
    if (!message) return;
    disarmBoxes();
    const PDATA_LEAVE& record = message->leave;
    Room* room = getRoom();
    room->getDesk()->deletePlayer(record.userId);
    if (Player* user = room->getUser(record.userId)) {
        user->status = PLAYER_STOOD_UP;
        user->seat = Player::kNoSeat;
    }
    if (isLocal(record.userId)) {
        hand_.setHoleCards(0, 0);
        hand_.setStake(0);
    }
    tellViews(PCMD_STAND_UP, message, Hearers::TABLE_AND_BAR);
}

void GameController::onQuit(CPMessage* message) {
    if (!message) return;
    const PDATA_LEAVE& record = message->leave;
    Room* room = getRoom();
    // A message about another room, such as one left shortly before, must not remove a user here
    // or close the connection.
    if (record.roomId != room->roomId) return;
    room->deleteUser(record.userId);
    tellViews(PCMD_QUIT, message, Hearers::TABLE_AND_BAR);
    // The local player's own departure ends the session. The views are told before this, then the
    // countdown stops and the connection closes, and the host is asked to leave the table last.
    if (isLocal(record.userId)) {
        disarmBoxes();
        stopTableCountDown();
        NetworkManager::shareInstance()->disconnect();
        HostBridge::quitTable();
    }
}

void GameController::onTableStart(CPMessage* message) {
    if (!message) return;
    disarmBoxes();
    startTableCountDown();
    removePopMessage();
    getRoom()->tableState = TABLE_STARTED;
    // Running actions are stopped before the views hear of the start, because the other way round
    // this would also stop what the layer begins in answer.
    if (GameLayer* table = getGameLayer()) table->stopAllActions();
    tellViews(PCMD_TABLE_START, message, Hearers::TABLE);
}

void GameController::onTableEnd(CPMessage* message) {
    if (!message) return;
    Room* room = getRoom();
    room->tableState = TABLE_ENDED;
    if (message->tableEnd.roomId == room->roomId) closeEndedTable(message);
}

void GameController::closeEndedTable(CPMessage* message) {
    // A snapshot of an ended table is told as the table's end.
    tellViews(PCMD_TABLE_END, message, Hearers::TABLE_AND_BAR);
    stopTableCountDown();
    HostBridge::gameEnd(getRoom()->roomId);
}

void GameController::onResetGameStatus(CPMessage* message) {
    if (!message) return;
    const uint8_t state = message->gameStatus.gameState;
    getRoom()->gameState = state;
    removePopMessage();
    if (state == GAME_PAUSED) popMessage("GamePauseTip", "Game is pause, please wait", PAUSE_NOTICE_SECONDS);
    tellViews(PCMD_RESET_GAME_STATUS, message, Hearers::TABLE);
}

// Only the room's limits change. The local player's own minBuyIn and maxBuyIn keep what the
// snapshot, the reservation or sitting down last gave, and the views are not told.
void GameController::onUpdateBringInTimes(CPMessage* message) {
    if (!message) return;
    Room* room = getRoom();
    room->bringInTimesMin = message->bringIn.bringInTimesMin;
    room->bringInTimesMax = message->bringIn.bringInTimesMax;
    room->minBuyIn = message->bringIn.minBuyIn;
    room->maxBuyIn = message->bringIn.maxBuyIn;
}

void GameController::onEmotion(CPMessage* message) {
    if (!message) return;
    tellViews(PCMD_EMOTION, message, Hearers::TABLE);
}

void GameController::onProperty(CPMessage* message) {
    if (!message) return;
    const PDATA_PROPERTY& record = message->property;
    // Result 1 means too few chips and concerns the thrower alone, so the other players get no
    // notice. Result 0 is a throw that took place and goes to the table; other codes are ignored.
    if (record.result == 1 && isLocal(record.fromUserId)) {
        replacePopMessage("LessChipsTip", "Chip is not enough", NOTICE_SECONDS);
    } else if (record.result == 0) {
        // A throw between two players at the desk costs the thrower.
        Desk* desk = getDesk();
        if (isLocal(record.fromUserId) && desk->getPlayerByID(record.fromUserId) &&
            desk->getPlayerByID(record.toUserId))
            getPlayer()->wealth = record.fromWealth;
        tellViews(PCMD_PROPERTY, message, Hearers::TABLE);
    }
}

void GameController::onPreRecord(CPMessage* message) {
    if (!message) return;
    // Only the record panel takes it: a closed panel drops it.
    if (auto* panel = dynamic_cast<HistoryRecordLayer*>(findPanel(PANEL_TAG_HISTORY_RECORD)))
        panel->onPreRecord(message);
}

void GameController::onCollectRecord(CPMessage* message) {
    if (!message) return;
    // 0 is success here. The notice appears whether or not the record panel is open, and an open
    // panel hears of failures as well.
    if (message->collect.result == 0)
        replacePopMessage("CollectSuccessTip", "CollectSuccessTip", NOTICE_SECONDS, COLLECT_NOTICE_Z_ORDER);
    else
        replacePopMessage("CollectFailTip", "Collect failure", NOTICE_SECONDS, COLLECT_NOTICE_Z_ORDER);
    if (auto* panel = dynamic_cast<HistoryRecordLayer*>(findPanel(PANEL_TAG_HISTORY_RECORD)))
        panel->onCollectRecord(message);
}

void GameController::onLiveStatus(CPMessage* message) {
    if (!message) return;
    // Only the live status panel takes it: a closed panel drops it.
    if (auto* panel = dynamic_cast<LiveInfoLayer*>(findPanel(PANEL_TAG_LIVE_INFO)))
        panel->onLiveStatus(message);
}
