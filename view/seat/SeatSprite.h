#pragma once

#include <cstdint>
#include <string>

#include "engine/Node.h"
#include "engine/Size.h"
#include "engine/Vec2.h"
#include "model/Hand.h"
#include "net/UserId.h"

class CardSprite;
class CPMessage;
class SeatCommands;
class Hand;
class NumberLabel;
class Player;
struct PDATA_ACTION;
struct PDATA_GAMERESULT;
struct PDATA_HAND;
struct PDATA_OPERATE;

namespace engine {
class Animation;
class ClippingNode;
class Label;
class MenuItem;
class ProgressTimer;
class Sprite;
}  // namespace engine

/// One seat of the table: the empty-seat picture or its occupant (head, name, chips), with the
/// dealer button, the bet, the last action's tip, the hole cards or their cover, the countdown
/// ring, the voice marker and, after a hand, the card-type and win boxes. The occupant is a
/// `Player` of the desk (not owned); the seat writes back only its chips and round bet.
///
/// The table layer sets the seat index, the display position, the anchor, the size and the tag,
/// then runs `constructUI()` and sets the controller. Satellites are named children (see the
/// `kName…` constants) so that the table and tests can find them.
class SeatSprite : public engine::Node {
public:
    /// The action tip picture of an operation type (the seats' and the local player's); empty
    /// for a type without one.
    static const char* tipOf(uint8_t operation);

    /// Hand phases.
    enum HandPhase : int32_t { NO_HAND = 0, IN_HAND = 1, HAND_OVER = 2 };

    /// Names of the seat's children.
    static constexpr const char* kNameMenu = "seatMenu";  ///< holds the seat button "seatButton"
    static constexpr const char* kNameButton = "seatButton";
    static constexpr const char* kNameHead = "headClip";
    static constexpr const char* kNameName = "nameLabel";
    static constexpr const char* kNameChips = "chipsLabel";
    static constexpr const char* kNameWinBox = "winBox";  ///< holds "winLabel"
    static constexpr const char* kNameWinLabel = "winLabel";
    static constexpr const char* kNameCardTypeBox = "cardTypeBox";  ///< holds "cardTypeLabel"
    static constexpr const char* kNameCardTypeLabel = "cardTypeLabel";
    static constexpr const char* kNameHandChips = "handChips";
    static constexpr const char* kNameCover = "handCardCover";
    static constexpr const char* kNameTip = "actionTip";
    static constexpr const char* kNameBetChip = "betChip";
    static constexpr const char* kNameBetLabel = "betLabel";
    static constexpr const char* kNameDealer = "dealerButton";
    static constexpr const char* kNameAudio = "audioTip";
    static constexpr const char* kNameTimer = "timerRing";  ///< holds the seconds label, tag 100
    static constexpr const char* kNameFirstCard = "firstCard";
    static constexpr const char* kNameSecondCard = "secondCard";

    /// A seat with the empty-seat picture and two further picture names (kept, unused), after
    /// `initWith`; autoreleased, null on failure.
    static SeatSprite* createWith(const std::string& seatPicture, const std::string& second,
                                  const std::string& third);
    /// Deletes the owned copy of the last action message.
    ~SeatSprite() override;
    /// Stores the picture names, clears the marks and the hand phase and creates the action copy.
    bool initWith(const std::string& seatPicture, const std::string& second, const std::string& third);

    // Identity, set by the table layer.
    /// The server's seat number 0..8.
    void setSeatIndex(int8_t index) { seatIndex_ = index; }
    int8_t getSeatIndex() const { return seatIndex_; }
    /// The screen slot 1..9 (1 top right, clockwise, 5 bottom centre); call `updateUI` after a change.
    void setDisplayPosition(int8_t position) { displayPosition_ = position; }
    int8_t getDisplayPosition() const { return displayPosition_; }
    /// The controller told about taps and time-outs (not retained).
    void setController(SeatCommands* controller) { controller_ = controller; }
    SeatCommands* getController() const { return controller_; }
    /// The occupant, or null for an empty seat.
    Player* getPlayer() const { return player_; }
    /// The hand phase (a HandPhase value).
    int32_t getHandPhase() const { return handPhase_; }
    /// The occupant folded / went all in with a raise in the current hand.
    bool isFolded() const;
    bool isAllIn() const;

    // Construction and layout.
    /// Builds every element; once, after the identity, anchor, size and tag are set.
    void constructUI();
    /// Re-places the action tip, the bet chip, the bet label and the dealer button for the
    /// current display position.
    void updateUI();
    /// Back to the empty seat.
    void clear();
    /// Shows or hides the name label, the chips label, the bet chip and the bet label together.
    void setEnable(bool enable);
    /// Shows or hides the dealer button.
    void setDealer(bool dealer);
    /// The seat button's position in the seat's coordinates (target of thrown items).
    engine::Vec2 getHeaderPosition() const;
    /// The chips label's position (target of the chips paid out to a winner).
    engine::Vec2 getChipPosition() const;
    /// The dealer button's position.
    engine::Vec2 getDealerPosition() const;
    /// The bet chip's position relative to the seat button (start of the chips' flight to the pot).
    engine::Vec2 getInPotChipPosition() const;
    /// The seat button was tapped: tells the controller the seat index, when there is one.
    void seatCallback();

