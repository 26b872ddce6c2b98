#pragma once

#include <functional>
#include <vector>

#include "engine/EventListener.h"

namespace engine {

class Event;
class Touch;

/// Receives touches one at a time. A touch is claimed when onTouchBegan answers true; the
/// claiming listener alone then gets that touch's moved, ended and cancelled events. With
/// swallowing on, a claimed touch reaches no listener behind this one.
class EventListenerTouchOneByOne : public EventListener {
public:
    /// A listener with no handlers, not swallowing, autoreleased.
    static EventListenerTouchOneByOne* create();

    /// Whether a touch this listener claims is hidden from the listeners behind it.
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    /// Handlers; onTouchBegan answers whether the listener claims the touch. Any may be empty.
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne() : EventListener(Kind::TOUCH_ONE_BY_ONE) {}
    bool swallow_ = false;
    std::vector<Touch*> claimed_;
};

}  // namespace engine
