#pragma once

#include <cstdint>

#include "engine/Node.h"
#include "net/DataRecords.h"

class CardSprite;
class CPMessage;
class TableLayerCommands;

/// The five community cards in the middle of the table: deals the flop, turn and river with
/// their animations, restores the board from a room snapshot, reveals the cards still face down
/// when a hand ends early, highlights the local player's best five cards after the showdown and
/// clears the board for the next hand. The card in slot j (0..4) is the child with tag j + 1.
class PublicCardsContainer : public engine::Node {
public:
    /// An empty container anchored at its centre, autoreleased; the table layer sets its size, then
    /// constructUI.
    static PublicCardsContainer* create();

    /// Nothing to build: the board starts empty.
    void constructUI();
    /// Removes the card views and any card still turning over; no card is shown.
    void clear();
    /// Used for the local player, the hole and community cards and the sounds; null for none.
    void setController(TableLayerCommands* controller) { controller_ = controller; }

    /// Shows the snapshot's board at once while a hand runs.
    void onEnterRoom(CPMessage* message);
    /// Cancels the previous hand's pending steps and empties the board.
    void onGameStart(CPMessage* message);
    /// Deals the three flop cards: stacked on slot 0 at 0.7 s, fanned out from 1.5 s.
    void onFlop(CPMessage* message);
    /// Turns the fourth card over in slot 3 (visible face up at 1.3 s).
    void onTurn(CPMessage* message);
    /// Turns the fifth card over in slot 4 (visible face up at 1.3 s).
    void onRiver(CPMessage* message);
    /// Reveals the cards dealt only now, then highlights the best hand and clears the board 5 s
    /// after the reveal.
    void onGameEnd(CPMessage* message);

    /// After a showdown the local player's best five board cards are framed and the others
    /// darkened; nothing for a spectator, a player without cards or one not in `result`.
    void computerCardType(const PDATA_GAMERESULT& result);
    /// Clears the board unless a new hand has started.
    void gameEndAnimationFinish();
    /// Shows `node` (an action's last step).
    void delayDisplay(engine::Node* node);
    /// A card finished turning over: removes `holder` and shows `card`.
    void cardReverseRotateAniamtionFinish(engine::Node* holder, CardSprite* card);
    /// Plays the dealing sound through the controller.
    void playDistributeCardAudio();

    /// Seconds the board takes to reveal `runOutCount` cards dealt only at a hand's end.
    static float revealSeconds(int runOutCount);

    /// Number of community cards on the table, 0..5.
    int getShownCount() const { return shownCount_; }
    /// 1 while a hand is played, 2 after it ended (0 before the first).
    int getPhase() const { return phase_; }
    /// The card view in `slot` (0..4), or null.
    CardSprite* getCard(int slot) const;
    /// Where the centre of the card in `slot` stands.
    engine::Vec2 slotPosition(int slot) const;

protected:
    PublicCardsContainer() = default;

private:
    // Adds the card view of slot `slot` (tag slot + 1) showing `card`.
    CardSprite* addCard(int slot, int8_t card, bool visible);
    // Turns `card` over at `slot` after `wait` seconds (with the dealing sound when asked), then
    // shows it.
    void turnOver(CardSprite* card, int slot, float wait, bool withSound);
    // Stacks the three cards on the first one's place, shows them after `showAt` seconds and,
    // `fanAfter` seconds later, moves the second and third back to their own places.
    void dealStacked(CardSprite* const (&cards)[3], float showAt, float fanAfter,
                     const float (&moveSeconds)[3]);
    // Deals the turn (slot 3) or the river (slot 4).
    void dealOne(CPMessage* message, int slot);
    // Adds and animates the cards dealt only at the end of the hand.
    void revealRunOut(const PDATA_GAMERESULT& result);

    int8_t shownCount_ = 0;
    int phase_ = 0;
    TableLayerCommands* controller_ = nullptr;
};
