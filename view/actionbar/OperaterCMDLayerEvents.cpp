// The action bar's turn countdown and its server events: when it shows the local player's turn,
// when the automatic toggles instead, and how it keeps its action record copy current.
#include <algorithm>
#include <string>

#include "app/AppDelegate.h"
#include "app/AudioFiles.h"
#include "controller/TableCommands.h"
#include "engine/CallFuncN.h"
#include "engine/DelayTime.h"
#include "engine/Label.h"
#include "engine/MenuItemImage.h"
#include "engine/ProgressTimer.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "model/Player.h"
#include "model/Room.h"
#include "net/CPMessage.h"
#include "net/OPERATE_TYPE.h"
#include "view/Countdown.h"
#include "view/actionbar/OperaterCMDLayer.h"
#include "view/table/NumberLabel.h"

namespace {

// Must agree with TICKS_PER_SECOND: ten ticks of 0.1 s make one second, so 15 seconds are 150
// ticks.
constexpr float TICK_SECONDS = 0.1f;
constexpr uint32_t TICKS_PER_SECOND = 10;
// startTimer schedules the tick under this key and stopTimer cancels it by the same one.
const char* const TIMER_KEY = "OperaterCMDLayer.updateProgress";
// Seven seconds before the end the warning sound starts.
constexpr uint32_t WARNING_TICKS = 70;
// After the think time, five seconds of grace before the countdown ends.
constexpr uint32_t GRACE_TICKS = 50;
// Reported to the controller when the grace has run out.
constexpr char TIME_OUT_KIND = 4;
// The new community cards' animation runs before the next turn is shown.
constexpr float FLOP_DISPLAY_DELAY = 1.5f;
constexpr float STREET_DISPLAY_DELAY = 1.0f;

std::string secondsText(uint32_t seconds) {
    return std::to_string(seconds) + "s";
}

}  // namespace

void OperaterCMDLayer::startTimer(unsigned int seconds, Direction direction) {
    seconds = countdownSeconds(seconds);
    if (timerRing_) timerRing_->removeFromParent();
    if (timerItem_ != ITEM_COUNT) liftCaption(timerItem_, false);
    timerTotal_ = timerRemaining_ = TICKS_PER_SECOND * seconds;
    timerPhase_ = PHASE_COUNTING;
    schedule([this](float elapsed) { updateProgress(elapsed); }, TICK_SECONDS, TIMER_KEY);

    const float s = AppDelegate::layoutScale();
    timerRing_ =
        engine::ProgressTimer::create(engine::Sprite::createWithSpriteFrameName("game_progress_frame.png"));
    timerRing_->setType(engine::ProgressTimer::Type::RADIAL);
    addChild(timerRing_);
    const engine::Size ring = timerRing_->getContentSize();
    engine::Label* label = engine::Label::createWithTTF(secondsText(seconds), "arial", 22 * s);
    label->setTextColor(engine::Color4B::WHITE);
    label->setPosition(ring.width / 2, ring.height / 2);
    timerRing_->addChild(label, 0, TIMER_LABEL_TAG);
    timerItem_ = direction == DIRECTION_CHECK  ? ITEM_CHECK
                 : direction == DIRECTION_FOLD ? ITEM_FOLD
                                               : ITEM_COUNT;
    if (timerItem_ == ITEM_COUNT || !items_[timerItem_]) return;
    // The ring circles the button's symbol at its left end, inside the button, so that it covers
    // no other control; the seconds go under the button's word.
    const engine::Node* button = items_[timerItem_];
    const float inset = 4 * s;
    const float scale = (button->getContentSize().height - 2 * inset) / ring.height;
    const engine::Vec2 centre =
        button->getPosition() +
        engine::Vec2(inset + ring.width * scale / 2 - button->getContentSize().width / 2, 0);
    timerRing_->setScale(scale);
    timerRing_->setPosition(centre);
    label->setScale(1 / scale);
    label->setPosition((secondLineOf(timerItem_) - centre) / scale +
                       engine::Vec2(ring.width / 2, ring.height / 2));
    liftCaption(timerItem_, true);
}

void OperaterCMDLayer::stopTimer() {
    unschedule(TIMER_KEY);
    timerTotal_ = timerRemaining_ = 0;
    timerPhase_ = PHASE_COUNTING;
    stopWarningSound();
    if (timerRing_) timerRing_->removeFromParent();
    timerRing_ = nullptr;
    if (timerItem_ != ITEM_COUNT) liftCaption(timerItem_, false);
    timerItem_ = ITEM_COUNT;
}

