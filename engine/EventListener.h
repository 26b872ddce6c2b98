#pragma once

#include "engine/Ref.h"

namespace engine {

class Node;

/// Something that receives input events from the EventDispatcher. A listener registered with
/// a node lives as long as the node stays in the graph and is paused while the node is off it.
class EventListener : public Ref {
public:
    enum class Kind { TOUCH_ONE_BY_ONE, KEYBOARD };

    /// Which events it takes.
    Kind getKind() const { return kind_; }
    /// A disabled listener gets nothing.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    /// The node it is bound to (scene-graph priority), or nullptr (fixed priority).
    Node* getNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }
    bool isPaused() const { return paused_; }
    bool isRegistered() const { return registered_; }

protected:
    explicit EventListener(Kind kind) : kind_(kind) {}

private:
    friend class EventDispatcher;
    Kind kind_;
    bool enabled_ = true;
    bool paused_ = false;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    unsigned long long order_ = 0;
};

}  // namespace engine
