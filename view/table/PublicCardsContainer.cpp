/*
 * Deals the community cards from server events and animates them. The dealing handlers create
 * hidden views in their slots through addCard, and turnOver or dealStacked schedules when they
 * appear; a room snapshot shows them at once. shownCount_ moves on as soon as cards are added, not
 * when they become visible, and tells the run-out which slot is free. At a hand's end, delayed
 * steps on the container highlight the best hand and then clear the board; they check phase_, so
 * they do nothing once a new hand has set it to 1.
 */
#include "view/table/PublicCardsContainer.h"

#include <algorithm>
#include <vector>

#include "app/AppDelegate.h"
#include "controller/TableLayerCommands.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/MoveTo.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Show.h"
#include "engine/Sprite.h"
#include "logic/GameLogic.h"
#include "model/Hand.h"
#include "model/Player.h"
#include "model/Room.h"
#include "net/CPMessage.h"
#include "net/PacketRecords.h"
#include "view/table/CardSprite.h"

namespace {

constexpr int SLOTS = 5;
constexpr float SLOT_WIDTH = 88;
constexpr float FLIP_SECONDS = 0.4f;
// Flip holders are children under this tag, so that clearing the board also ends their turn.
constexpr int FLIP_HOLDER_TAG = 100;
// The delayed steps of one result; a later result replaces them.
constexpr int RESULT_STEP_TAG = 1601;
const char* const DEAL_SOUND = "audio/audio_distributeCard.wav";

using Steps = std::vector<engine::FiniteTimeAction*>;

}  // namespace

float PublicCardsContainer::revealSeconds(int runOutCount) {
    // Each wait outlasts the matching animation in revealRunOut: with 5 cards the last turn starts
    // at 4.0 s and ends at 4.4 s, with 2 it ends at 2.4 s, with 1 at 1.1 s. Change the two
    // together; PotSprite also times its frame by this.
    switch (runOutCount) {
        case 5:
            return 5;
        case 2:
            return 3;
        case 1:
            return 1.5f;
        default:
            return 0;
    }
}

PublicCardsContainer* PublicCardsContainer::create() {
    auto* view = new PublicCardsContainer();
    view->init();
    view->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    view->autorelease();
    return view;
}

void PublicCardsContainer::constructUI() {}

void PublicCardsContainer::clear() {
    // The inner loop repeats because addCard does not check for an earlier view, so a tag can
    // occur twice. Holders must go along with the cards, as their last step uses a card's pointer.
    for (int tag = 1; tag <= SLOTS; ++tag) {
        while (getChildByTag(tag)) removeChildByTag(tag);
    }
    while (getChildByTag(FLIP_HOLDER_TAG)) removeChildByTag(FLIP_HOLDER_TAG);
    shownCount_ = 0;
}

engine::Vec2 PublicCardsContainer::slotPosition(int slot) const {
    const float s = AppDelegate::layoutScale();
    const float width = getContentSize().width;
    // Centres the row of five: at scale 1 and width 640 the margin is (640 - 440) / 2 = 100, so
    // slot 0 stands at 144, slot 2 at 320 and slot 4 at 496.
    return {(width - SLOTS * SLOT_WIDTH * s) / 2 + SLOT_WIDTH * s / 2 + slot * SLOT_WIDTH * s,
            300 * s / 2 - 10 * s};
}

CardSprite* PublicCardsContainer::getCard(int slot) const {
    return dynamic_cast<CardSprite*>(getChildByTag(slot + 1));
}

CardSprite* PublicCardsContainer::addCard(int slot, int8_t card, bool visible) {
    CardSprite* view = CardSprite::create();
    view->initWith(card, false);
    view->setPosition(slotPosition(slot));
    view->setVisible(visible);
    addChild(view, 0, slot + 1);
    return view;
}

