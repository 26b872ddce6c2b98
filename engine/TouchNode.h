#pragma once

#include "engine/Node.h"

namespace engine {

class EventListenerTouchOneByOne;
class Touch;

/// A node that takes touches through a listener of its own, bound to it (scene-graph priority):
/// the listener is registered when the node enters the scene, again after a clean-up removed it.
/// Subclasses answer the touch hooks.
class TouchNode : public Node {
public:
    ~TouchNode() override;

    /// Whether touches the node claims go no further.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const;

    /// Starts listening to touches (again after a clean-up).
    void onEnter() override;

protected:
    TouchNode();

    /// Answers whether the node claims the touch going down.
    virtual bool onTouchBegan(Touch* touch) = 0;
    /// A claimed touch moved.
    virtual void onTouchMoved(Touch* touch) = 0;
    /// A claimed touch was lifted.
    virtual void onTouchEnded(Touch* touch) = 0;
    /// A claimed touch was taken away.
    virtual void onTouchCancelled() = 0;

private:
    EventListenerTouchOneByOne* listener_;
};

}  // namespace engine
