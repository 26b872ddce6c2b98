#pragma once

#include <initializer_list>

#include <cstdint>

#include "app/BaseLayer.h"
#include "net/DataRecords.h"
#include "net/UserId.h"
#include "view/AmountSteps.h"
#include "view/TableEvents.h"

class CPMessage;
class TableCommands;
class NumberLabel;

namespace engine {
class EventListenerTouchOneByOne;
class MenuItemImage;
class ProgressTimer;
class Sprite;
}  // namespace engine

/// The local player's betting panel at the bottom of the table: fold, check, call, all-in and the
/// raise button with its vertical slider, six raise presets, three automatic-action toggles shown
/// while another player is to act, and the turn countdown ring. The controller makes it once,
/// disabled, above the table layer and forwards the hand's events to it; the bar keeps the last
/// turn and pot records, from which every amount it sends is taken, and sends nothing itself:
/// each decision goes to the controller.
class OperaterCMDLayer : public BaseLayer, public TableEvents {
public:
    /// Where the countdown ring stands: over the fold button or over the check button (the place
    /// of check, call and all-in).
    enum Direction { DIRECTION_FOLD = 1, DIRECTION_CHECK = 2 };

    /// The bar's menu items.
    enum Item {
        ITEM_FOLD,
        ITEM_AUTO_FOLD,
        ITEM_CHECK,
        ITEM_AUTO_CHECK,
        ITEM_CALL,
        ITEM_AUTO_CALL,
        ITEM_ALL_IN,
        ITEM_TWICE_BLIND,
        ITEM_TRIPPLE_BLIND,
        ITEM_FOUR_BLIND,
        ITEM_HALF_POT,
        ITEM_TWO_THIRD_POT,
        ITEM_ONE_POT,
        ITEM_COUNT
    };

    /// Name of the word on a button of the bar (a label child of the button).
    static constexpr const char* kNameCaption = "caption";
    /// Tag of the seconds label on the countdown ring.
    static constexpr int TIMER_LABEL_TAG = 100;

    /// Removes the touch listener.
    ~OperaterCMDLayer() override;

    /// Base initialisation; no drag, an empty action record copy.
    bool initWithDelegate(BaseController* delegate) override;
    /// Loads "game.plist" and builds the controls, all hidden.
    virtual void constructUI();
    /// Shows and enables (or hides and disables) every turn control and toggle, and the raise
    /// button; disabling also closes an open slider.
    virtual void setEnable(bool enable);
    /// Hides everything and stops the turn countdown.
    virtual void clear();
    /// Each shown toggle looks armed when the hand has its box armed.
    void showArmedLooks();

    /// Registers the slider's touch listener (once) when the entrance is done.
    void onEnterTransitionDidFinish() override;
    /// Slider touches: a touch on the raise button opens the slider, a drag up picks the amount
    /// (by big blinds, the ends exact), the release raises by it. A tap on the raise button holds
    /// the slider open at the smallest raise with a step button each side of the amount; a
    /// further tap on the raise button raises by the amount shown, a tap elsewhere closes it.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    /// Shows the controls of the local player's own turn for `action`.
    void setupVisible(const PDATA_ACTION& action);
    /// Shows the automatic toggles allowed while another player acts on `action`.
    void setupAutoVisible(const PDATA_ACTION& action);
    /// Opens the raise slider with the thumb at the bottom and the amount "0".
    void showSlider();
    /// The step buttons of a held slider: the raise one big blind down or up.
    void stepDownCallback();
    void stepUpCallback();
    /// What the raise slider raises by now: the smallest raise until it is moved, the whole
    /// range at its top.
    uint32_t getSliderOffer() const;
    /// Moves the raise slider's thumb by `steps` tenths of the track (holding the slider open), as
    /// a screen reader's swipe on it does.
    void stepSlider(int steps);
    /// Raises by the slider's offer and closes it, as a screen reader's double-tap on it does.
    void raiseBySlider();

    /// Buttons: each tells the controller and clears the bar.
    void foldCallback();
    void checkCallback();
    void callCallback();
    void allInCallback();
    /// Raise presets: two, three and four big blinds; half, two thirds and one pot.
    void blindRaiseTwiceCallback();
    void blindRaiseTrippleCallback();
    void blindRaiseFourthCallback();
    void potRaiseOnceCallback();
    void potRaiseTwiceCallback();
    void potRaiseTrippleCallback();
    /// Raises by `amount` when it is not 0 and the local player is known; clears the bar always.
    void raiseCallback(unsigned long amount);
    /// Automatic toggles: flip the toggle; arming one disarms the other two; the controller is
    /// told every change.
    void foldAutoCallback();
    void checkAutoCallback();
    void callAutoCallback();