void PublicCardsContainer::turnOver(CardSprite* card, int slot, float wait, bool withSound) {
    engine::Node* holder = engine::Sprite::create();
    holder->setPosition(slotPosition(slot));
    holder->setVisible(false);
    CardSprite* back = nullptr;
    // The face is added first and the 0 view second, so the latter is drawn on top and is what
    // `back` points to after the loop.
    for (int8_t face : {card->getCard(), int8_t(0)}) {
        back = CardSprite::create();
        back->initWith(face, false);
        holder->addChild(back);
    }
    addChild(holder, 0, FLIP_HOLDER_TAG);

    Steps steps{engine::DelayTime::create(wait), engine::Show::create()};
    if (withSound) steps.push_back(engine::CallFunc::create([this] { playDistributeCardAudio(); }));
    // The card turns over where it lies: it narrows to its edge, the back gives way to the face
    // and it widens again (the engine draws no perspective).
    steps.push_back(engine::ScaleTo::create(FLIP_SECONDS / 2, 0, 1));
    steps.push_back(engine::CallFunc::create([back] { back->setVisible(false); }));
    steps.push_back(engine::ScaleTo::create(FLIP_SECONDS / 2, 1, 1));
    steps.push_back(
        engine::CallFunc::create([this, holder, card] { cardReverseRotateAniamtionFinish(holder, card); }));
    holder->runAction(engine::Sequence::create(steps));
}

void PublicCardsContainer::dealStacked(CardSprite* const (&cards)[3], float showAt, float fanAfter,
                                       const float (&moveSeconds)[3]) {
    const engine::Vec2 first = cards[0]->getPosition();
    for (int i = 0; i < 3; ++i) {
        CardSprite* card = cards[i];
        const engine::Vec2 target = card->getPosition();
        card->setPosition(first);
        Steps steps{engine::DelayTime::create(showAt),
                    engine::CallFunc::create([this, card] { delayDisplay(card); })};
        // The first card is already in place, so moveSeconds[0] is unused. On the flop the others
        // start at 0.7 + 0.8 = 1.5 s and arrive at 1.8 s and 1.9 s.
        if (i > 0) {
            steps.push_back(engine::DelayTime::create(fanAfter));
            steps.push_back(engine::MoveTo::create(moveSeconds[i], target));
        }
        card->runAction(engine::Sequence::create(steps));
    }
}

void PublicCardsContainer::onEnterRoom(CPMessage* message) {
    clear();
    if (!message) return;
    if (message->room.gameState != GAME_IN_PROGRESS) {
        phase_ = 2;
        return;
    }
    phase_ = 1;
    // Counts up to the first value below 1, so 12, 25, 38, 0, 0 gives 3; bytes of 128 and above
    // turn negative in the cast and stop the count too.
    int count = 0;
    while (count < SLOTS && static_cast<int8_t>(message->hand.board[count]) >= 1) ++count;
    shownCount_ = static_cast<int8_t>(count);
    for (int slot = 0; slot < count; ++slot)
        addCard(slot, static_cast<int8_t>(message->hand.board[slot]), true);
}

void PublicCardsContainer::onGameStart(CPMessage*) {
    stopAllActions();
    phase_ = 1;
    clear();
}

void PublicCardsContainer::onFlop(CPMessage* message) {
    if (!message) return;
    shownCount_ = 3;
    CardSprite* const cards[3] = {addCard(0, static_cast<int8_t>(message->board.cards[0]), false),
                                  addCard(1, static_cast<int8_t>(message->board.cards[1]), false),
                                  addCard(2, static_cast<int8_t>(message->board.cards[2]), false)};
    dealStacked(cards, 0.7f, 0.8f, {0, 0.3f, 0.4f});
}

void PublicCardsContainer::onTurn(CPMessage* message) {
    dealOne(message, 3);
}

void PublicCardsContainer::onRiver(CPMessage* message) {
    dealOne(message, 4);
}

void PublicCardsContainer::dealOne(CPMessage* message, int slot) {
    if (!message) return;
    shownCount_ = static_cast<int8_t>(slot + 1);
    // Turn and river messages carry their single card at index 0, whatever the slot.
    turnOver(addCard(slot, static_cast<int8_t>(message->board.cards[0]), false), slot, 0.9f, false);
}

void PublicCardsContainer::onGameEnd(CPMessage* message) {
    phase_ = 2;
    PDATA_GAMERESULT result;
    float reveal = 0;
    if (message) {
        result = message->gameResult;
        reveal = revealSeconds(result.runOutCount);
        revealRunOut(result);
    }
    stopAllActionsByTag(RESULT_STEP_TAG);
    // The step holds its own copy of the result, so it does not need the message later. A run-out
    // of 2 highlights at 3 s and clears at 8 s; both steps share the tag, so one stop cancels the
    // pair.
    runAction(
        engine::Sequence::create(engine::DelayTime::create(reveal),
                                 engine::CallFunc::create([this, result] { computerCardType(result); })))
        ->setTag(RESULT_STEP_TAG);
    runAction(engine::Sequence::create(engine::DelayTime::create(reveal + 5),
                                       engine::CallFunc::create([this] { gameEndAnimationFinish(); })))
        ->setTag(RESULT_STEP_TAG);
}

