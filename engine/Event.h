#pragma once

namespace engine {

class Node;

/// The event being delivered to a listener.
class Event {
public:
    enum class Type { TOUCH, KEYBOARD };

    /// An event of `type`, not yet stopped.
    explicit Event(Type type) : type_(type) {}
    /// Touch or keyboard.
    Type getType() const { return type_; }
    /// The node of the listener being called (nullptr for fixed-priority listeners).
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* node) { currentTarget_ = node; }
    /// No further listener gets this event.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    Type type_;
    Node* currentTarget_ = nullptr;
    bool stopped_ = false;
};

}  // namespace engine