    /// Starts a countdown of `seconds` with its ring at `direction`.
    void startTimer(unsigned int seconds, Direction direction);
    /// Stops the countdown and its warning sound and removes the ring.
    void stopTimer();
    /// One tick (0.1 s) of the countdown.
    void updateProgress(float elapsed);
    /// The time is up: five seconds of grace without the seconds label.
    void timeOut();
    /// End of a delayed own-turn display for `action`; `node` is not used.
    void delayDisplay(engine::Node* node, PDATA_ACTION action, Direction direction);
    /// End of a delayed display of the automatic toggles for `action`; `node` is not used.
    void delayDisplayAuto(engine::Node* node, PDATA_ACTION action);

    // Server events, after the controller has updated the model.
    /// The snapshot: the local player's turn or the others', or nothing outside a hand.
    void onEnterRoom(CPMessage* message) override;
    /// The local player left the seat or the room: the bar is cleared.
    void onStandUp(CPMessage* message) override;
    void onQuit(CPMessage* message) override;
    /// The table ended: the bar is cleared.
    void onTableEnd(CPMessage* message) override;
    /// A hand starts: the bets are followed from here; the first turn shows.
    void onGameStart(CPMessage* message) override;
    /// A street: the next turn shows when the cards have landed.
    void onFlop(CPMessage* message) override;
    void onTurn(CPMessage* message) override;
    void onRiver(CPMessage* message) override;
    /// A betting action: the next turn shows, the local player's or the others'.
    void onCheck(CPMessage* message) override;
    void onCall(CPMessage* message) override;
    void onRaise(CPMessage* message) override;
    void onFold(CPMessage* message) override;
    /// Think time was bought: the countdown restarts on the local player's turn.
    void onDelay(CPMessage* message) override;
    /// The hand is over: nothing pending, nothing shown.
    void onGameEnd(CPMessage* message) override;

    /// The controls; null before constructUI.
    engine::MenuItemImage* getItem(Item item) const { return items_[item]; }
    engine::Sprite* getRaiseButton() const { return raiseButton_; }
    engine::Sprite* getSliderTrack() const { return sliderTrack_; }
    engine::Sprite* getSliderThumb() const { return sliderThumb_; }
    engine::Sprite* getSliderChipFrame() const { return sliderChipFrame_; }
    engine::Sprite* getSliderMask() const { return sliderMask_; }
    engine::MenuItemImage* getStepDownButton() const { return stepDown_; }
    engine::MenuItemImage* getStepUpButton() const { return stepUp_; }
    NumberLabel* getSliderAmountLabel() const { return sliderAmountLabel_; }
    NumberLabel* getCallAmountLabel() const { return callAmountLabel_; }
    NumberLabel* getAutoCallAmountLabel() const { return autoCallAmountLabel_; }
    NumberLabel* getAllInAmountLabel() const { return allInAmountLabel_; }
    /// The countdown ring, null when no countdown is shown.
    engine::ProgressTimer* getTimerRing() const { return timerRing_; }

    /// The countdown's ticks left (tenths of a second) and its phase (0 counting, 1 grace).
    uint32_t getTimerRemaining() const { return timerRemaining_; }
    uint8_t getTimerPhase() const { return timerPhase_; }
    /// The last turn record received; empty outside a hand.
    const PDATA_ACTION& getTurn() const { return turn_; }

protected:
    OperaterCMDLayer() = default;
    friend class BaseLayer;

private:
    enum TimerPhase : uint8_t { PHASE_COUNTING = 0, PHASE_GRACE = 1 };

    /// The controller's commands, when the delegate gives them.
    TableCommands* controller() const;
    /// The local player's user id, 0 without a controller.
    UserId localUserId() const;
    /// True when the desk holds the local player.
    bool isLocalOnDesk() const;
    /// True when the local player is the one to act on `action`.
    bool isLocalToAct(const PDATA_ACTION& action) const;
    /// True when `leave` tells that the local player left this room.
    bool leftThisRoom(const PDATA_LEAVE& leave) const;

    /// A hidden sprite of the cached frame `frame`, added to the layer.
    engine::Sprite* addSprite(const char* frame);
    /// A "0" number label on the second line of `item`'s caption, under its word.
    NumberLabel* addAmountLabel(Item item);
    /// Places `item`'s word alone in the middle of its span, or lifted over a second line.
    void liftCaption(Item item, bool twoLines);
    /// The middle of `item`'s second caption line, in the bar's coordinates.
    engine::Vec2 secondLineOf(Item item) const;

    /// Shows and enables the item, or hides and disables it.
    void showItem(Item item, bool show);
    /// The toggle's pictures: idle shows the pressed frame when armed, the normal one otherwise.
    void setToggleLook(AutoBox box, bool armed);
    /// Hides and disables the three toggles.
    void hideToggles();
    /// Writes a debug line "------------WHAT: NAMES--------" naming the shown items of `items`
    /// (a script waits for it; `raise` adds the raise button when shown).
    void logShown(const char* what, std::initializer_list<Item> items, bool raise) const;
    /// Flips `box`; arming it disarms the other two. The controller hears every change and
    /// keeps the boxes; the looks follow.
    void tapToggle(AutoBox box);

