#pragma once

#include "controller/TableAccess.h"

/// What the table layer and its pot, board and room information may ask of the table
/// controller, beside the model they read: the taps on the table's own buttons and whether the
/// invite code shows. The controller implements it; the table layer reaches the controller
/// through nothing else.
class TableLayerCommands : public virtual TableAccess {
public:
    /// True when the invite code is hidden.
    virtual bool isDisableTableCode() const = 0;

    /// The table's buttons: unfold the action bar, the hand records, the live information, resume
    /// the paused table, the emotions, buy a delay, start the table.
    virtual void unfoldActionBarCallback() = 0;
    virtual void historyRecordCallback() = 0;
    virtual void liveStateCallback() = 0;
    virtual void resumeCallback() = 0;
    virtual void emotionCallback() = 0;
    virtual void delayCallback() = 0;
    virtual void startTablCallback() = 0;
};