void OperaterCMDLayer::updateProgress(float) {
    // A turn of no seconds goes straight to the grace instead of wrapping the count around.
    if (timerRemaining_ > 0) --timerRemaining_;
    TableCommands* game = controller();
    if (timerRemaining_ == WARNING_TICKS && game) timeoutSound_ = game->playAudio(AudioFiles::TIMEOUT);
    if (timerRemaining_ == 0) {
        if (timerPhase_ == PHASE_COUNTING) {
            timeOut();
        } else {
            // The controls stay until the server's next event.
            stopTimer();
            if (game) game->operateTimeOut(TIME_OUT_KIND);
        }
        return;
    }
    if (!timerRing_) return;
    if (timerPhase_ == PHASE_GRACE) {
        timerRing_->setPercentage(100);
        return;
    }
    // The ring fills as the time runs out.
    timerRing_->setPercentage(100 -
                              static_cast<float>(timerRemaining_) / static_cast<float>(timerTotal_) * 100);
    if (auto* seconds = dynamic_cast<engine::Label*>(timerRing_->getChildByTag(TIMER_LABEL_TAG))) {
        seconds->setVisible(true);
        seconds->setString(secondsText(timerRemaining_ / TICKS_PER_SECOND));
    }
}

// The scheduled tick keeps running and counts the grace down; only the counter, the phase and the
// label change.
void OperaterCMDLayer::timeOut() {
    timerRemaining_ = GRACE_TICKS;
    timerPhase_ = PHASE_GRACE;
    if (engine::Node* label = timerRing_ ? timerRing_->getChildByTag(TIMER_LABEL_TAG) : nullptr)
        label->setVisible(false);
}

void OperaterCMDLayer::stopWarningSound() {
    TableCommands* game = controller();
    if (timeoutSound_ != 0 && game) game->stopPlayAudio(timeoutSound_);
    timeoutSound_ = 0;
}

void OperaterCMDLayer::store(const PDATA_POT& pot, const PDATA_ACTION& action) {
    pot_ = pot;
    turn_ = action;
}

void OperaterCMDLayer::forgetTurn() {
    store(PDATA_POT(), PDATA_ACTION());
}

OperaterCMDLayer::Direction OperaterCMDLayer::directionFor(const PDATA_ACTION& action) {
    return action.callAmount != 0 ? DIRECTION_FOLD : DIRECTION_CHECK;
}

void OperaterCMDLayer::showOwnTurn(const PDATA_ACTION& action, Direction direction) {
    // The turn's controls are never covered: a panel opened while new cards were landing, after
    // the controller closed the panels for the turn, goes too.
    if (TableCommands* game = controller()) game->foldTopLayer();
    setEnable(false);
    setupVisible(action);
    if (action.canCall == 1 && callAmountLabel_)
        callAmountLabel_->setString(std::to_string(action.callAmount));
    if (allInAmountLabel_ && controller())
        allInAmountLabel_->setString(std::to_string(controller()->localPlayer().chips));
    startTimer(action.thinkTime, direction);
    logShown("own turn", {ITEM_FOLD, ITEM_CHECK, ITEM_CALL, ITEM_ALL_IN}, true);
}

// Clearing also ends the local player's own countdown, and it hides the fold button, which
// setupAutoVisible leaves alone. A spectator is left with an empty bar.
void OperaterCMDLayer::showOthersTurn(const PDATA_ACTION& action) {
    clear();
    if (isLocalOnDesk()) setupAutoVisible(action);
}

void OperaterCMDLayer::delayDisplay(engine::Node*, PDATA_ACTION action, Direction direction) {
    showOwnTurn(action, direction);
}

void OperaterCMDLayer::delayDisplayAuto(engine::Node*, PDATA_ACTION action) {
    setupAutoVisible(action);
}

void OperaterCMDLayer::followOperation(const PDATA_OPERATE& operate) {
    highestBet_ = std::max(highestBet_, operate.roundBet);
    if (operate.userId == 0 || operate.userId != localUserId()) return;
    ownBet_ = operate.roundBet;
    outOfBetting_ = operate.operation == OPERATE_FOLD || operate.chips == 0;
}

uint32_t OperaterCMDLayer::localCallAmount(const PDATA_ACTION& action) const {
    if (!betsKnown_) return action.callAmount;
    // The acting player has to call at least its call amount: the bet is at least that high.
    const uint32_t highest = std::max(highestBet_, action.callAmount);
    return highest > ownBet_ ? highest - ownBet_ : 0;
}

void OperaterCMDLayer::onBettingEvent(CPMessage* message, Direction direction) {
    // A pending display of new community cards is out of date.
    stopAllActions();
    followOperation(message->action.lastOperate);
    store(message->pot, message->action);
    if (isLocalToAct(turn_))
        showOwnTurn(turn_, direction);
    else
        showOthersTurn(turn_);
}

void OperaterCMDLayer::onCheck(CPMessage* message) {
    if (message) onBettingEvent(message, DIRECTION_CHECK);
}

