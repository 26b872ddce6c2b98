// The controller's handlers of one hand: the deal, the streets, the four betting events, the
// delay and the result; and the armed automatic fold, check and call.
#include "bridge/LogSink.h"
#include "bridge/NormalFunction.h"
#include "controller/AudioFiles.h"
#include "controller/GameController.h"
#include "controller/OPERATE_TYPE.h"
#include "logic/GameLogic.h"
#include "model/Room.h"
#include "net/CPMessage.h"
#include "view/actionbar/OperaterCMDLayer.h"
#include "view/table/GameLayer.h"

namespace {

constexpr float FLOP_TURN_SOUND_DELAY = 1.5f;
constexpr float STREET_TURN_SOUND_DELAY = 1.0f;

// Seconds the table layer takes to reveal the run-out cards before the win sound.
float winSoundDelay(int runOutCount) {
    switch (runOutCount) {
        case 5:
            return 5.0f;
        case 2:
            return 3.0f;
        case 1:
            return 1.0f;
        default:
            return 0.0f;
    }
}

void takeChipsAndRoundBet(Player* player, const PDATA_OPERATE& operate) {
    if (!player) return;
    player->chips = operate.chips;
    player->roundBet = operate.roundBet;
}

}  // namespace

bool GameController::runAutoAction(const PDATA_ACTION& action, std::initializer_list<AutoAction> order) {
    GameLayer* table = getGameLayer();
    for (AutoAction kind : order) {
        if (kind == AutoAction::FOLD && autoFold_) {
            foldRequest();
            if (table) table->preOperate(OPERATE_FOLD, 0, action);
        } else if (kind == AutoAction::CHECK && autoCheck_ && action.canCheck != 0) {
            // Facing a bet an armed check does nothing: the next box acts, or the turn shows.
            checkRequest();
            if (table) table->preOperate(OPERATE_CHECK, 0, action);
        } else if (kind == AutoAction::CALL && autoCall_) {
            callRequest(action.callAmount);
            if (table) table->preOperate(OPERATE_CALL, action.callAmount, action);
        } else {
            continue;
        }
        static const char* const NAMES[] = {"fold", "check", "call"};
        LogSink::debug("------------automatic %s sent--------", NAMES[static_cast<int>(kind)]);
        if (actionBar_) actionBar_->clear();
        return true;
    }
    return false;
}

void GameController::onGameStart(CPMessage* message) {
    if (!message) return;
    clearAutoFlags();
    clearCards();
    const PDATA_DEAL& deal = message->deal;
    if (isLocalOnDesk()) {
        holeCards_[0] = deal.holeCards[0];
        holeCards_[1] = deal.holeCards[1];
        if (isLocal(deal.action.nextUserId)) foldTopLayer();
    }
    Room* room = getRoom();
    Desk* desk = room->getDesk();
    for (int seat = 0; seat < 9; ++seat) {
        Player* player = desk->getPlayer(seat);
        if (!player || player->status != PLAYER_SEATED) continue;
        player->status = PLAYER_PLAYING;
        if (isLocal(player->userId)) getPlayer()->status = PLAYER_PLAYING;
    }
    handHistory_.start(*room, localUserId(), deal);
    playAudio(AudioFiles::CHIPS_TO_TABLE);
    removePopMessage();
    room->gameState = GAME_IN_PROGRESS;
    gameState_ = GAME_IN_PROGRESS;
    if (GameLayer* table = getGameLayer()) table->onGameStart(message);
    if (actionBar_) actionBar_->onGameStart(message);
}

void GameController::onStreet(CPMessage* message, int firstPlace, int cardCount, float turnSoundDelay,
                              void (GameLayer::*tableHandler)(CPMessage*),
                              void (OperaterCMDLayer::*barHandler)(CPMessage*)) {
    if (!message) return;
    // A new betting round starts.
    clearAutoFlags();
    for (int i = 0; i < cardCount; ++i) board_[firstPlace + i] = message->board.cards[i];
    handHistory_.street(message->board.cards, cardCount);
    if (isLocalOnDesk() && isLocal(message->board.action.nextUserId)) {
        foldTopLayer();
        playAudioLater(AudioFiles::YOUR_TURN, turnSoundDelay);
    } else {
        playAudio(AudioFiles::DISTRIBUTE_CARD);
    }
    if (GameLayer* table = getGameLayer()) (table->*tableHandler)(message);
    if (actionBar_) (actionBar_->*barHandler)(message);
}

void GameController::onFlop(CPMessage* message) {
    onStreet(message, 0, 3, FLOP_TURN_SOUND_DELAY, &GameLayer::onFlop, &OperaterCMDLayer::onFlop);
}

void GameController::onTurn(CPMessage* message) {
    onStreet(message, 3, 1, STREET_TURN_SOUND_DELAY, &GameLayer::onTurn, &OperaterCMDLayer::onTurn);
}

void GameController::onRiver(CPMessage* message) {
    onStreet(message, 4, 1, STREET_TURN_SOUND_DELAY, &GameLayer::onRiver, &OperaterCMDLayer::onRiver);
}

