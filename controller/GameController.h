#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/BaseController.h"
#include "controller/HandHistory.h"
#include "controller/PanelCommands.h"
#include "controller/SeatCommands.h"
#include "controller/ServerWatch.h"
#include "controller/TableCommands.h"
#include "controller/TableLayerCommands.h"
#include "controller/TableScreen.h"
#include "model/Hand.h"
#include "net/OPERATE_TYPE.h"
#include "net/UserId.h"
#include "panels/DialogProtocol.h"
#include "view/AccessibleTable.h"
#include "view/TableAnnouncer.h"
#include "view/TableEvents.h"

class BaseLayer;
class CPMessage;
class Desk;
class GameLayer;
class OperaterCMDLayer;
class Player;
class Room;
struct PDATA_ACTION;
struct PDATA_GAMERESULT;
struct PDATA_HAND;

namespace engine {
class Node;
class Scheduler;
}  // namespace engine

/// The table controller: builds the table once the sheets are in, connects, sends every request,
/// takes the views' commands, applies every server message to the model and tells the views.
/// Connection events, host events and the message handlers are virtual so that a recording
/// controller can observe the network manager's dispatch.
class GameController : public BaseController,
                       public DialogProtocol,
                       public TableEvents,
                       public TableCommands,
                       public SeatCommands,
                       public TableLayerCommands,
                       public TableScreen,
                       public PanelCommands {
public:
    /// Every field zero or false; no room, no local player.
    GameController();
    /// Deletes the room; asks the host to disconnect when the network manager still serves it.
    ~GameController() override;

    // Life.
    /// Stores the scene, then makes a loading layer the root layer; false without a scene.
    bool initWithScene(engine::Scene* scene) override;
    /// Every sprite sheet is in: builds the table.
    void asyncLoadImageResourceCallback();
    /// Makes the table layer the root layer, adds the disabled action bar, creates the room,
    /// preloads the sounds, takes the network manager's events and asks the host to connect, or
    /// enters the room at once when the host is connected already.
    void initGameLayer();
    /// Creates the room and its desk when there is none.
    void createRoom();
    /// The room, created on demand.
    Room* getRoom();
    /// The room's desk, the room created on demand.
    Desk* getDesk();
    /// Sets the room's id (creating the room).
    void setRoomID(unsigned long roomId);
    /// Deletes the room.
    void disbandRoom();
    /// The local player, created empty on demand.
    Player* getPlayer();
    /// Makes `player` (retained) the local player.
    void setPlayer(Player* player);
    /// True when the room's owner is the local player.
    bool isOwner() override;
    /// True when the desk holds the local user.
    bool isLocalOnDesk() override;
    /// The room and its desk (created on demand) and the local player, read only.
    const Room& room() override { return *getRoom(); }
    const Desk& desk() override;
    const Player& localPlayer() override { return *getPlayer(); }
    /// Hides the table's invite code (club tables).
    void setDisableTableCode(bool disable) { disableTableCode_ = disable; }
    /// True when the invite code is hidden.
    bool isDisableTableCode() const override { return disableTableCode_; }
    /// The voice flag given at launch; used when no application delegate exists.
    void setVoiceOn(bool on) override { voiceOn_ = on; }
    /// Whether sounds are on: the application delegate's flag, the launch value without one.
    bool isVoiceOn() const override;
    /// The table layer (the root layer once the table is built), or null.
    GameLayer* getGameLayer() const override;
    /// The action bar, or null before the table is built.
    OperaterCMDLayer* getActionBar() const override { return actionBar_; }
    /// The scene and its root layer, for the spoken table.
    engine::Scene* tableScene() const override { return getScene(); }
    BaseLayer* tableRoot() const override { return getRootLayer(); }

    // State read by the views.
    /// The hand being played: hole cards, board, armed boxes, the last betting event.
    const Hand& getHand() const override { return hand_; }
    /// Chips a top-up may still add: the largest buy-in the local player was offered less its
    /// stack, which counts the chips behind, those put into a live hand (they may come back) and
    /// the top-ups on their way. The server counts the same.
    uint32_t topUpRoom() override;
    /// Follows each hand for the host's hand history (a test pins its clock).
    HandHistory& getHandHistory() { return handHistory_; }
    /// The table's accessible items and its sentences for a screen reader.
    AccessibleTable& getAccessibleTable() { return accessibleTable_; }

    // Connection (from the network manager).
    /// The connection is up: enters the room; a loading overlay stays until the snapshot.
    virtual void onConnect();
    /// The connection is down: shows the loading overlay unless one is shown.
    virtual void onDisconnect();
    /// A packet was missed: shows the loading overlay and enters the room again.
    virtual void updateGameScene();
    /// A sound packet arrived, whatever the sequence check makes of it. A server silent for well
    /// past the acting player's countdown is resynchronised as after a gap; an enter-room request
    /// left unanswered makes the controller ask the host to reconnect.
    void onServerMessage(const CPMessage& message);

    // Clearing.
    /// Removes the overlays and panels, clears the action bar and the table layer, the cards and
    /// the auto flags.
    void clear();
    /// Removes the panels that would cover the action bar (the emotion picker stays).
    void foldTopLayer() override;

    // Requests to the server. Each carries the local user's id and the room's id (0 when
    // unknown); "local seat" is the local player's seat, 100 without one.
    /// Asks for the room's snapshot.
    void enterRoomRequest();
    /// Reserves `seat` before buying in.
    void occupyRequest(char seat);
    /// Gives the reserved `seat` up.
    void cancelOccupyRequest(char seat) override;
    /// Takes `seat` with `amount` chips bought in (0: the chips already held).
    void sitDownRequest(char seat, unsigned long amount) override;
    /// Leaves the local seat and stays in the room.
    void standUpRequest();
    /// Leaves the room.
    void quitRoomRequest();
    /// Starts the table (owner).
    void startTableRequest();
    /// Checks from the local seat.
    void checkRequest();
    /// Calls `amount` from the local seat.
    void callRequest(unsigned long amount);
    /// Raises by `amount` from the local seat.
    void raiseRequest(unsigned long amount);
    /// Folds from the local seat.
    void foldRequest();
    /// Shows emotion `emotionId` at the local seat.
    void sendEmotionRequest(char emotionId);
    /// Throws item `itemId` from `fromUserId` at the player `toUserId` in `toSeat`.
    void sendPropertyRequest(UserId fromUserId, UserId toUserId, char toSeat, char itemId);
    /// Buys more think time for the local seat.
    void delayRequest();
    /// Asks for the previous hand's record.
    void preRecordRequest();
    /// Keeps the record `recordId`.
    void preRecordCollectRequest(unsigned long recordId);
    /// Asks for the live ranking; sends the local seat when the local player is on the desk, else
    /// seat 100.
    void liveStatusRequest();
    /// Shows (or hides) hole card `cardIndex` at the end of the hand.
    void showCardsRequest(char cardIndex, bool show);
    /// Pauses (2) or resumes (1) the game (owner).
    void resetGameStatusRequest(char status);
    /// Bounds the buy-in multiple to `min`..`max` (owner).
    void updateBringInTimesRequest(double min, double max);

    // Commands from the views.
    /// A seat was tapped: reserve or return to an empty seat, or show another player.
    void seatCallback(char seat) override;
    /// The buy-in was confirmed: sits down, or offers the store when the wealth is short.
    void sitDownCallback(char seat, unsigned long amount) override;
    /// Opens the top-up panel while seated with chips below the room's minimum buy-in.
    void addScoreActionCallback() override;
    /// Stands up; asks first when that would fold a live hand.
    void standActionCallback() override;
    /// Asks whether to leave the room, then leaves.
    void quitActionCallback() override;
    /// Starts the table.
    void startTablCallback() override;
    /// Checks; the sound and the table layer's display follow at once.
    void checkCallback() override;
    /// Calls `amount`; the sound and the table layer's display follow at once.
    void callCallback(unsigned long amount) override;
    /// Raises by `amount`; the table layer shows a bet, a raise or an all-in.
    void raiseCallback(unsigned long amount, unsigned long toCall) override;
    /// Folds; the sound and the table layer's display follow at once.
    void foldCallback() override;
    /// Arms or disarms the automatic fold, check and call.
    void foldAutoCallback(bool on) override { hand_.arm(AutoBox::FOLD, on); }
    void checkAutoCallback(bool on) override { hand_.arm(AutoBox::CHECK, on); }
    void callAutoCallback(bool on) override { hand_.arm(AutoBox::CALL, on); }
    /// A countdown ran out; nothing follows on the client.
    void operateTimeOut(char) override {}
    /// Buys more think time.
    void delayCallback() override;
    /// Sends an emotion when the local player is on the desk.
    void selectEmotion(char emotionId) override;
    /// Throws an item when the local player is on the desk.
    void sendProperty(UserId from, UserId to, char toSeat, char itemId) override;
    /// A hole card was tapped: clicks and asks to show or hide it.
    void showCardsCallback(char cardIndex, bool show) override;
    /// Opens the previous hand's record and asks for it.
    void historyRecordCallback() override;
    /// Keeps the record `recordId`.
    void preRcordCollectCallback(unsigned long recordId) override;
    /// Tells that the table is over, or opens the live status and asks for it.
    void liveStateCallback() override;
    /// The owner's pause switch: pauses or resumes the game.
    void pauseGame(bool pause) override;
    /// Resumes the paused game.
    void resumeCallback() override;
    /// The owner's new bounds of the buy-in multiple.
    void resetBringInTimes(double min, double max) override;
    /// Opens the tab bar.
    void unfoldActionBarCallback() override;
    /// Opens the emotion picker.
    void emotionCallback() override;
    /// Opens the owner panel when the local player owns the room.
    void ownerActionCallback() override;
    /// Opens the hand-ranking reference.
    void cardTypeActionCallback() override;
    /// Opens the information of `player`.
    void showPlayerInfo(Player* player);
    /// Asks the host to send a friend request to `userId`.
    void addFriend(UserId userId) override;
    /// Asks the host to play `userId`'s last voice message again.
    void replayCallback(UserId userId) override;
    /// OK on the buy-chips dialog hands over to the host's store; OK on a stand-up or leave
    /// question does it; OK on the rebuy offer opens the top-up; Cancel does nothing.
    void onClick(DIALOG_KEY key, DialogTag tag) override;
    /// Shows the text of `key` (or `fallback`) as a short notice in place of the one shown.
    void showNotice(const char* key, const char* fallback) override;

    // Host events (from the network manager).
    /// `userId`'s voice message starts playing.
    virtual void onAudioStart(UserId userId, std::string info);
    /// `userId`'s voice message ended.
    virtual void onAudioEnd(UserId userId);
    /// `userId`'s head picture is at `path`.
    virtual void onHeadImage(UserId userId, std::string path);
    /// Whether `userId` is already a friend.
    virtual void onIsFriend(UserId userId, bool isFriend);

    // Sound and the table countdown.
    /// Plays `file` once when sounds are on; answers its id, 0 when silent.
    unsigned int playAudio(const std::string& file) override;
    /// Stops the sound `id`.
    void stopPlayAudio(unsigned int id) override;
    /// Preloads the table's sounds.
    void preLoadAllAudiofile();
    /// Counts the room's remaining time down once a second.
    void startTableCountDown();
    /// Stops the table countdown.
    void stopTableCountDown();
    /// One second of the table countdown; from five minutes left on, the table layer shows it.
    void updateTableDuration(float elapsed);

    /// The server events, one handler for each message type line: each applies the message to
    /// the model, shows the notices and tells the views; a null message is ignored. The room,
    /// seat and table events and the panels' data are handled in GameControllerRoomEvents.cpp,
    /// the hand (deal, streets, bets, delay, result) in GameControllerHandFlow.cpp.
#define PT_MESSAGE(type, name, handler, toServer, fromServer) void handler(CPMessage* message) override;
#define PT_UNHANDLED(type, name, toServer, fromServer)
#include "net/MessageTypes.def"

protected:
    /// Makes the table layer (with its UI built); a test may supply a recording one.
    virtual GameLayer* createGameLayer();
    /// Makes the action bar (with its UI built); a test may supply a recording one.
    virtual OperaterCMDLayer* createActionBar();

private:
    /// A request of `type` with its command record filled; the caller fills the body and sends it.
    static CPMessage* newRequest(uint32_t type);
    static void send(CPMessage* message);
    UserId localUserId();
    uint32_t currentRoomId() const;
    uint8_t localSeat();
    /// True when `userId` is the local user's.
    bool isLocal(UserId userId);

    /// Disarms the automatic boxes; the action bar's toggles stop looking armed.
    void disarmBoxes();
    /// The scene's child with `tag`, or null.
    engine::Node* findPanel(int tag) const;
    /// Adds `panel` (when there is one) to the scene with `tag` (-1: none), above the table and the
    /// action bar.
    void showPanel(BaseLayer* panel, int tag = -1);
    /// Removes the scene's child with `tag` when it is a layer.
    void removePanel(int tag);
    /// Removes the pop message (tag 20).
    void removePopMessage();
    /// Seconds a short notice stays.
    static constexpr float NOTICE_SECONDS = 2.0f;
    /// Seconds between a result that empties the local stack and the rebuy offer.
    static constexpr float REBUY_OFFER_DELAY = 3.0f;
    /// Shows the text of `key` (or `fallback`) as a non-modal notice closing after `seconds`.
    void popMessage(const char* key, const char* fallback, float seconds, int zOrder = 4);
    /// Removes the pop message, then shows a notice.
    void replacePopMessage(const char* key, const char* fallback, float seconds, int zOrder = 4);
    /// Offers the chip store: the chips are not enough.
    void showBuyChipsDialog();
    /// Asks the OK-or-Cancel question of `titleKey` and `contentKey` (with their fallbacks) in
    /// a dialog of `tag`, which onClick answers.
    void ask(DialogTag tag, const char* titleKey, const char* title, const char* contentKey,
             const char* content);
    /// The hand's result left the local player seated without chips: offers a top-up once the
    /// result has been seen.
    void offerRebuyWhenBust(const PDATA_GAMERESULT& result);
    /// Shows the loading overlay unless one is shown.
    void showLoadingOverlay();
    /// The table ended: tells the views, stops the countdown and lets the host close the table.
    void closeEndedTable(CPMessage* message);
    /// Opens the buy-in panel for `seat` with the limits (0: the room's), for a top-up when
    /// `rebuy` is set, counting down the `seconds` a reservation waits (0: none); nothing when it
    /// cannot be made.
    void openSeizeSeatLayer(char seat, uint32_t minBuyIn, uint32_t maxBuyIn, bool rebuy,
                            uint32_t seconds = 0);
    /// Plays `file` after `delay` seconds through an action of the table layer, so that a new
    /// hand or clean-up of the layer cancels it; it replaces a sound still waiting.
    void playAudioLater(const std::string& file, float delay);
    /// The engine's scheduler, looked up once.
    engine::Scheduler* scheduler();
    /// Checks the server watch once a second while it watches something.
    void scheduleServerWatch();
    /// The watch fell due: resynchronises or asks the host to reconnect.
    void checkServerWatch();

    /// The armed box that answers the local player's turn after betting event `bet`, tried in
    /// the order the event gives them; none when none acts.
    std::optional<AutoBox> armedAnswer(const PDATA_ACTION& action, Bet bet) const;
    /// Shows the local player's own `kind` of action at once, before the server answers: `amount`
    /// chips (when not 0) leave the local stack for its round bet, and the table layer shows it.
    void showOwnAction(OPERATE_TYPE kind, uint32_t amount);
    /// Sends `answer` to the turn of `action`, shows it on the table layer and clears the action
    /// bar.
    void answerTurn(AutoBox answer, const PDATA_ACTION& action);
    /// Who hears a server event from the controller.
    enum class Hearers { TABLE, TABLE_AND_BAR };
    /// Tells the table layer, and the action bar with TABLE_AND_BAR, of event `type` with
    /// `message` (each when there is one): the action bar first in the betting events, the
    /// table layer first in every other.
    void tellViews(uint32_t type, CPMessage* message, Hearers hearers);

    /// A street's `cardCount` cards of event `type` arrived for the board from `firstPlace` on:
    /// the turn sound after `turnSoundDelay` on the local player's turn, the dealing sound
    /// otherwise; then the views hear of it.
    void onStreet(CPMessage* message, uint32_t type, int firstPlace, int cardCount, float turnSoundDelay);
    /// Marks the playing players of a snapshot's `hand` folded or all in by their entries in it.
    void markFoldsAndAllIns(const PDATA_HAND& hand);
    /// Each player of the hand's `result` counts its part in it into its statistics.
    void countResult(const PDATA_GAMERESULT& result);
    /// Writes each seated player's stack after the result; the seats show it with the result.
    void takeResultStacks(const PDATA_GAMERESULT& result);

    /// A betting event `bet` by the message's last actor: the local player's own action disarms
    /// its box of the same kind; on the local player's turn the armed boxes may answer it; a call
    /// or a raise writes the actor's chips and round bet into the model (not on the local
    /// player's turn); another player's action plays its sound. The action bar hears a raise on
    /// its own, before.
    void onBettingEvent(CPMessage* message, Bet bet);

    Room* room_ = nullptr;           // owned
    Player* localPlayer_ = nullptr;  // retained
    Hand hand_;
    bool voiceOn_ = false;
    bool disableTableCode_ = false;
    uint32_t pendingTopUp_ = 0;
    OperaterCMDLayer* actionBar_ = nullptr;  // retained
    HandHistory handHistory_;
    engine::Scheduler* scheduler_ = nullptr;
    ServerWatch serverWatch_;
    bool serverWatchScheduled_ = false;
    AccessibleTable accessibleTable_{this};
    TableAnnouncer announcer_{this};
};