void OperaterCMDLayer::onCall(CPMessage* message) {
    if (message) onBettingEvent(message, directionFor(message->action));
}

void OperaterCMDLayer::onRaise(CPMessage* message) {
    if (!message) return;
    onBettingEvent(message, DIRECTION_FOLD);
}

void OperaterCMDLayer::onFold(CPMessage* message) {
    if (message) onBettingEvent(message, directionFor(message->action));
}

void OperaterCMDLayer::onGameStart(CPMessage* message) {
    if (!message) return;
    stopAllActions();
    forgetTurn();
    // The blinds are the round's first bets.
    const PDATA_DEAL& deal = message->deal;
    TableCommands* game = controller();
    const int seat = game ? game->localPlayer().seat : -1;
    highestBet_ = std::max(deal.smallBlind, deal.bigBlind);
    ownBet_ = seat == deal.bigBlindSeat ? deal.bigBlind : seat == deal.smallBlindSeat ? deal.smallBlind : 0;
    betsKnown_ = true;
    outOfBetting_ = false;
    store(message->pot, message->deal.action);
    if (isLocalToAct(turn_))
        showOwnTurn(turn_, DIRECTION_FOLD);
    else
        showOthersTurn(turn_);
}

void OperaterCMDLayer::onStreet(CPMessage* message, float delay) {
    if (!message) return;
    clear();
    stopAllActions();
    highestBet_ = ownBet_ = 0;  // a new round
    store(message->pot, message->board.action);
    const PDATA_ACTION action = turn_;
    if (isLocalToAct(action)) {
        runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                           engine::CallFuncN::create([this, action](engine::Node* node) {
                                               delayDisplay(node, action, DIRECTION_CHECK);
                                           })));
        return;
    }
    clear();
    if (isLocalOnDesk()) {
        runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                           engine::CallFuncN::create([this, action](engine::Node* node) {
                                               delayDisplayAuto(node, action);
                                           })));
    }
}

void OperaterCMDLayer::onFlop(CPMessage* message) {
    onStreet(message, FLOP_DISPLAY_DELAY);
}

void OperaterCMDLayer::onTurn(CPMessage* message) {
    onStreet(message, STREET_DISPLAY_DELAY);
}

void OperaterCMDLayer::onRiver(CPMessage* message) {
    onStreet(message, STREET_DISPLAY_DELAY);
}

void OperaterCMDLayer::onEnterRoom(CPMessage* message) {
    if (!message) return;
    // The snapshot replaces everything, a display still pending from before it too.
    stopAllActions();
    forgetTurn();
    betsKnown_ = outOfBetting_ = false;
    TableCommands* game = controller();
    if (!game || game->room().gameState != GAME_IN_PROGRESS) {
        setEnable(false);
        stopTimer();
        return;
    }
    store(message->hand.pot, message->hand.action);
    const PDATA_ACTION& action = turn_;
    // The local player is the desk's entry for its user.
    const bool seated = isLocalOnDesk() && game->localPlayer().status != PLAYER_OCCUPYING;
    if (isLocalToAct(action) && seated)
        showOwnTurn(action, directionFor(action));
    else
        showOthersTurn(action);
}

void OperaterCMDLayer::onStandUp(CPMessage* message) {
    if (!message || !leftThisRoom(message->leave)) return;
    // The countdown keeps running until the server's next event.
    stopAllActions();
    setEnable(false);
    hideToggles();
}

void OperaterCMDLayer::onQuit(CPMessage* message) {
    if (!message || !leftThisRoom(message->leave)) return;
    stopAllActions();
    setEnable(false);
}

void OperaterCMDLayer::onTableEnd(CPMessage* message) {
    if (message) endHand();
}

void OperaterCMDLayer::onGameEnd(CPMessage* message) {
    if (!message) return;
    endHand();
}

void OperaterCMDLayer::endHand() {
    stopAllActions();
    setEnable(false);
    stopTimer();
    forgetTurn();
}

void OperaterCMDLayer::onDelay(CPMessage* message) {
    if (!message || !controller()) return;
    const PDATA_DELAY& delay = message->delay;
    if (delay.userId != localUserId() || delay.userId != turn_.nextUserId) return;
    // The running tick shows the new time at its next step.
    timerTotal_ = timerRemaining_ = TICKS_PER_SECOND * countdownSeconds(delay.seconds);
    timerPhase_ = PHASE_COUNTING;
    stopWarningSound();
    if (!timerRing_) return;
    timerRing_->setPercentage(0);
    if (engine::Node* label = timerRing_->getChildByTag(TIMER_LABEL_TAG)) label->setVisible(true);
}

bool OperaterCMDLayer::leftThisRoom(const PDATA_LEAVE& leave) const {
    TableCommands* game = controller();
    return game && leave.userId == localUserId() && leave.roomId == game->room().roomId;
}
