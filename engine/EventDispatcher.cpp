/*
 * Keeps the registered listeners and hands touches and keys to them in priority order. Each
 * dispatch works on a sorted, retained snapshot, so handlers may add or remove listeners while it
 * runs. Removal therefore has two stages: unregistering clears the listener's state at once, and
 * the purge drops it from the list and releases it when no dispatch is in progress. A touch that
 * some listener claims when it begins is remembered by id, and its later events go only to
 * listeners holding a claim on it.
 */
#include "engine/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Touch.h"

namespace engine {

namespace {
// Numbers every node of the running scene in drawing order.
void numberInDrawingOrder(Node* node, std::unordered_map<const Node*, size_t>& order) {
    const std::vector<Node*>& children = node->getChildren();
    size_t i = 0;
    // Children must be sorted by local z order, since the loop stops at the first one that is not
    // negative.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        numberInDrawingOrder(children[i], order);
    // The current map size serves as the next number. A parent with children A at -1 and B at 2
    // gives A 0, the parent 1 and B 2.
    order.emplace(node, order.size());
    for (; i < children.size(); ++i) numberInDrawingOrder(children[i], order);
}
}  // namespace

bool EventDispatcher::releaseClaim(EventListenerTouchOneByOne* listener, Touch* touch) {
    auto it = std::find(listener->claimed_.begin(), listener->claimed_.end(), touch);
    if (it == listener->claimed_.end()) return false;
    listener->claimed_.erase(it);
    return true;
}

void EventDispatcher::unregister(EventListener* listener) {
    // The node's entry has to be found before node_ is cleared below. Empty entries are erased, so
    // byNode_ holds only nodes that have listeners.
    if (listener->node_) {
        auto found = byNode_.find(listener->node_);
        if (found != byNode_.end()) {
            std::erase(found->second, listener);
            if (found->second.empty()) byNode_.erase(found);
        }
    }
    // The listener stays in listeners_ with its reference until purgeRemoved, which is why this
    // can be called while that list is being walked.
    listener->registered_ = false;
    listener->node_ = nullptr;
    // Claims are dropped so that a later registration does not pick up touches from this one.
    if (auto* touch = dynamic_cast<EventListenerTouchOneByOne*>(listener)) touch->claimed_.clear();
}

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
    // Gives back the reference that touches_ holds on each touch still down.
    for (auto& [id, touch] : touches_) touch->release();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) return;
    if (listener->registered_) {
        log("EventDispatcher: a listener can be registered only once");
        return;
    }
    // This reference is returned by purgeRemoved after the listener has been unregistered.
    listener->retain();
    listener->registered_ = true;
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    // A listener added before its node is running starts paused and waits for
    // resumeEventListenersForTarget.
    listener->paused_ = !node->isRunning();
    listener->order_ = nextOrder_++;
    listeners_.push_back(listener);
    byNode_[node].push_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener) return;
    // Zero is the value that node-bound listeners carry in fixedPriority_, so it is not accepted
    // as a fixed priority.
    if (listener->registered_ || priority == 0) {
        log("EventDispatcher: a fixed-priority listener needs a priority other than 0 and one registration");
        return;
    }
    listener->retain();
    listener->registered_ = true;
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    listener->paused_ = false;
    listener->order_ = nextOrder_++;
    listeners_.push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    // The registered flag does not say with which dispatcher, so a listener that is not in this
    // list is left alone.
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) return;
    unregister(listener);
    purgeRemoved();
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    auto found = byNode_.find(node);
    if (found == byNode_.end()) return;
    // Unregistering edits the node's list.
    const std::vector<EventListener*> bound = found->second;
    for (EventListener* listener : bound) unregister(listener);
    purgeRemoved();
}

void EventDispatcher::removeAllEventListeners() {
    for (EventListener* listener : listeners_) {
        if (listener->registered_) unregister(listener);
    }
    purgeRemoved();
}

