#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "app/BaseLayer.h"
#include "engine/Vec2.h"
#include "net/UserId.h"
#include "view/TableEvents.h"

class CPMessage;
class TableLayerCommands;
class Hand;
class Player;
class PotSprite;
class PublicCardsContainer;
class RoomInfoSprite;
class SeatSprite;
struct PDATA_ACTION;
struct PDATA_GAMERESULT;

namespace engine {
class EventListenerTouchOneByOne;
class Label;
class LayerColor;
class MenuItemImage;
class ProgressTimer;
class Sprite;
}  // namespace engine

/// The table as the user sees it: seats, pot, community cards, room information and the
/// buttons along the edges. The controller makes it its root layer and forwards every server
/// event to the handler of the same name after updating the model; the table layer tells the
/// pot, the community cards, the room information and the seats in turn.
class GameLayer : public BaseLayer, public TableEvents {
public:
    /// Tag of the seat view of seat 0; seat i has SEAT_TAG + i.
    static constexpr int SEAT_TAG = 101;
    /// Tag of the seconds label inside the recording bar.
    static constexpr int RECORD_SECONDS_TAG = 100;

    /// Removes the touch listener and empties the sprite-frame cache.
    ~GameLayer() override;
    /// Runs the base set-up and makes the store for the last hand's result.
    bool initWithDelegate(BaseController* delegate) override;
    /// Runs the base behaviour, then starts listening to touches for the microphone.
    void onEnterTransitionDidFinish() override;

    /// Builds the table's views.
    virtual void constructUI();
    /// Returns the table to its empty look.
    virtual void clear();

    /// The kinds of step that wait on the layer, so that stopping its actions (a new hand, a
    /// snapshot) cancels them all: the result's display, a delayed sound, the rebuy offer.
    enum class Later { RESULT = 1601, SOUND = 1602, REBUY_OFFER = 1603 };
    /// Runs `step` after `delay` seconds as a step of `kind`.
    void runLater(Later kind, float delay, std::function<void()> step);
    /// Drops every step of `kind` still waiting: a later one of its kind replaces it.
    void dropLater(Later kind);

    /// Places all seats at once so that `seat` (the local player's) is at the bottom.
    virtual void redistributeSeat(int seat);
    /// The same, gathering the seats in the middle first when `animated`.
    virtual void startSeatRedistributeAnimation(int seat, bool animated);
    /// Moves `seatView` to its place for the local seat `seat` in 0.3 s.
    void seatRedistribute(SeatSprite* seatView, int seat);
    /// The display position (1..9, 5 at the bottom) of seat `index` when the local player sits at
    /// `localSeat`.
    static int displayPosition(int index, int localSeat);
    /// The centre of the seat slot of display position 1..9.
    engine::Vec2 seatSlot(int position) const;

    /// Shows and ticks the table's last-five-minutes countdown; a second call changes nothing.
    virtual void startTableCountDown();
    /// Stops ticking the countdown and hides it.
    void stopTableCountDown();
    /// One second of the countdown.
    void updateTableDuration(float elapsed);
    /// `seconds` as hours, minutes and seconds "HH:MM:SS".
    static std::string timeString(double seconds);

    /// Shows the recording tip: the cancel warning when `armed`, the slide hint otherwise.
    void micPressTips(bool armed);
    /// Hides the recording tip (the wait notice comes back when it applies).
    void micTipsHide();
    /// Starts the recording timer of `seconds` with its bar.
    void startTimer(int seconds);
    /// Stops the recording timer and removes its bar.
    void stopTimer();
    /// One tenth of a second of the recording timer.
    void updateProgress(float elapsed);
    /// The recording ran out of time: sends it, or cancels it when the cancel is armed.
    void timeOut();

    /// Microphone gesture: a touch that goes down on the microphone starts a recording. Every
    /// touch reaching the layer is claimed.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// Arms the cancel above the microphone; leaving the zone abandons the recording.
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    /// Sends or cancels the recording.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    /// Nothing: cancelled touches are not listened to.
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    /// Button callbacks; each does nothing without a controller.
    /// Opens the tab bar.
    void unfoldActionBarCallback();
    /// Opens the previous hand's record.
    void historyRecordCallback();
    /// Opens the live status.
    void liveStateCallback();
    /// Opens the emotions when the local player sits at the table.
    void emotionCallback();
    /// Buys think time; the delay controls go away.
    void delayCallback();
    /// Starts the table (owner).
    void startTableCallback();
    /// Resumes the paused game (owner).
    void resumeCallback();
    /// Ends a one-shot effect: removes `node` from its parent.
    void animationFinish(engine::Node* node);

    /// Shows the local player's own action at once, before the server confirms it; `kind` is an
    /// operation code (1 check, 2 call, 3 raise, 4 all-in, 5 fold, 6 bet), `amount` the chips
    /// the controller has taken from the local stack for it.
    virtual void preOperate(int kind, unsigned long amount);

