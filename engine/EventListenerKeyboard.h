#pragma once

#include <functional>

#include "engine/EventListener.h"
#include "engine/InputEvent.h"

namespace engine {

class Event;

/// Receives hardware key presses and releases (back, menu); every listener gets every key.
class EventListenerKeyboard : public EventListener {
public:
    /// A listener with no handlers, autoreleased.
    static EventListenerKeyboard* create();

    /// Handlers, called with the key; either may be empty.
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Kind::KEYBOARD) {}
};

}  // namespace engine