void EventDispatcher::pauseEventListenersForTarget(Node* node) {
    setPausedForTarget(node, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* node) {
    setPausedForTarget(node, false);
}

void EventDispatcher::setPausedForTarget(Node* node, bool paused) {
    auto found = byNode_.find(node);
    if (found == byNode_.end()) return;
    // Only listeners bound at this moment are changed; one added later takes its paused state from
    // whether the node is running.
    for (EventListener* listener : found->second) listener->paused_ = paused;
}

size_t EventDispatcher::getListenerCount() const {
    // The list can still hold unregistered listeners during a dispatch, so its size would count
    // too many.
    return static_cast<size_t>(std::count_if(listeners_.begin(), listeners_.end(),
                                             [](const EventListener* l) { return l->registered_; }));
}

void EventDispatcher::purgeRemoved() {
    // Dispatch loops may still be using these listeners. Both dispatch methods call this again
    // after lowering the counter, so a removal made in a handler is completed then.
    if (dispatching_ > 0) return;
    std::vector<EventListener*> removed;
    std::erase_if(listeners_, [&](EventListener* l) {
        if (l->registered_) return false;
        removed.push_back(l);
        return true;
    });
    // Releasing comes after the list has been settled, because a release may destroy the listener
    // along with whatever its handlers hold.
    for (EventListener* listener : removed) listener->release();
}

std::vector<EventListener*> EventDispatcher::sortedListeners(int kind) {
    std::unordered_map<const Node*, size_t> drawingOrder;
    // The numbering is rebuilt on each call, so it follows the current graph. Without a running
    // scene the map stays empty and only fixed-priority listeners are returned.
    if (Scene* scene = Director::getInstance()->getRunningScene()) numberInDrawingOrder(scene, drawingOrder);
    struct Ranked {
        EventListener* listener;
        int band;       // 0: fixed below 0, 1: scene graph, 2: fixed above 0
        long long key;  // within the band, smaller first
    };
    std::vector<Ranked> ranked;
    for (EventListener* listener : listeners_) {
        if (static_cast<int>(listener->getKind()) != kind || !listener->registered_) continue;
        if (listener->node_) {
            auto it = drawingOrder.find(listener->node_);
            if (it == drawingOrder.end()) continue;  // not in the running scene
            // Negating the drawing number puts nodes drawn later first: numbers 3 and 7 become -3
            // and -7, and -7 sorts ahead.
            ranked.push_back({listener, 1, -static_cast<long long>(it->second)});
        } else {
            // The priority itself is the key, so -5 comes before -1 in band 0, and 1 before 4 in
            // band 2. Equal priorities fall through to the last comparison below, where the newest
            // registration wins.
            ranked.push_back({listener, listener->fixedPriority_ < 0 ? 0 : 2, listener->fixedPriority_});
        }
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& l, const Ranked& r) {
        if (l.band != r.band) return l.band < r.band;
        if (l.key != r.key) return l.key < r.key;
        // Several listeners on one node: the one added last answers first, as if in front.
        return l.listener->order_ > r.listener->order_;
    });
    std::vector<EventListener*> sorted;
    sorted.reserve(ranked.size());
    for (const Ranked& r : ranked) sorted.push_back(r.listener);
    return sorted;
}

void EventDispatcher::dispatchInput(const InputEvent& event) {
    // The filter sees events even while delivery is turned off, but not those passed directly to
    // dispatchTouch or dispatchKey.
    if (inputFilter_ && !inputFilter_(event)) return;
    switch (event.type) {
        case InputEvent::Type::TOUCH_BEGAN:
        case InputEvent::Type::TOUCH_MOVED:
        case InputEvent::Type::TOUCH_ENDED:
        case InputEvent::Type::TOUCH_CANCELLED:
            dispatchTouch(event.type, event.touchId, event.location);
            break;
        case InputEvent::Type::KEY_PRESSED:
        case InputEvent::Type::KEY_RELEASED:
            dispatchKey(event.key, event.type == InputEvent::Type::KEY_PRESSED);
            break;
        default:
            break;
    }
}

