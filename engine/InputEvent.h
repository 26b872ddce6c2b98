#pragma once

#include "engine/Vec2.h"

namespace engine {

/// Hardware keys the engine reports.
enum class KeyCode { NONE, BACK, MENU };

/// One input event as a backend delivers it.
struct InputEvent {
    enum class Type {
        NONE,
        TOUCH_BEGAN,
        TOUCH_MOVED,
        TOUCH_ENDED,
        TOUCH_CANCELLED,
        KEY_PRESSED,
        KEY_RELEASED,
        QUIT
    };

    Type type = Type::NONE;
    int touchId = 0;              ///< which finger (touch events)
    Vec2 location;                ///< in design units, origin bottom-left (touch events)
    KeyCode key = KeyCode::NONE;  ///< key events
};

}  // namespace engine
