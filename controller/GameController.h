#pragma once

#include <string>

class CPMessage;

/// The table controller: receives connection events and every server message by type.
class GameController {
public:
    virtual ~GameController() = default;

    /// The connection to the game server is open.
    virtual void onConnect() {}
    /// The connection to the game server is closed.
    virtual void onDisconnect() {}
    /// A packet was missed: rebuild the table from a fresh room snapshot.
    virtual void updateGameScene() {}

    /// A user's voice message starts playing.
    virtual void onAudioStart(unsigned long userId, std::string info) { (void)userId, (void)info; }
    /// A user's voice message ended.
    virtual void onAudioEnd(unsigned long userId) { (void)userId; }
    /// A user's head image is available as a file.
    virtual void onHeadImage(unsigned long userId, std::string path) { (void)userId, (void)path; }
    /// Whether a user is a friend of the local user.
    virtual void onIsFriend(unsigned long userId, bool isFriend) { (void)userId, (void)isFriend; }

    /// Room snapshot.
    virtual void onEnterRoom(CPMessage* message);
    /// Seat reserved.
    virtual void onOccupy(CPMessage* message);
    /// Seat reservation given up.
    virtual void onCancelOccupy(CPMessage* message);
    /// A player sat down.
    virtual void onSitDown(CPMessage* message);
    /// A player stood up.
    virtual void onStandUp(CPMessage* message);
    /// A player left the room.
    virtual void onQuit(CPMessage* message);
    /// The owner started the table.
    virtual void onTableStart(CPMessage* message);
    /// A hand was dealt.
    virtual void onGameStart(CPMessage* message);
    /// The flop.
    virtual void onFlop(CPMessage* message);
    /// The turn.
    virtual void onTurn(CPMessage* message);
    /// The river.
    virtual void onRiver(CPMessage* message);
    /// A player checked.
    virtual void onCheck(CPMessage* message);
    /// A player called.
    virtual void onCall(CPMessage* message);
    /// A player raised.
    virtual void onRaise(CPMessage* message);
    /// A player folded.
    virtual void onFold(CPMessage* message);
    /// The hand ended.
    virtual void onGameEnd(CPMessage* message);
    /// A player sent an emotion.
    virtual void onEmotion(CPMessage* message);
    /// A player threw an item.
    virtual void onProperty(CPMessage* message);
    /// A player bought a delay.
    virtual void onDelay(CPMessage* message);
    /// The previous hand's record.
    virtual void onPreRecord(CPMessage* message);
    /// A hand record was kept.
    virtual void onCollectRecord(CPMessage* message);
    /// The table's live standings.
    virtual void onLiveStatus(CPMessage* message);
    /// The table ended.
    virtual void onTableEnd(CPMessage* message);
    /// The owner paused or resumed the game.
    virtual void onResetGameStatus(CPMessage* message);
    /// The owner changed the buy-in bounds.
    virtual void onUpdateBringInTimes(CPMessage* message);
};
