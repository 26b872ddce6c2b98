#pragma once

#include <cstdint>

#include "controller/TableAccess.h"
#include "net/UserId.h"

/// What the panels over the table (the menu, the buy-in, the player's information, the owner's
/// panel, the live information, the records and the emotions) may ask of the table controller,
/// beside the model they read. The controller implements it; the panels reach the controller
/// through nothing else.
class PanelCommands : public virtual TableAccess {
public:
    /// How many chips the local player may still buy in at the table, 0 when none.
    virtual uint32_t topUpRoom() = 0;
    /// Whether sounds are on; turns them on or off.
    virtual bool isVoiceOn() const = 0;
    virtual void setVoiceOn(bool on) = 0;
    /// Shows the text of `key` (or `fallback`) as a short notice in place of the one shown.
    virtual void showNotice(const char* key, const char* fallback) = 0;

    /// The menu's rows: stand up, the owner panel, the hand rankings, top up, leave.
    virtual void standActionCallback() = 0;
    virtual void ownerActionCallback() = 0;
    virtual void cardTypeActionCallback() = 0;
    virtual void addScoreActionCallback() = 0;
    virtual void quitActionCallback() = 0;

    /// The buy-in panel: sit down with `amount` after confirming, take the reserved seat with
    /// `amount`, give the reserved seat up.
    virtual void sitDownCallback(char seat, unsigned long amount) = 0;
    virtual void sitDownRequest(char seat, unsigned long amount) = 0;
    virtual void cancelOccupyRequest(char seat) = 0;

    /// The player's information: replay the last voice message, ask for a friend, throw an item.
    virtual void replayCallback(UserId userId) = 0;
    virtual void addFriend(UserId userId) = 0;
    virtual void sendProperty(UserId from, UserId to, char toSeat, char itemId) = 0;

    /// The owner's panel: pause or resume, new bounds of the buy-in multiple.
    virtual void pauseGame(bool pause) = 0;
    virtual void resetBringInTimes(double min, double max) = 0;

    /// Keeps the hand record `recordId`; sends the emotion `emotionId`.
    virtual void preRcordCollectCallback(unsigned long recordId) = 0;
    virtual void selectEmotion(char emotionId) = 0;
};
