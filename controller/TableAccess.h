#pragma once

#include <string>

class Desk;
class Hand;
class Player;
class Room;

/// What every view of the table may use of the table controller: the model, which the views read
/// and do not write, the table's sounds and the end of a countdown. Each view family reaches the
/// controller through an interface made of this and of its own commands.
class TableAccess {
public:
    virtual ~TableAccess() = default;

    /// The room, its desk and the local player as the model holds them.
    virtual const Room& room() = 0;
    virtual const Desk& desk() = 0;
    virtual const Player& localPlayer() = 0;
    /// The hand being played: hole cards, board, armed boxes, the last betting event.
    virtual const Hand& getHand() const = 0;
    /// True when the desk holds the local player.
    virtual bool isLocalOnDesk() = 0;
    /// True when the room's owner is the local player.
    virtual bool isOwner() = 0;

    /// Plays `file` once when sounds are on; answers its id, 0 when silent.
    virtual unsigned int playAudio(const std::string& file) = 0;
    /// The countdown of the seat or the bar `kind` ran out; nothing follows on the client.
    virtual void operateTimeOut(char kind) = 0;
};