    /// The raises the slider offers: the action record's smallest to its largest, by big blinds.
    AmountSteps raiseSteps() const;
    /// The slider's amount for a thumb at `fraction` (0 bottom, 1 top) of the track; 0 at the
    /// bottom unless the smallest raise is the only one.
    uint32_t sliderAmount(float fraction) const;
    /// Puts the thumb at `fraction` and shows `amount` as the slider's.
    void showSliderAt(float fraction, uint32_t amount);
    /// Holds the slider open at the smallest raise, with the step buttons.
    void holdSlider();
    /// Moves a held slider's amount one step.
    void stepBy(bool up);
    /// Hides the slider and forgets the drag.
    void closeSlider();

    /// Keeps the pot record and the turn record `action`.
    void store(const PDATA_POT& pot, const PDATA_ACTION& action);
    /// No turn and no pot kept.
    void forgetTurn();
    /// The local player's turn: the turn controls of `action` and the countdown at `direction`.
    void showOwnTurn(const PDATA_ACTION& action, Direction direction);
    /// Another player's turn: the bar cleared, the toggles of `action` when the local player is
    /// seated.
    void showOthersTurn(const PDATA_ACTION& action);
    /// A betting event: stores it, then shows the local player's turn at `direction` or
    /// another player's.
    void onBettingEvent(CPMessage* message, Direction direction);
    /// New community cards: stores them and shows the next turn after `delay` seconds, when
    /// the cards have landed.
    void onStreet(CPMessage* message, float delay);
    /// The hand is over: nothing pending, nothing shown, no countdown, an empty record copy.
    void endHand();
    /// Fold direction when there is an amount to call, check direction otherwise.
    static Direction directionFor(const PDATA_ACTION& action);
    /// Stops the warning sound, if one plays, and forgets it.
    void stopWarningSound();
    /// Follows the round's bets for the auto-call amount, and whether the local player is still
    /// in the betting, from the event's last operation.
    void followOperation(const PDATA_OPERATE& operate);
    /// What the local player would have to call now: the highest bet of the round less its own;
    /// `action`'s call amount when the round's bets are not known (after a snapshot).
    uint32_t localCallAmount(const PDATA_ACTION& action) const;

    // The round's highest bet and the local player's own; known from a deal on, not after a
    // snapshot. Out of the betting: folded, or all in.
    uint32_t highestBet_ = 0;
    uint32_t ownBet_ = 0;
    bool betsKnown_ = false;
    bool outOfBetting_ = false;
    bool dragging_ = false;
    engine::Vec2 touchStart_;
    float sliderFraction_ = 0;  // where the thumb stands on the track, 0 bottom to 1 top
    float dragFrom_ = 0;        // where the thumb stood when the touch began
    bool thumbMoved_ = false;   // the thumb left that place during the touch
    uint32_t sliderValue_ = 0;  // the amount the slider shows and a release raises by
    bool sliderHeld_ = false;   // open after a tap, with the step buttons
    uint32_t timerTotal_ = 0;
    uint32_t timerRemaining_ = 0;
    uint8_t timerPhase_ = PHASE_COUNTING;
    engine::MenuItemImage* items_[ITEM_COUNT] = {};
    engine::Vec2 checkPlace_;       // check, call and their toggles; all-in when offered alone
    engine::Vec2 allInAbovePlace_;  // all-in offered together with check or call
    engine::Sprite* raiseButton_ = nullptr;
    engine::Sprite* sliderTrack_ = nullptr;
    engine::Sprite* sliderThumb_ = nullptr;
    engine::Sprite* sliderChipFrame_ = nullptr;
    NumberLabel* sliderAmountLabel_ = nullptr;
    NumberLabel* callAmountLabel_ = nullptr;
    NumberLabel* autoCallAmountLabel_ = nullptr;
    NumberLabel* allInAmountLabel_ = nullptr;  // the local player's chips
    engine::ProgressTimer* timerRing_ = nullptr;
    Item timerItem_ = ITEM_COUNT;  // the button the ring stands on
    engine::Sprite* sliderMask_ = nullptr;
    engine::MenuItemImage* stepDown_ = nullptr;
    engine::MenuItemImage* stepUp_ = nullptr;
    unsigned int timeoutSound_ = 0;
    // The last turn and pot records: what every amount the bar sends is taken from.
    PDATA_ACTION turn_;
    PDATA_POT pot_;
    engine::EventListenerTouchOneByOne* touchListener_ = nullptr;  // retained
};