    // Head picture and voice.
    /// `path` is the head picture of `userId`: shown, stretched to the head circle, when that
    /// user occupies the seat.
    void onHeadImage(UserId userId, const std::string& path);
    /// Shows the voice marker when `userId` is the occupant and not the local player.
    void onAudioStart(UserId userId);
    /// Hides the voice marker on an empty seat or when `userId` is the occupant and not local.
    void onAudioEnd(UserId userId);

    // Countdown, in ticks of 0.1 s: the ring fills as the time runs out, then 5 s of grace.
    /// Starts (or restarts) a countdown of `seconds` with a new ring.
    void startTimer(unsigned int seconds);
    /// Cancels the countdown and removes the ring.
    void stopTimer();
    /// One tick.
    void updateProgress(float elapsed);
    /// The time ran out: the 5-second grace period begins, the seconds label hides.
    void timeOut();

    /// On the local player's seat: evaluates the hole cards with the first `communityCount`
    /// community cards, highlights the hole cards among the best five (masks both when folded)
    /// and returns the hand type; 0 and no change on any other seat.
    int computerCardType(char communityCount);

    /// End of a throw-away animation: removes `node` from its parent.
    void animationFinish(engine::Node* node);

    // Server events, forwarded by the table layer after the model is updated; a null message is
    // ignored.
    /// Rebuilds the seat from the room and hand snapshots.
    void onEnterRoom(CPMessage* message);
    /// A player reserved this seat.
    void onOccupy(CPMessage* message);
    /// The reservation was given up: back to empty.
    void onCancelOccupy(CPMessage* message);
    /// A player bought in and sat down here.
    void onSitDown(CPMessage* message);
    /// A player left the seat / the room.
    void onStandUp(CPMessage* message);
    void onQuit(CPMessage* message);
    /// A hand starts: blinds, dealer, cards, the first countdown.
    void onGameStart(CPMessage* message);
    /// A player acted; the turn passes.
    void onCheck(CPMessage* message);
    void onCall(CPMessage* message);
    void onRaise(CPMessage* message);
    void onFold(CPMessage* message);
    /// Betting event `bet`: the actor's stack, bet and tip as the controller decided them, the
    /// next player's countdown.
    void onBet(CPMessage* message, Bet bet);
    /// A betting round ended and community cards came.
    void onFlop(CPMessage* message);
    void onTurn(CPMessage* message);
    void onRiver(CPMessage* message);
    /// The hand is over: cards revealed, the result after the run-out, clean-up 5 s later.
    void onGameEnd(CPMessage* message);
    /// The result display: chips, revealed cards and their type, the net win.
    void gameEndDelayDisappear(const PDATA_GAMERESULT& result);
    /// The clean-up after the result display.
    void gameEndAniamtionFinish();
    /// The pot's chips reached the winners: the bet is cleared.
    void gameEndRefreshChips();
    /// The table closed.
    void onTableEnd(CPMessage* message);
    /// A player bought think time: the countdown restarts when it is this seat's turn.
    void onDelay(CPMessage* message);
    /// Emotion and thrown-item animations on the occupant.
    void onEmotion(CPMessage* message);
    void onProperty(CPMessage* message);
    /// The local player's own decision shown at once on its seat, with `amount` put in (the
    /// controller has taken it from the stack); other seats ignore it.
    void preOperate(unsigned long amount);

    // Chip animations.
    /// Five chips fly from the cards to the bet spot.
    void startChipInHandPotAnimation();
    /// Removes a chip of that flight.
    void chipInHandPotAnimationFinish(engine::Node* chip);
    /// The bet leaves the seat (the table layer flies the chips to the pot).
    void startChipInPotAnimation();

protected:
    SeatSprite() = default;

private:
    /// Where the seat stands around the table; satellites go towards the table's centre.
    enum class Side { TOP, RIGHT, BOTTOM, LEFT };

    Side side() const;
    /// Centre of the head circle and the seat button (B), and the seat picture's size.
    engine::Vec2 headCentre() const;
    engine::Size seatSize() const;
    /// The occupant is the local player.
    bool isLocal() const;
    /// The hand being played; an empty one without a controller.
    const Hand& hand() const;
    /// Makes `player` (may be null) the occupant.
    void setPlayer(Player* player);
    /// The occupant's nickname in the name label, cut at a character to the seat's name width.
    void showNickName();
    /// Asks the host for the occupant's head picture.
    void requestHeadPicture();
    /// Takes the head clip down and builds a new one holding `content`.
    void rebuildHeadClip(engine::Node* content, bool visible = true);
    /// Shows the picture of `frameName` in the head clip, rebuilding it unless it shows that already.
    void rebuildHeadClip(const std::string& frameName);