void GameController::onBettingEvent(CPMessage* message, bool* ownFlag,
                                    std::initializer_list<AutoAction> autoOrder, bool movesChips,
                                    const char* othersSound, void (GameLayer::*tableHandler)(CPMessage*),
                                    void (OperaterCMDLayer::*barHandler)(CPMessage*)) {
    const PDATA_ACTION& action = message->action;
    const PDATA_OPERATE& operate = action.lastOperate;
    handHistory_.action(message->cmdHeader.type, operate);
    GameLayer* table = getGameLayer();
    // In the betting events the action bar hears of the event before the table layer.
    // Without a handler of its own the action bar is not told here.
    OperaterCMDLayer* bar = barHandler ? actionBar_ : nullptr;
    auto tellBar = [&] {
        if (bar) (bar->*barHandler)(message);
    };
    auto tellTable = [&] {
        if (table) (table->*tableHandler)(message);
    };
    if (isLocal(operate.userId)) {
        if (ownFlag) *ownFlag = false;
        if (movesChips) takeChipsAndRoundBet(getPlayer(), operate);
        tellBar();
        tellTable();
    } else if (isLocal(action.nextUserId)) {
        foldTopLayer();
        if (!runAutoAction(action, autoOrder)) {
            tellBar();
            tellTable();
        }
        playAudio(AudioFiles::YOUR_TURN);
    } else {
        // A watcher's action bar has nothing to show for the others' actions.
        if (holdsCards()) tellBar();
        if (movesChips) takeChipsAndRoundBet(getRoom()->getDesk()->getPlayerByID(operate.userId), operate);
        tellTable();
        playAudio(othersSound);
    }
}

void GameController::onCheck(CPMessage* message) {
    if (!message) return;
    onBettingEvent(message, &autoCheck_, {AutoAction::FOLD, AutoAction::CHECK}, false, AudioFiles::CHECK,
                   &GameLayer::onCheck, &OperaterCMDLayer::onCheck);
}

void GameController::onCall(CPMessage* message) {
    if (!message) return;
    onBettingEvent(message, &autoCall_, {AutoAction::FOLD, AutoAction::CALL, AutoAction::CHECK}, true,
                   AudioFiles::CHIPS_TO_TABLE, &GameLayer::onCall, &OperaterCMDLayer::onCall);
}

void GameController::onRaise(CPMessage* message) {
    if (!message) return;
    // A raise makes an armed call or check stale; a player with cards sees the raise at once.
    autoCall_ = autoCheck_ = false;
    if (holdsCards() && actionBar_) actionBar_->onRaise(message);
    onBettingEvent(message, nullptr, {AutoAction::FOLD}, true, AudioFiles::CHIPS_TO_TABLE,
                   &GameLayer::onRaise, nullptr);
}

void GameController::onFold(CPMessage* message) {
    if (!message) return;
    onBettingEvent(message, &autoFold_, {AutoAction::FOLD, AutoAction::CHECK, AutoAction::CALL}, false,
                   AudioFiles::FOLD, &GameLayer::onFold, &OperaterCMDLayer::onFold);
}

void GameController::onDelay(CPMessage* message) {
    if (!message) return;
    const PDATA_DELAY& record = message->delay;
    if (record.result == 0) {
        if (GameLayer* table = getGameLayer()) table->onDelay(message);
        if (actionBar_) actionBar_->onDelay(message);
    } else if (record.result == 1 && isLocal(record.userId)) {
        replacePopMessage("LessChipsTip", "Chip is not enough", NOTICE_SECONDS);
    }
}

void GameController::onGameEnd(CPMessage* message) {
    if (!message) return;
    clearAutoFlags();
    const PDATA_GAMERESULT& result = message->gameResult;
    const float delay = winSoundDelay(result.runOutCount);

    // The run-out cards follow the cards already dealt, up to the fifth place.
    int dealt = 0;
    while (dealt < 5 && GameLogic::isCard(board_[dealt])) ++dealt;
    const int runOut = wireCount(result.runOutCount, result.runOutCards);
    for (int i = 0; i < runOut && dealt < 5; ++i) board_[dealt++] = result.runOutCards[i];

    if (GameLayer* table = getGameLayer()) table->onGameEnd(message);
    if (actionBar_) actionBar_->onGameEnd(message);
    if (const std::string history = handHistory_.finish(result); !history.empty())
        NormalFunction::shareInstance()->saveHandHistory(currentRoomId(), history);

    for (int i = 0; i < wireCount(result.itemCount, result.items); ++i) {
        const PDATA_RESULT_ITEM& item = result.items[i];
        if (!isLocal(item.userId) || item.won == 0 || item.putIn > item.won) continue;
        const char* sound = getPlayer()->chips == 0 ? AudioFiles::ALL_IN_WIN : AudioFiles::NORMAL_WIN;
        if (delay == 0)
            playAudio(sound);
        else
            playAudioLater(sound, delay);
        break;
    }
}
