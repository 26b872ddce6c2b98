// The controller's handlers of one hand: the deal, the streets, the four betting events, the
// delay and the result; and the armed automatic fold, check and call.
#include <span>

#include "app/AudioFiles.h"
#include "bridge/HostBridge.h"
#include "bridge/LogSink.h"
#include "controller/GameController.h"
#include "model/Room.h"
#include "net/CPMessage.h"
#include "net/OPERATE_TYPE.h"
#include "view/actionbar/OperaterCMDLayer.h"
#include "view/table/GameLayer.h"

namespace {

// Both delays are seconds that onStreet passes to playAudioLater, and they matter only when the
// local player is next to act. The flop waits half a second longer than the turn and the river.
constexpr float FLOP_TURN_SOUND_DELAY = 1.5f;
constexpr float STREET_TURN_SOUND_DELAY = 1.0f;

// Seconds the table layer takes to reveal the run-out cards before the win sound.
float winSoundDelay(int runOutCount) {
    // Five run-out cards mean that no board card had been dealt, two that the flop was out, one
    // that only the river was missing. Any other count gives 0, which makes onGameEnd play the
    // sound at once.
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

// The blind `deal` takes from `player`: its stack after it and its round bet; none for the others.
void postBlind(Player& player, const PDATA_DEAL& deal) {
    if (player.seat == deal.bigBlindSeat) {
        player.chips = deal.bigBlindChips;
        player.roundBet = deal.bigBlind;
    } else if (player.seat == deal.smallBlindSeat) {
        player.chips = deal.smallBlindChips;
        player.roundBet = deal.smallBlind;
    } else {
        player.roundBet = 0;
    }
}

}  // namespace

std::optional<AutoBox> GameController::armedAnswer(const PDATA_ACTION& action, Bet bet) const {
    static constexpr AutoBox kAfterCheck[] = {AutoBox::FOLD, AutoBox::CHECK};
    static constexpr AutoBox kAfterCall[] = {AutoBox::FOLD, AutoBox::CALL, AutoBox::CHECK};
    static constexpr AutoBox kAfterRaise[] = {AutoBox::FOLD};
    static constexpr AutoBox kAfterFold[] = {AutoBox::FOLD, AutoBox::CHECK, AutoBox::CALL};
    std::span<const AutoBox> order = kAfterFold;
    if (bet == Bet::CHECK) order = kAfterCheck;
    if (bet == Bet::CALL) order = kAfterCall;
    if (bet == Bet::RAISE) order = kAfterRaise;
    for (AutoBox box : order) {
        if (!hand_.isArmed(box)) continue;
        // Facing a bet an armed check does nothing: the next box acts, or the turn shows.
        if (box == AutoBox::CHECK && action.canCheck == 0) continue;
        return box;
    }
    return std::nullopt;
}

void GameController::answerTurn(AutoBox answer, const PDATA_ACTION& action) {
    switch (answer) {
        case AutoBox::FOLD:
            foldRequest();
            showOwnAction(OPERATE_FOLD, 0);
            break;
        case AutoBox::CHECK:
            checkRequest();
            showOwnAction(OPERATE_CHECK, 0);
            break;
        case AutoBox::CALL:
            callRequest(action.callAmount);
            showOwnAction(OPERATE_CALL, action.callAmount);
            break;
    }
    static const char* const NAMES[] = {"fold", "check", "call"};
    LogSink::debug("------------automatic %s sent--------", NAMES[static_cast<int>(answer)]);
    if (actionBar_) actionBar_->clear();
}

void GameController::onGameStart(CPMessage* message) {
    if (!message) return;
    disarmBoxes();
    hand_.clearCards();
    const PDATA_DEAL& deal = message->deal;
    if (isLocalOnDesk()) {
        hand_.setHoleCards(deal.holeCards[0], deal.holeCards[1]);
        if (isLocal(deal.action.nextUserId)) foldTopLayer();
    }
    Room* room = getRoom();
    Desk* desk = room->getDesk();
    // The marks belong to one hand.
    for (Player* player : desk->players()) player->folded = player->allIn = false;
    getPlayer()->folded = getPlayer()->allIn = false;
    for (int seat = 0; seat < 9; ++seat) {
        Player* player = desk->getPlayer(seat);
        if (!player || player->status != PLAYER_SEATED) continue;
        player->status = PLAYER_PLAYING;
        if (isLocal(player->userId)) getPlayer()->status = PLAYER_PLAYING;
    }
    // Taken before the blinds are posted out of the stack.
    hand_.setStake(hand_.holdsCards() && getPlayer()->status == PLAYER_PLAYING ? getPlayer()->chips : 0);
    handHistory_.start(*room, localUserId(), deal);
    for (int seat = 0; seat < 9; ++seat) {
        Player* player = desk->getPlayer(seat);
        if (!player || player->status != PLAYER_PLAYING) continue;
        postBlind(*player, deal);
        player->countDealt(player->roundBet);
    }
    playAudio(AudioFiles::CHIPS_TO_TABLE);
    removePopMessage();
    room->gameState = GAME_IN_PROGRESS;
    tellViews(PCMD_GAME_START, message, Hearers::TABLE_AND_BAR);
}

void GameController::onStreet(CPMessage* message, uint32_t type, int firstPlace, int cardCount,
                              float turnSoundDelay) {
    if (!message) return;
    // A new betting round starts.
    disarmBoxes();
    hand_.putOnBoard(firstPlace, message->board.cards, cardCount);
    handHistory_.street(message->board.cards, cardCount);
    if (isLocalOnDesk() && isLocal(message->board.action.nextUserId)) {
        foldTopLayer();
        playAudioLater(AudioFiles::YOUR_TURN, turnSoundDelay);
    } else {
        playAudio(AudioFiles::DISTRIBUTE_CARD);
    }
    tellViews(type, message, Hearers::TABLE_AND_BAR);
    // The table flies the round's bets into the pot first.
    for (Player* player : getDesk()->players()) player->roundBet = 0;
}

void GameController::onFlop(CPMessage* message) {
    onStreet(message, PCMD_FLOP, 0, 3, FLOP_TURN_SOUND_DELAY);
}

void GameController::onTurn(CPMessage* message) {
    onStreet(message, PCMD_TURN, 3, 1, STREET_TURN_SOUND_DELAY);
}

void GameController::onRiver(CPMessage* message) {
    onStreet(message, PCMD_RIVER, 4, 1, STREET_TURN_SOUND_DELAY);
}

void GameController::onBettingEvent(CPMessage* message, Bet bet) {
    const PDATA_ACTION& action = message->action;
    const PDATA_OPERATE& operate = action.lastOperate;
    const uint32_t type = static_cast<uint32_t>(bet);
    handHistory_.action(message->cmdHeader.type, operate);
    // The actor's stack and round bet, written once here for every view to show.
    const BetShown& shown = hand_.recordBet(bet, operate);
    if (Player* actor = isLocal(operate.userId) ? getPlayer() : getDesk()->getPlayerByID(operate.userId)) {
        actor->chips = shown.chips;
        actor->roundBet = shown.roundBet;
        if (bet == Bet::FOLD) actor->folded = true;
        // A call or a raise that leaves no chips puts the actor all in.
        if (shown.tip == OPERATE_ALL_IN) actor->allIn = true;
    }
    // The action bar hears a raise on its own, before.
    const Hearers views = bet == Bet::RAISE ? Hearers::TABLE : Hearers::TABLE_AND_BAR;
    if (isLocal(operate.userId)) {
        // The local player's own action disarms its box of the same kind.
        if (bet == Bet::CHECK) hand_.arm(AutoBox::CHECK, false);
        if (bet == Bet::CALL) hand_.arm(AutoBox::CALL, false);
        if (bet == Bet::FOLD) hand_.arm(AutoBox::FOLD, false);
        if (bet == Bet::FOLD) hand_.setStake(0);
        tellViews(type, message, views);
    } else if (isLocal(action.nextUserId)) {
        foldTopLayer();
        // The other player's action shows first, also when an armed box answers it; the action
        // bar then has no turn to show.
        const std::optional<AutoBox> answer = armedAnswer(action, bet);
        tellViews(type, message, answer ? Hearers::TABLE : views);
        if (answer) answerTurn(*answer, action);
        playAudio(AudioFiles::YOUR_TURN);
    } else {
        // A watcher's action bar has nothing to show for the others' actions.
        tellViews(type, message, hand_.holdsCards() ? views : Hearers::TABLE);
        playAudio(bet == Bet::CHECK  ? AudioFiles::CHECK
                  : bet == Bet::FOLD ? AudioFiles::FOLD
                                     : AudioFiles::CHIPS_TO_TABLE);
    }
}

void GameController::onCheck(CPMessage* message) {
    if (message) onBettingEvent(message, Bet::CHECK);
}

void GameController::onCall(CPMessage* message) {
    if (message) onBettingEvent(message, Bet::CALL);
}

void GameController::onRaise(CPMessage* message) {
    if (!message) return;
    // A raise makes an armed call or check stale; a player with cards sees the raise at once.
    hand_.raised();
    if (hand_.holdsCards() && actionBar_) actionBar_->onRaise(message);
    onBettingEvent(message, Bet::RAISE);
}

void GameController::onFold(CPMessage* message) {
    if (message) onBettingEvent(message, Bet::FOLD);
}

void GameController::onDelay(CPMessage* message) {
    if (!message) return;
    const PDATA_DELAY& record = message->delay;
    if (record.result == 0) {
        if (isLocal(record.userId)) ++getPlayer()->delayCount;
        tellViews(PCMD_DELAY, message, Hearers::TABLE_AND_BAR);
    } else if (record.result == 1 && isLocal(record.userId)) {
        replacePopMessage("LessChipsTip", "Chip is not enough", NOTICE_SECONDS);
    }
}

void GameController::countResult(const PDATA_GAMERESULT& result) {
    Room* room = getRoom();
    for (int i = 0; i < wireCount(result.itemCount, result.items); ++i) {
        const PDATA_RESULT_ITEM& item = result.items[i];
        // A player who stood up during the hand is still in the room.
        Player* player = room->getDesk()->getPlayerByID(item.userId);
        if (!player) player = room->getUser(item.userId);
        if (player) player->countResult(item);
    }
}

void GameController::onGameEnd(CPMessage* message) {
    if (!message) return;
    disarmBoxes();
    hand_.setStake(0);
    const PDATA_GAMERESULT& result = message->gameResult;
    const float delay = winSoundDelay(result.runOutCount);

    hand_.runOut(result.runOutCards, wireCount(result.runOutCount, result.runOutCards));

    tellViews(PCMD_GAME_END, message, Hearers::TABLE_AND_BAR);
    if (const std::string history = handHistory_.finish(result); !history.empty())
        HostBridge::saveHandHistory(currentRoomId(), history);

    countResult(result);
    for (int i = 0; i < wireCount(result.itemCount, result.items); ++i) {
        const PDATA_RESULT_ITEM& item = result.items[i];
        if (!isLocal(item.userId) || !item.isWinner()) continue;
        const char* sound = getPlayer()->chips == 0 ? AudioFiles::ALL_IN_WIN : AudioFiles::NORMAL_WIN;
        if (delay == 0)
            playAudio(sound);
        else
            playAudioLater(sound, delay);
        break;
    }
    // The win sound above and the rebuy offer tell an all-in hand by the stack before the result.
    takeResultStacks(result);
    offerRebuyWhenBust(result);
}

void GameController::takeResultStacks(const PDATA_GAMERESULT& result) {
    for (int i = 0; i < wireCount(result.itemCount, result.items); ++i) {
        const PDATA_RESULT_ITEM& item = result.items[i];
        if (Player* player = isLocal(item.userId) ? getPlayer() : getDesk()->getPlayerByID(item.userId))
            player->chips = item.chipsAfter;
    }
}
