#pragma once

#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/InputEvent.h"
#include "engine/Vec2.h"

namespace engine {

class EventListener;
class EventListenerTouchOneByOne;
class Node;
class Touch;

/// Delivers input to listeners. Order: fixed priorities below 0 (lowest first), then the
/// listeners bound to nodes, the front-most node first (reverse drawing order), then fixed
/// priorities above 0.
class EventDispatcher {
public:
    /// No listeners, delivering.
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher();

    /// Registers `listener` (retained) bound to `node`: paused while the node is not in the
    /// running scene, removed when the node is cleaned up or destroyed.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    /// Registers `listener` (retained) at a fixed priority (not 0).
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    /// Unregisters and releases `listener` (safe from inside a handler).
    void removeEventListener(EventListener* listener);
    /// Unregisters every listener bound to `node`.
    void removeEventListenersForTarget(Node* node);
    void removeAllEventListeners();
    /// Holds back the listeners bound to `node` until resumed.
    void pauseEventListenersForTarget(Node* node);
    void resumeEventListenersForTarget(Node* node);
    /// Turns all delivery on or off.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    /// Number of registered listeners.
    size_t getListenerCount() const;

    /// Delivers one touch event at `location` (world design units).
    void dispatchTouch(InputEvent::Type phase, int touchId, const Vec2& location);
    /// Delivers a key press (`pressed`) or release.
    void dispatchKey(KeyCode key, bool pressed);
    /// Delivers a backend event (touch or key).
    void dispatchInput(const InputEvent& event);
    /// Shows every event handed to dispatchInput to `filter` first; an event it answers false
    /// for is dropped. A host records the input this way, or holds live input back while it
    /// replays a recording. An empty filter lets everything through.
    void setInputFilter(std::function<bool(const InputEvent&)> filter) { inputFilter_ = std::move(filter); }

private:
    std::vector<EventListener*> sortedListeners(int kind);
    void unregister(EventListener* listener);
    static bool releaseClaim(EventListenerTouchOneByOne* listener, Touch* touch);
    void setPausedForTarget(Node* node, bool paused);
    void purgeRemoved();

    std::vector<EventListener*> listeners_;
    // The registered listeners of each node that has any: nodes enter, leave and are cleaned up
    // far more often than they have listeners, so those calls look here instead of at all.
    std::unordered_map<const Node*, std::vector<EventListener*>> byNode_;
    std::map<int, Touch*> touches_;  // touches down, by id
    std::function<bool(const InputEvent&)> inputFilter_;
    unsigned long long nextOrder_ = 0;
    int dispatching_ = 0;
    bool enabled_ = true;
};

}  // namespace engine
