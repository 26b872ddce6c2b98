#pragma once

#include <string>
#include <vector>

#include "net/CPMessage.h"

/// A `Base` (the controller or one of its views) whose every server event handler is replaced by
/// `heard`: by default the handler's name and a copy of the message are written down and the
/// base's own handler does not run. The one test double of the table's events: a double that
/// hears them otherwise overrides `heard`.
template <class Base>
class RecordingEvents : public Base {
public:
    /// One event heard: the handler's name and the message as it came (empty without one).
    struct Call {
        std::string name;
        CPMessage message;
    };

    /// The calls written down so far, in order.
    std::vector<Call> calls;

    /// Names of the calls so far, in order.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const Call& call : calls) out.push_back(call.name);
        return out;
    }

#define PT_MESSAGE(type, name, handler, toServer, fromServer) \
    void handler(CPMessage* message) override {               \
        if (heard(#handler, message)) Base::handler(message); \
    }
#define PT_UNHANDLED(type, name, toServer, fromServer)
#include "net/MessageTypes.def"

protected:
    /// Called instead of the base's handler `handler` (and by a double for its other calls, then
    /// with the arguments in the name and no message); answers whether the base's handler runs
    /// after all. Writes the call down.
    virtual bool heard(const std::string& handler, CPMessage* message) {
        calls.push_back({handler, message ? *message : CPMessage()});
        return false;
    }
};