    /// `x`, moved inwards on a side seat as far as needed for a piece `half` wide on each side
    /// to end a little inside the seat's outer edge, which is the screen's.
    float insideX(float x, float half) const;
    /// Puts `node` at `insideX` of `x` for its width.
    void keepInside(engine::Node* node, float x);
    /// Half the width that another player's two revealed cards cover, and their centre's x.
    static float revealedReach();
    float revealedX() const;
    /// Placement rules, applied for the current display position.
    void placeNameAndBoxes();  ///< the name label kept inside, the win box and the card-type box apart
    void placeActionTip();
    void placeBetChip();
    void placeBetLabel();
    void placeDealer();
    /// Replaces the action tip by the picture `frameName` (none for an empty name).
    void placeTip(const std::string& frameName);
    void removeTip();
    /// Replaces the bet chip by `frameName`, placed and hidden.
    void recreateBetChip(const std::string& frameName);
    /// The bet label shows `bet`; it and the bet chip are visible exactly when it is not 0.
    void showBet(uint32_t bet);
    /// The chips label shows the occupant's stack.
    void showChips();
    /// The hand-chips picture hidden and the head visible / the other way round.
    void showHead();
    void showCards();

    /// A face-up card of `card` at z-order 5 named `name`.
    CardSprite* addCard(int8_t card, const char* name);
    /// The local player's hole cards under the chips, tappable to be shown.
    void createHoleCards(const uint8_t* cards);
    /// Another player's revealed cards at 0.6 scale over the head; creates the missing ones.
    void revealCards(const uint8_t* cards);
    void removeHoleCards();
    /// Highlights the hole cards among the best five of `hole` with the first `boardCount`
    /// community cards (masking the others when `greyOthers`); answers the hand type.
    int highlightBest(const uint8_t* hole, int boardCount, bool greyOthers = true);
    /// Both hole cards lose their highlight and are masked (a folded hand).
    void greyHoleCards();
    /// The card-type box with the name of `type`, the label kept inside on the table's side.
    void showCardType(int type);

    /// Starts the countdown of `seconds` after `delay` seconds, unless it is stopped or
    /// restarted meanwhile.
    void startTimerLater(unsigned int seconds, float delay);
    /// The bet chip's picture on this seat for the blind seats given.
    const char* blindChipOf(uint8_t smallBlindSeat, uint8_t bigBlindSeat) const;
    /// The countdown of the hand's first turn or of a restored one: another player to act gets
    /// the ring; the hand-chips picture stays on the local seat while it is not its turn.
    void countdownFor(const PDATA_ACTION& action);
    /// The hand of a room snapshot on a playing occupant's seat, whose entry in it is `operate`.
    void restoreHand(const PDATA_HAND& hand, const PDATA_OPERATE& operate);

    /// The empty seat; the win box is left alone when `keepWinBox`.
    void resetToEmpty(bool keepWinBox);
    /// The shared steps of the three streets; the countdown of another player starts `delay`
    /// seconds later.
    void onStreet(CPMessage* message, int boardCount, float delay);
    /// The shared steps of standing up and quitting.
    void onLeave(CPMessage* message);
    /// Plays `animation` at the seat button after `delay`, then removes it.
    void playFrames(engine::Animation* animation, float delay);

    int8_t seatIndex_ = 0;
    int8_t displayPosition_ = 0;
    int32_t handPhase_ = NO_HAND;
    Player* player_ = nullptr;  // retained: the desk may drop it before the seat hears of it
    std::string seatPicture_;
    std::string secondPicture_;
    std::string thirdPicture_;
    uint32_t timerTotal_ = 0;
    uint32_t timerRemaining_ = 0;
    uint8_t timerPhase_ = 0;
    SeatCommands* controller_ = nullptr;  // not owned
    engine::MenuItem* seatButton_ = nullptr;
    NumberLabel* chipsLabel_ = nullptr;
    engine::Sprite* handCardCover_ = nullptr;
    engine::Sprite* actionTip_ = nullptr;
    CardSprite* secondCard_ = nullptr;
    CardSprite* firstCard_ = nullptr;
    engine::Sprite* betChip_ = nullptr;
    NumberLabel* betLabel_ = nullptr;
    engine::Sprite* dealerButton_ = nullptr;
    engine::Sprite* handChips_ = nullptr;
    engine::Label* cardTypeLabel_ = nullptr;
    engine::Label* nameLabel_ = nullptr;
    engine::ProgressTimer* timerRing_ = nullptr;
    engine::Sprite* cardTypeBox_ = nullptr;
    engine::Sprite* audioTip_ = nullptr;
    engine::Sprite* winBox_ = nullptr;
    engine::Label* winLabel_ = nullptr;
    engine::ClippingNode* headClip_ = nullptr;
    std::string headFrame_;  // the sprite frame the head clip shows; empty for a head picture
    uint32_t toAct_ = 0;     // the user whose turn the last event gave, 0 for none
};