    // Server events, after the controller has updated the model.
    /// The snapshot: the owner's buttons, the views rebuilt, the local player's tips and controls.
    void onEnterRoom(CPMessage* message) override;
    /// A seat was reserved: the seat shows it; the local player waits.
    void onOccupy(CPMessage* message) override;
    /// A reservation was given up: the seat empties; the local player's controls go.
    void onCancelOccupy(CPMessage* message) override;
    /// A player sat down: the seat shows it; the wait notice follows the hand.
    void onSitDown(CPMessage* message) override;
    /// A player left the seat or the room: the pot and the seats hear it; the local player's
    /// tips and controls go.
    void onStandUp(CPMessage* message) override;
    void onQuit(CPMessage* message) override;
    /// The table started: the start button goes.
    void onTableStart(CPMessage* message) override;
    /// The table ended: the seats, the tips, the pot and the board are cleared.
    void onTableEnd(CPMessage* message) override;
    /// The game was paused or resumed: the resume button and the pause notice follow.
    void onResetGameStatus(CPMessage* message) override;
    /// A hand starts: the pot, the seats and the board; the local player's hand type.
    void onGameStart(CPMessage* message) override;
    /// A street: the hand type, the bets fly into the pot, the seats and the board hear it.
    void onFlop(CPMessage* message) override;
    void onTurn(CPMessage* message) override;
    void onRiver(CPMessage* message) override;
    /// A betting action: the pot total, the delay controls, the local player's tip, the seats.
    void onCheck(CPMessage* message) override;
    void onCall(CPMessage* message) override;
    void onRaise(CPMessage* message) override;
    void onFold(CPMessage* message) override;
    /// The hand's result: the chips go to the winners, the seats and the board show it.
    void onGameEnd(CPMessage* message) override;
    /// An emotion plays over the sender's seat.
    void onEmotion(CPMessage* message) override;
    /// A thrown item flies from the sender to the target.
    void onProperty(CPMessage* message) override;
    /// Think time was bought: the delay cost and the seats' countdown.
    void onDelay(CPMessage* message) override;

    /// A user's voice message starts playing; `info` is the speaker's name.
    virtual void onAudioStart(UserId userId, const std::string& info);
    /// A user's voice message ended.
    virtual void onAudioEnd(UserId userId);
    /// A user's head image is available as the file `path`.
    virtual void onHeadImage(UserId userId, const std::string& path);

    /// Shows the local player's best hand with `boardCount` community cards; answers its type
    /// (0 when the local player is not at the table).
    int computerCardType(int boardCount);
    /// The bets of the round fly from the seats into the pot.
    void startChipInPotAnimation();
    /// The pot's chips fly to the winners of `result`.
    void startPotChipDistributeAnimation(const PDATA_GAMERESULT& result);
    /// The winners' chips have landed: their seats show their new chips.
    void potDistributeAnimationFinish(engine::Node* node);
    /// One chip reached a winner: removes it and shows the win tip for a local winner.
    void distributeChipsAniamtionFinish(engine::Node* chip);
    /// The hand's display is over: hides the win tip.
    void gameEndAnimationFinish(engine::Node* node);

    // The table's own views and state, for the tests and the panels.
    /// The table countdown label.
    engine::Label* getCountdownLabel() const { return countdownLabel_; }
    /// The notice that the next hand will be paused.
    engine::Label* getPauseLabel() const { return pauseLabel_; }
    /// The tip shown when the local player won the hand.
    engine::Sprite* getWinTip() const { return winTip_; }
    /// The local player's current hand type.
    engine::Label* getCardTypeLabel() const { return cardTypeLabel_; }
    /// The local player's last action, or null.
    engine::Sprite* getActionTip() const { return actionTip_; }
    /// The notice asking the local player to wait for the next hand.
    engine::Label* getWaitLabel() const { return waitLabel_; }
    /// The time-bank button and its cost label.
    engine::MenuItemImage* getDelayButton() const { return delayButton_; }
    engine::Label* getDelayCostLabel() const { return delayCostLabel_; }
    /// The emotion picker's edge button.
    engine::MenuItemImage* getEmotionButton() const { return emotionButton_; }
    engine::MenuItemImage* getTableStartButton() const { return tableStartButton_; }
    engine::MenuItemImage* getResumeButton() const { return resumeButton_; }
    /// The microphone and its recording tip, frame and bar (the bar exists while recording).
    engine::Sprite* getMicrophone() const { return microphone_; }
    engine::LayerColor* getRecordTipBackground() const { return recordTipBackground_; }
    engine::Label* getRecordTipLabel() const { return recordTipLabel_; }
    engine::Sprite* getRecordFrame() const { return recordFrame_; }
    engine::ProgressTimer* getRecordBar() const { return recordBar_; }
    /// The spectator voice tip and the speaker's name.
    engine::Sprite* getVoiceTip() const { return voiceTip_; }
    engine::Label* getSpeakerLabel() const { return speakerLabel_; }
    /// The pot, the community cards and the room information.
    PotSprite* getPotView() const { return potView_; }
    PublicCardsContainer* getPublicCards() const { return publicCards_; }
    RoomInfoSprite* getRoomInfo() const { return roomInfo_; }
    /// The seat view of seat `index` (0..8), or null.
    SeatSprite* getSeat(int index) const;
    /// True while a voice recording runs.
    bool isRecording() const { return recording_; }

protected:
    GameLayer() = default;
    friend class BaseLayer;

private:
    /// The application's layout scale (1 without an application).
    static float scale();
    TableLayerCommands* controller() const;
    /// The local player, or null without a controller.
    const Player* localPlayer() const;
    /// True when the desk holds the local player.
    bool isLocalAtDesk() const;
    /// True when `userId` is the local player's.
    bool isLocal(UserId userId) const;
    /// The number of players at the desk.
    size_t deskPlayerCount() const;
    /// The local player folded / went all in by a raise in the current hand.
    bool localFolded() const;
    bool localAllIn() const;
    /// The hand being played; an empty one without a controller.
    const Hand& hand() const;
    /// The room's game state (0 without a room).
    int roomGameState() const;