void PublicCardsContainer::revealRunOut(const PDATA_GAMERESULT& result) {
    // Only the places left on the board can take run-out cards.
    const int first = shownCount_;
    const int count = std::min(wireCount(result.runOutCount, result.runOutCards), SLOTS - first);
    std::vector<CardSprite*> cards;
    for (int i = 0; i < count; ++i)
        cards.push_back(addCard(first + i, static_cast<int8_t>(result.runOutCards[i]), false));
    shownCount_ = static_cast<int8_t>(first + count);
    // The cases below use fixed indexes into cards and need the full count. With four cards shown
    // and a run-out of 2 only one view fits, and cards[1] would not exist.
    if (static_cast<int>(cards.size()) != result.runOutCount) return;

    switch (result.runOutCount) {
        case 5: {
            playDistributeCardAudio();
            CardSprite* const flop[3] = {cards[0], cards[1], cards[2]};
            // Five cards only fit an empty board, so first is 0 here. The flop is fanned out by
            // 1.8 s, well before the fourth card turns at 3.0 s.
            dealStacked(flop, 0.7f, 0.8f, {0, 0.2f, 0.3f});
            turnOver(cards[3], first + 3, 3.0f, true);
            turnOver(cards[4], first + 4, 4.0f, true);
            break;
        }
        case 2:
            playDistributeCardAudio();
            turnOver(cards[0], first, 0.7f, false);
            turnOver(cards[1], first + 1, 2.0f, true);
            break;
        case 1:
            playDistributeCardAudio();
            turnOver(cards[0], first, 0.7f, false);
            break;
        default:
            break;
    }
}

void PublicCardsContainer::computerCardType(const PDATA_GAMERESULT& result) {
    if (phase_ != 2 || !controller_) return;
    const Player* local = &controller_->localPlayer();
    if (!local) return;
    bool inResult = false;
    for (int i = 0; i < wireCount(result.itemCount, result.items); ++i)
        inResult = inResult || result.items[i].userId == local->userId;
    if (!inResult) return;

    int8_t hole[2], board[SLOTS], best[SLOTS] = {};
    for (int i = 0; i < 2; ++i) hole[i] = static_cast<int8_t>(controller_->getHand().holeCards()[i]);
    for (int i = 0; i < SLOTS; ++i) board[i] = static_cast<int8_t>(controller_->getHand().board()[i]);
    if (!GameLogic::isCard(hole[0]) || !GameLogic::isCard(hole[1])) return;
    GameLogic::TwoOrFiveFromAll(hole, board, shownCount_, best);
    // Counts the real cards in best, which started as zeros; the search below stops there, so
    // unused places cannot match a view.
    const int used =
        static_cast<int>(std::count_if(best, best + SLOTS, [](int8_t c) { return GameLogic::isCard(c); }));

    for (int slot = 0; slot < shownCount_; ++slot) {
        CardSprite* card = getCard(slot);
        if (!card) continue;
        // Hole cards in best have no view here: if both belong to a five-card best hand, three of
        // the five board cards are framed and two darkened.
        const bool inBest = std::find(best, best + used, card->getCard()) != best + used;
        if (inBest)
            card->enableHighlight();
        else
            card->disableHighlight();
        card->setMask(!inBest);
    }
}

void PublicCardsContainer::gameEndAnimationFinish() {
    if (phase_ == 2) clear();
}

void PublicCardsContainer::delayDisplay(engine::Node* node) {
    if (node) node->setVisible(true);
}

void PublicCardsContainer::cardReverseRotateAniamtionFinish(engine::Node* holder, CardSprite* card) {
    // Removing the holder and showing the card in one call keeps the slot from going blank between
    // the two views.
    if (holder) holder->removeFromParent();
    if (card) card->setVisible(true);
}

void PublicCardsContainer::playDistributeCardAudio() {
    if (controller_) controller_->playAudio(DEAL_SOUND);
}
