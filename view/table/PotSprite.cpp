/*
 * Turns server events into two displays: a text line with the running pot and a framed number with
 * the collected chips. The betting-round handlers pass their total to showCollected, which keeps
 * one frame in potFrames_ and updates it in place. Removals go through clear(), which does nothing
 * while phase_ is 1, so a handler that ends play sets phase_ to 2 first; a room snapshot drops the
 * frame regardless. The node needs its size before constructUI, since positions derive from it.
 */
#include "view/table/PotSprite.h"

#include <string>

#include "app/AppDelegate.h"
#include "controller/TableLayerCommands.h"
#include "engine/CallFunc.h"
#include "engine/Label.h"
#include "engine/MoveTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "lang/LanguageManager.h"
#include "logic/GameLogic.h"
#include "model/Desk.h"
#include "model/Hand.h"
#include "model/Room.h"
#include "net/CPMessage.h"
#include "view/table/NumberLabel.h"
#include "view/table/PublicCardsContainer.h"
#include "view/table/RoomInfoSprite.h"

namespace {

// The number is found again in its frame by this tag, so no second pointer has to be kept in step
// with potFrames_.
constexpr int NUMBER_TAG = 100;

std::string potWord() {
    return LanguageManager::text("Pot", "Pot");
}

}  // namespace

PotSprite* PotSprite::create() {
    auto* view = new PotSprite();
    view->init();
    view->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    view->autorelease();
    return view;
}

PotSprite::~PotSprite() {
    for (engine::Sprite* frame : potFrames_) frame->release();
}

void PotSprite::constructUI() {
    const engine::Size size = getContentSize();
    potLabel_ = RoomInfoSprite::createTableText(potWord() + ":0");
    potLabel_->setPosition(size.width / 2, size.height / 2 - 20);
    addChild(potLabel_);
}

void PotSprite::setPotBlind(unsigned long pot, unsigned long) {
    if (potLabel_) potLabel_->setString(potWord() + ":" + std::to_string(pot));
}

void PotSprite::clear() {
    // A delayed clear from the previous hand can arrive after the next one has started; with
    // phase_ back at 1 it leaves the frame alone.
    if (phase_ != 1) removeFrames();
}

void PotSprite::removeFrames() {
    for (engine::Sprite* frame : potFrames_) {
        frame->removeFromParent();
        frame->release();
    }
    potFrames_.clear();
}

void PotSprite::showCollected(uint32_t total, float numberOffsetX) {
    const std::string text = std::to_string(total);
    // On reuse only the text changes: the frame keeps its place and numberOffsetX is ignored.
    if (!potFrames_.empty()) {
        engine::Sprite* frame = potFrames_.front();
        frame->setVisible(true);
        if (auto* number = dynamic_cast<NumberLabel*>(frame->getChildByTag(NUMBER_TAG)))
            number->setString(text);
        return;
    }
    const float s = AppDelegate::layoutScale();
    engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("game_inPot_frame.png");
    const engine::Size frameSize = frame->getContentSize();
    const float labelTop = potLabel_ ? potLabel_->getPositionY() + potLabel_->getContentSize().height / 2 : 0;
    // Stacks the frame above the pot line: a line at y 80 and 30 high gives labelTop 95, so a
    // 40-high frame is placed at 95 + 20 + 10 = 125.
    frame->setPosition(getContentSize().width / 2, labelTop + frameSize.height / 2 + 10);

    NumberLabel* number = NumberLabel::createDigits(text);
    number->setScale(2 * s / 3);
    number->setPosition(frameSize.width / 2 + numberOffsetX, frameSize.height / 2 - 5);
    frame->addChild(number, 0, NUMBER_TAG);

    addChild(frame);
    // Keeps the pointer in potFrames_ valid even if the frame is taken off its parent elsewhere;
    // the retain is matched by one release in removeFrames or the destructor.
    frame->retain();
    potFrames_.push_back(frame);
}

void PotSprite::onEnterRoom(CPMessage* message) {
    // The snapshot's own hand gives the pot, whatever phase the last hand seen left: its end may
    // have been missed.
    removeFrames();
    if (!message || !controller_ || !potLabel_) return;
    const Desk* desk = &controller_->desk();
    if (!desk || desk->playerCount() < 2) {
        potLabel_->setString("0");
        potLabel_->setVisible(false);
    } else if (controller_->room().gameState == GAME_IN_PROGRESS) {
        potLabel_->setVisible(true);
        phase_ = 1;
        const uint8_t* board = controller_->getHand().board();
        bool anyBoardCard = false;
        for (int i = 0; i < 5; ++i) anyBoardCard = anyBoardCard || GameLogic::isCard(board[i]);
        // Before the flop nothing has been collected, so the frame comes back only once a board
        // card is out.
        if (anyBoardCard) showCollected(message->hand.pot.total, 17.5f * AppDelegate::layoutScale());
    } else {
        phase_ = 2;
    }
}

void PotSprite::onGameStart(CPMessage*) {
    phase_ = 1;
    stopAllActions();
    if (potLabel_) potLabel_->setVisible(true);
}

void PotSprite::onFlop(CPMessage* message) {
    if (message) showCollected(message->pot.total, 17.5f * AppDelegate::layoutScale());
}

void PotSprite::onTurn(CPMessage* message) {
    onFlop(message);
}

void PotSprite::onRiver(CPMessage* message) {
    // A frame first made on the river puts its number a little further right.
    if (message) showCollected(message->pot.total, 30);
}

void PotSprite::onGameEnd(CPMessage* message) {
    phase_ = 2;
    // A run-out of 5 waits 5 + 0.5 = 5.5 s; without a message the count is 0 and the frame goes
    // after 0.5 s.
    const float wait =
        PublicCardsContainer::revealSeconds(message ? message->gameResult.runOutCount : 0) + 0.5f;
    for (engine::Sprite* frame : potFrames_) {
        // The move keeps the frame in place: it only times the clearing.
        frame->runAction(engine::Sequence::create(
            engine::MoveTo::create(wait, engine::Vec2(getContentSize().width / 2, frame->getPositionY())),
            engine::CallFunc::create([this] { clear(); })));
    }
}

void PotSprite::startPotChipDistributeAnimation() {
    if (potLabel_) {
        potLabel_->setString(potWord() + ":0");
        potLabel_->setVisible(false);
    }
    clear();
}

void PotSprite::onStandUp(CPMessage*) {
    clearWhenAlone();
}

void PotSprite::onQuit(CPMessage*) {
    clearWhenAlone();
}

void PotSprite::clearWhenAlone() {
    const Desk* desk = controller_ ? &controller_->desk() : nullptr;
    if (desk && desk->playerCount() == 1) clear();
}

void PotSprite::onTableEnd(CPMessage*) {
    // Must come before clear(), which would otherwise keep the frame of a hand that was still
    // running.
    phase_ = 2;
    clear();
}
