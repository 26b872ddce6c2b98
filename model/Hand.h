#pragma once

#include <cstdint>

#include "net/DataRecords.h"
#include "net/OPERATE_TYPE.h"
#include "net/PacketRecords.h"
#include "net/UserId.h"

class Player;

/// The four betting events, valued as their message types.
enum class Bet : uint32_t { CHECK = PCMD_CHECK, CALL = PCMD_CALL, RAISE = PCMD_RAISE, FOLD = PCMD_FOLD };

/// An automatic answer the local player can arm for its next turn, in the order of the boxes.
enum class AutoBox : uint8_t { FOLD, CHECK, CALL };

/// A betting event as the table shows it: who acted, the tip it shows, and the stack and round
/// bet it left.
struct BetShown {
    Bet bet = Bet::CHECK;
    UserId userId = 0;
    OPERATE_TYPE tip = OPERATE_NONE;
    uint32_t chips = 0;
    uint32_t roundBet = 0;
};

/// The hand being played as the client knows it: the local player's hole cards, the board, the
/// armed automatic boxes, the last betting event and the last turn record. The controller writes
/// it from the server's messages and the local player's choices; the views read it.
class Hand {
public:
    /// The operation betting event `bet` by `operate` shows: a call or a raise that leaves no
    /// chips is an all-in, a raise the server calls a bet is a bet.
    static OPERATE_TYPE shownOperation(Bet bet, const PDATA_OPERATE& operate);
    /// The operation the local player's own raise by `amount` shows before the server answers:
    /// all of `local`'s chips is an all-in, the first chips of a round nobody has bet in a bet.
    static OPERATE_TYPE raiseShown(uint32_t amount, const Player& local, uint32_t toCall);

    /// The local player's two cards; 0 when none.
    const uint8_t* holeCards() const { return holeCards_; }
    /// The community cards known so far; 0 for a place not yet dealt.
    const uint8_t* board() const { return board_; }
    /// True when both hole cards are dealt, each with a face.
    bool holdsCards() const;
    /// True when neither hole card is dealt.
    bool holdsNoCard() const;
    /// The cards dealt to the board so far, counted from the first place.
    int boardCount() const;

    /// The local player's cards are `first` and `second`.
    void setHoleCards(uint8_t first, uint8_t second);
    /// Puts `count` cards on the board from place `firstPlace` on.
    void putOnBoard(int firstPlace, const uint8_t* cards, int count);
    /// Adds `count` run-out cards after the cards already dealt, never beyond the fifth place.
    void runOut(const uint8_t* cards, int count);
    /// Hole cards and board back to 0.
    void clearCards();

    /// True when `box` is armed.
    bool isArmed(AutoBox box) const { return armed_[static_cast<int>(box)]; }
    /// Arms or disarms `box`.
    void arm(AutoBox box, bool on) { armed_[static_cast<int>(box)] = on; }
    /// Disarms every box: a new hand, a new round, a seat change.
    void disarmAll();
    /// A raise was made: an armed check or call answers a bet that is no longer there.
    void raised();

    /// The local stack when it was dealt into the hand (chips behind and those put in since, which
    /// may come back); 0 out of a live hand.
    uint32_t stake() const { return stake_; }
    /// The local player is dealt in with `stack`, or leaves the hand (0).
    void setStake(uint32_t stack) { stake_ = stack; }
    /// True while the local player holds cards in a hand it has not folded: leaving folds them.
    bool inLiveHand() const { return stake_ != 0; }

    /// The last betting event.
    const BetShown& lastBet() const { return lastBet_; }
    /// Records betting event `bet` of `operate` and answers it as shown.
    const BetShown& recordBet(Bet bet, const PDATA_OPERATE& operate);

private:
    uint8_t holeCards_[2] = {};
    uint8_t board_[5] = {};
    bool armed_[3] = {};
    BetShown lastBet_;
    uint32_t stake_ = 0;
};