    void buildButtons();
    void buildDelayControls();
    void buildSeats();
    void buildVoiceControls();
    /// Calls `visit` on every seat view, in seat order.
    void forEachSeat(const std::function<void(SeatSprite*)>& visit) const;
    /// Calls `visit` on the seat views that hold a player.
    void forEachOccupiedSeat(const std::function<void(SeatSprite*)>& visit) const;
    /// The seats' `handler` with `message` on every seat (or only the occupied ones).
    void tellSeats(void (SeatSprite::*handler)(CPMessage*), CPMessage* message, bool occupiedOnly);

    /// Puts the action tip `frame` above the emotion button, replacing the current one.
    void placeTip(const char* frame);
    void removeActionTip();
    /// Shows or hides the delay button (enabled when shown) and its three labels.
    void setDelayControlsShown(bool shown);
    /// Hides the delay button and its labels, leaving the button's enabled state.
    void hideDelayControls();
    /// The delay cost by the local player's delays ("20" or "Free"), placed beside its icon.
    void refreshDelayCost();
    void setEmotionButtonShown(bool shown);
    void setCardTypeHidden();
    /// Shows the wait notice when the local player sits at the table without cards during a hand.
    void showWaitLabelWhenWaiting();
    /// Ends a recording: sends it for the room, or cancels it when armed.
    void finishRecording();
    /// Leaves the recording at once.
    void abandonRecording();

    /// The betting events' common part: the pot, the delay controls, the local player's tip, the
    /// seats.
    void onBettingEvent(CPMessage* message, Bet bet);
    /// The streets' common part, with `boardCount` cards on the board; the seats hear it through
    /// their `seatHandler`.
    void onStreet(CPMessage* message, void (SeatSprite::*seatHandler)(CPMessage*), int boardCount);
    /// True when a new betting round or another player's raise clears the local player's tip.
    bool actionTipIsStale() const;
    void onLeave(CPMessage* message, bool standUp);
    /// Adds eight chips at `from` flying to `to` after `firstDelay`, `step` apart.
    void flyChips(const engine::Vec2& from, const engine::Vec2& to, float firstDelay, float step,
                  bool toWinner);
    /// Takes a chip that landed, or gives way to a newer one, off the table.
    void dropChip(engine::Node* chip);

    engine::Sprite* background_ = nullptr;
    PotSprite* potView_ = nullptr;
    engine::Label* countdownLabel_ = nullptr;
    engine::Label* pauseLabel_ = nullptr;
    RoomInfoSprite* roomInfo_ = nullptr;
    engine::Sprite* winTip_ = nullptr;
    PublicCardsContainer* publicCards_ = nullptr;
    engine::Label* cardTypeLabel_ = nullptr;
    engine::Sprite* actionTip_ = nullptr;
    engine::Label* waitLabel_ = nullptr;
    engine::MenuItemImage* delayButton_ = nullptr;
    engine::Sprite* delayCostIcon_ = nullptr;
    engine::Label* delayCostLabel_ = nullptr;
    engine::Label* delayBonusLabel_ = nullptr;
    engine::MenuItemImage* tabButton_ = nullptr;
    engine::MenuItemImage* historyButton_ = nullptr;
    engine::MenuItemImage* noteButton_ = nullptr;
    engine::MenuItemImage* emotionButton_ = nullptr;
    engine::MenuItemImage* tableStartButton_ = nullptr;
    engine::MenuItemImage* resumeButton_ = nullptr;
    engine::Sprite* microphone_ = nullptr;
    engine::LayerColor* recordTipBackground_ = nullptr;
    engine::Label* recordTipLabel_ = nullptr;
    engine::Sprite* recordFrame_ = nullptr;
    engine::ProgressTimer* recordBar_ = nullptr;
    engine::Sprite* voiceTip_ = nullptr;
    engine::Label* speakerLabel_ = nullptr;
    std::unique_ptr<CPMessage> storedResult_;
    std::deque<engine::Node*> chipsInFlight_;                      // retained, oldest first
    engine::EventListenerTouchOneByOne* touchListener_ = nullptr;  // retained

    bool countdownRunning_ = false;
    bool recording_ = false;
    bool cancelArmed_ = false;
    bool spectatorVoicePlaying_ = false;
    int gamePhase_ = 0;
    int recordTicksTotal_ = 0;
    int recordTicksLeft_ = 0;
};
