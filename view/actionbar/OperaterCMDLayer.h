#pragma once

#include "app/BaseLayer.h"

class CPMessage;

/// The local player's betting panel at the bottom of the table. The controller makes it once,
/// disabled, above the table layer and forwards the hand's events to it. The handlers are
/// virtual so that a recording action bar can stand in for it.
class OperaterCMDLayer : public BaseLayer {
public:
    /// Builds the controls.
    virtual void constructUI();
    /// Shows and enables (or hides and disables) every turn control.
    virtual void setEnable(bool enable);
    /// Hides everything and stops the turn countdown.
    virtual void clear();

    /// Server events, after the controller has updated the model.
    virtual void onEnterRoom(CPMessage* message);
    virtual void onSitDown(CPMessage* message);
    virtual void onStandUp(CPMessage* message);
    virtual void onQuit(CPMessage* message);
    virtual void onTableEnd(CPMessage* message);
    virtual void onGameStart(CPMessage* message);
    virtual void onFlop(CPMessage* message);
    virtual void onTurn(CPMessage* message);
    virtual void onRiver(CPMessage* message);
    virtual void onCheck(CPMessage* message);
    virtual void onCall(CPMessage* message);
    virtual void onRaise(CPMessage* message);
    virtual void onFold(CPMessage* message);
    virtual void onDelay(CPMessage* message);
    virtual void onGameEnd(CPMessage* message);

protected:
    OperaterCMDLayer() = default;
    friend class BaseLayer;
};
