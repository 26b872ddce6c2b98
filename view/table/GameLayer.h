#pragma once

#include <string>

#include "app/BaseLayer.h"

class CPMessage;
struct PDATA_ACTION;

/// The table as the user sees it: seats, pot, community cards, room information and the
/// buttons along the edges. The controller makes it its root layer and forwards every server
/// event to the handler of the same name after updating the model. The handlers are virtual so
/// that a recording table layer can stand in for it.
class GameLayer : public BaseLayer {
public:
    /// Builds the table's views.
    virtual void constructUI();
    /// Returns the table to its empty look.
    virtual void clear();

    /// Places all seats at once so that `seat` (the local player's) is at the bottom.
    virtual void redistributeSeat(int seat);
    /// The same, gathering the seats in the middle first when `animated`.
    virtual void startSeatRedistributeAnimation(int seat, bool animated);
    /// Shows and ticks the table's last-five-minutes countdown; a second call changes nothing.
    virtual void startTableCountDown();
    /// Shows the local player's own action at once, before the server confirms it; `kind` is an
    /// operation code (1 check, 2 call, 3 raise, 4 all-in, 5 fold, 6 bet).
    virtual void preOperate(int kind, unsigned long amount, const PDATA_ACTION& action);

    /// Server events, after the controller has updated the model.
    virtual void onEnterRoom(CPMessage* message);
    virtual void onOccupy(CPMessage* message);
    virtual void onCancelOccupy(CPMessage* message);
    virtual void onSitDown(CPMessage* message);
    virtual void onStandUp(CPMessage* message);
    virtual void onQuit(CPMessage* message);
    virtual void onTableStart(CPMessage* message);
    virtual void onTableEnd(CPMessage* message);
    virtual void onResetGameStatus(CPMessage* message);
    virtual void onGameStart(CPMessage* message);
    virtual void onFlop(CPMessage* message);
    virtual void onTurn(CPMessage* message);
    virtual void onRiver(CPMessage* message);
    virtual void onCheck(CPMessage* message);
    virtual void onCall(CPMessage* message);
    virtual void onRaise(CPMessage* message);
    virtual void onFold(CPMessage* message);
    virtual void onGameEnd(CPMessage* message);
    virtual void onEmotion(CPMessage* message);
    virtual void onProperty(CPMessage* message);
    virtual void onDelay(CPMessage* message);

    /// A user's voice message starts playing; `info` is the speaker's name.
    virtual void onAudioStart(unsigned long userId, const std::string& info);
    /// A user's voice message ended.
    virtual void onAudioEnd(unsigned long userId);
    /// A user's head image is available as the file `path`.
    virtual void onHeadImage(unsigned long userId, const std::string& path);

protected:
    GameLayer() = default;
    friend class BaseLayer;
};
