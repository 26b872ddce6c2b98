#pragma once

#include "controller/TableAccess.h"

/// What a seat and the cards it holds may ask of the table controller, beside the model they
/// read: a tap on the seat and on one of the local player's cards. The controller implements
/// it; the seats reach the controller through nothing else.
class SeatCommands : public virtual TableAccess {
public:
    /// The seat `seat` was tapped: reserves or returns to an empty seat, or shows its player.
    virtual void seatCallback(char seat) = 0;
    /// The local player's hole card `cardIndex` was tapped: asks to show or hide it.
    virtual void showCardsCallback(char cardIndex, bool show) = 0;
};
