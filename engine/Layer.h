#pragma once

#include "engine/InputEvent.h"
#include "engine/Node.h"

namespace engine {

class Event;
class Touch;

/// A full-screen container: as large as the visible area, positioned by its bottom-left corner.
/// It carries overridable touch and key hooks for the listeners a layer registers for itself
/// (the listeners decide what reaches them; the layer does not register any on its own).
class Layer : public Node {
public:
    /// An empty layer of the visible size, autoreleased.
    static Layer* create();
    bool init() override;

    /// Touch-began hook: answers whether the layer claims the touch (by default no).
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    /// Key hooks (back and menu keys).
    virtual void onKeyPressed(KeyCode key, Event* event);
    virtual void onKeyReleased(KeyCode key, Event* event);
    /// A flag a layer keeps for the listener it registers: whether claimed touches are swallowed.
    void setSwallowsTouches(bool swallows) { swallowsTouches_ = swallows; }
    bool isSwallowsTouches() const { return swallowsTouches_; }

protected:
    Layer() = default;

private:
    bool swallowsTouches_ = true;
};

}  // namespace engine