void EventDispatcher::dispatchTouch(InputEvent::Type phase, int touchId, const Vec2& location) {
    if (!enabled_) return;
    Touch* touch = nullptr;
    if (phase == InputEvent::Type::TOUCH_BEGAN) {
        // A finger that goes down again without having come up: the old touch is over.
        if (touches_.count(touchId)) dispatchTouch(InputEvent::Type::TOUCH_CANCELLED, touchId, location);
        touch = new Touch(touchId, location);
        // The reference from new belongs to touches_ and is released when the touch is over.
        touches_[touchId] = touch;
    } else {
        auto it = touches_.find(touchId);
        if (it == touches_.end()) return;  // never began, or not claimed by anyone
        touch = it->second;
        touch->moveTo(location);
    }
    // An extra reference for the length of this call, because a handler may dispatch an event that
    // ends the same touch and removes it from touches_.
    touch->retain();
    // A counter rather than a flag, since handlers can dispatch again; removed listeners are
    // purged only once the outermost call is done.
    ++dispatching_;
    // Listeners added by a handler are not in this snapshot and do not get the current event.
    std::vector<EventListener*> listeners =
        sortedListeners(static_cast<int>(EventListener::Kind::TOUCH_ONE_BY_ONE));
    for (EventListener* l : listeners) l->retain();
    Event event(Event::Type::TOUCH);
    bool claimedBySomeone = false;
    for (EventListener* base : listeners) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
        // Checked just before each call, because an earlier handler may have removed, paused or
        // disabled this listener.
        if (!listener->registered_ || listener->paused_ || !listener->isEnabled()) continue;
        event.setCurrentTarget(listener->node_);
        bool swallowed = false;
        if (phase == InputEvent::Type::TOUCH_BEGAN) {
            if (listener->onTouchBegan && listener->onTouchBegan(touch, &event)) {
                // The handler may have removed its own listener, whose claims are then already
                // cleared; adding one now would leave a claim on an unregistered listener. The
                // touch still counts as claimed.
                if (listener->registered_) listener->claimed_.push_back(touch);
                claimedBySomeone = true;
                // Swallowing ends the loop, so listeners further back are not offered the touch
                // and cannot claim it.
                swallowed = listener->swallow_;
            }
        } else if (std::find(listener->claimed_.begin(), listener->claimed_.end(), touch) !=
                   listener->claimed_.end()) {
            bool over = phase != InputEvent::Type::TOUCH_MOVED;
            // The claim goes before the handler runs, so an event for this touch dispatched from
            // inside the handler does not reach this listener again.
            if (over) releaseClaim(listener, touch);
            auto& handler = phase == InputEvent::Type::TOUCH_MOVED   ? listener->onTouchMoved
                            : phase == InputEvent::Type::TOUCH_ENDED ? listener->onTouchEnded
                                                                     : listener->onTouchCancelled;
            if (handler) handler(touch, &event);
            swallowed = listener->swallow_;
        }
        if (swallowed || event.isStopped()) break;
    }
    for (EventListener* l : listeners) l->release();
    --dispatching_;
    // A touch that nobody claimed ends right away. Its later moves and its end then find no entry
    // in touches_ and return early.
    bool over = phase == InputEvent::Type::TOUCH_ENDED || phase == InputEvent::Type::TOUCH_CANCELLED ||
                (phase == InputEvent::Type::TOUCH_BEGAN && !claimedBySomeone);
    if (over) {
        // Listeners that were skipped (paused, disabled) forget the finished touch too.
        for (EventListener* l : listeners_) {
            if (auto* touchListener = dynamic_cast<EventListenerTouchOneByOne*>(l))
                releaseClaim(touchListener, touch);
        }
        auto it = touches_.find(touchId);
        // A handler may have begun a new touch with the same id, in which case the entry belongs
        // to that one and must stay.
        if (it != touches_.end() && it->second == touch) {
            touches_.erase(it);
            touch->release();
        }
    }
    touch->release();
    // Has to follow the decrement above, or the purge would return without doing anything.
    purgeRemoved();
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    if (!enabled_) return;
    ++dispatching_;
    std::vector<EventListener*> listeners = sortedListeners(static_cast<int>(EventListener::Kind::KEYBOARD));
    for (EventListener* l : listeners) l->retain();
    Event event(Event::Type::KEYBOARD);
    for (EventListener* base : listeners) {
        auto* listener = static_cast<EventListenerKeyboard*>(base);
        // Keys have no claims: a press and its release are delivered independently, so a listener
        // can get a release whose press it did not see.
        if (!listener->registered_ || listener->paused_ || !listener->isEnabled()) continue;
        event.setCurrentTarget(listener->node_);
        auto& handler = pressed ? listener->onKeyPressed : listener->onKeyReleased;
        if (handler) handler(key, &event);
        // Handling a key does not keep it from other listeners; only stopPropagation ends the
        // round.
        if (event.isStopped()) break;
    }
    for (EventListener* l : listeners) l->release();
    --dispatching_;
    purgeRemoved();
}

}  // namespace engine
