#pragma once

#include "engine/Ref.h"

namespace engine {

class Node;

/// Something a node does over time (see Node::runAction). Time is exact: a finished action
/// hands the rest of a step to what follows it.
class Action : public Ref {
public:
    /// Binds the action to `target` and starts it from the target's current state.
    virtual void startWithTarget(Node* target);
    /// Unbinds the action; it does nothing more.
    virtual void stop();
    /// True when it has nothing left to do.
    virtual bool isDone() const = 0;
    /// Advances the action by `dt` seconds.
    virtual void step(float dt) = 0;
    /// Seconds until the next moment something happens that must happen exactly on time (an
    /// instant action, the end of a part); infinity when nothing is due.
    virtual double timeToNextEvent() const;

    /// The node it acts on (nullptr once stopped).
    Node* getTarget() const { return target_; }
    /// The node it was started on, kept after stop().
    Node* getOriginalTarget() const { return originalTarget_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Action() = default;

    Node* target_ = nullptr;  // not retained: the action manager keeps the target alive
    Node* originalTarget_ = nullptr;

private:
    int tag_ = -1;
};

}  // namespace engine
