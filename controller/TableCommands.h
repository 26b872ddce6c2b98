#pragma once

#include <string>

#include "controller/TableAccess.h"

/// What the action bar may ask of the table controller: the local player's answers to its turn,
/// the automatic boxes, the panels over the bar and its sounds, beside the model it reads. The
/// controller implements it; the bar reaches the controller through nothing else.
class TableCommands : public virtual TableAccess {
public:
    /// Folds, checks or calls `amount`; the local seat shows it at once.
    virtual void foldCallback() = 0;
    virtual void checkCallback() = 0;
    virtual void callCallback(unsigned long amount) = 0;
    /// Raises by `amount` facing `toCall`; the local seat shows a bet, a raise or an all-in.
    virtual void raiseCallback(unsigned long amount, unsigned long toCall) = 0;
    /// Arms or disarms the automatic fold, check and call.
    virtual void foldAutoCallback(bool on) = 0;
    virtual void checkAutoCallback(bool on) = 0;
    virtual void callAutoCallback(bool on) = 0;
    /// Removes the panels that would cover the action bar.
    virtual void foldTopLayer() = 0;
    /// Stops the sound `id`.
    virtual void stopPlayAudio(unsigned int id) = 0;
};
