#pragma once

#include <cstdint>

#include "model/Hand.h"

class CPMessage;

/// The table's server events: one handler for each message type the controller handles, named as
/// in the message type lines (onEnterRoom, onCheck …), each doing nothing until it is overridden.
/// The controller overrides them all; it updates the model and then tells the table layer, the
/// action bar and the screen reader's announcer, which override the events they show. The views
/// the table layer holds (the seats, the pot, the community cards, the room information) have
/// handlers of their own for the events they show, called by name. A null message is ignored by
/// every handler.
class TableEvents {
public:
    virtual ~TableEvents() = default;

#define PT_MESSAGE(type, name, handler, toServer, fromServer) \
    virtual void handler(CPMessage*) {}
#define PT_UNHANDLED(type, name, toServer, fromServer)
#include "net/MessageTypes.def"

    /// Calls the handler of event `type` with `message`, which need not be of that type (an
    /// ended table's snapshot is told as the table's end); nothing for a type without a handler.
    void tell(uint32_t type, CPMessage* message) {
        switch (type) {
#define PT_MESSAGE(type, name, handler, toServer, fromServer) \
    case name:                                                \
        handler(message);                                     \
        break;
#define PT_UNHANDLED(type, name, toServer, fromServer)
#include "net/MessageTypes.def"
            default:
                break;
        }
    }
};
