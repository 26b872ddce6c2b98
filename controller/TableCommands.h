#pragma once

#include <string>

class Hand;
class Player;
class Room;

/// What the action bar may ask of the table controller: the local player's answers to its turn,
/// the automatic boxes, the panels over the bar and its sounds; and the model it reads, which it
/// does not write. The controller implements it; the bar reaches the controller through nothing
/// else.
class TableCommands {
public:
    virtual ~TableCommands() = default;

    /// The room and the local player as the model holds them.
    virtual const Room& room() = 0;
    virtual const Player& localPlayer() = 0;
    /// The hand being played: hole cards, board, armed boxes, the last betting event.
    virtual const Hand& getHand() const = 0;
    /// True when the desk holds the local player.
    virtual bool isLocalOnDesk() = 0;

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
    /// The countdown of the seat or the bar `kind` ran out; nothing follows on the client.
    virtual void operateTimeOut(char kind) = 0;
    /// Removes the panels that would cover the action bar.
    virtual void foldTopLayer() = 0;
    /// Plays `file` once when sounds are on; answers its id, 0 when silent.
    virtual unsigned int playAudio(const std::string& file) = 0;
    /// Stops the sound `id`.
    virtual void stopPlayAudio(unsigned int id) = 0;
};
