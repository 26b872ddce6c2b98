/*
 * Keeps a list of entries, one per target, each holding the target's actions in slots, plus a hash
 * index from node to entry. Stopping an action only empties its slot, so loops that run by
 * position keep their place while actions call back into the manager. A counter of walks under way
 * postpones erasing slots and entries, and the outermost update compacts the lists when it ends.
 * The manager holds one reference to each action, from its start until its slot is emptied.
 */
#include "engine/ActionManager.h"

#include <algorithm>
#include <cmath>

#include "engine/Action.h"
#include "engine/Node.h"

namespace engine {

namespace {

// Null slots belong to actions already stopped and waiting to be erased, so they are left out.
size_t countRunning(const std::vector<Action*>& actions) {
    return static_cast<size_t>(
        std::count_if(actions.begin(), actions.end(), [](const Action* a) { return a != nullptr; }));
}

}  // namespace

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Entry* ActionManager::find(const Node* target) {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : &*it->second;
}

const ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : &*it->second;
}

bool ActionManager::hasRunningActions() const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [](const Entry& entry) { return !entry.paused && countRunning(entry.actions) > 0; });
}

// `paused` counts only when the target gets a new entry; an existing entry keeps its own state.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Entry* entry = find(target);
    if (!entry) {
        entries_.push_back(Entry{target, {}, paused});
        // List iterators stay valid while other entries come and go, which lets the index store
        // them.
        index_[target] = std::prev(entries_.end());
        entry = &entries_.back();
    }
    // Slots emptied since the last update go first, unless a walk over them is under way, so
    // that starting and stopping actions on one target keeps its list as short as its actions.
    if (walking_ == 0) std::erase(entry->actions, nullptr);
    action->retain();
    entry->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::detach(Entry& entry, size_t index) {
    Action* action = entry.actions[index];
    // The slot is emptied first so that stop() re-entering the manager sees a consistent list.
    entry.actions[index] = nullptr;
    action->stop();
    action->release();
}

// Looks under the original target because stop() clears the current one. An action already stopped
// has no slot left, so a second removal finds nothing and releases nothing.
void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Entry* entry = find(action->getOriginalTarget());
    if (!entry) return;
    auto it = std::find(entry->actions.begin(), entry->actions.end(), action);
    if (it != entry->actions.end()) detach(*entry, static_cast<size_t>(it - entry->actions.begin()));
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    for (size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) {
            detach(*entry, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    // Keeps an addAction() called from stop() from erasing slots, which would shift the actions
    // still ahead of `i`.
    ++walking_;
    for (size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) detach(*entry, i);
    }
    --walking_;
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto found = index_.find(target);
    if (found == index_.end()) return;
    const std::list<Entry>::iterator entry = found->second;
    // Forget the target at once: a node made later at the same address must not inherit it.
    index_.erase(found);
    ++walking_;
    for (size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i]) detach(*entry, i);
    }
    --walking_;
    entry->target = nullptr;
    // During a walk the entry stays, since an outer loop may still hold it; compact() drops it
    // later.
    if (walking_ == 0) entries_.erase(entry);
}

void ActionManager::removeAllActions() {
    // Targets are copied first because each removal can erase entries from the list.
    std::vector<Node*> targets;
    for (const Entry& entry : entries_) {
        if (entry.target) targets.push_back(entry.target);
    }
    for (Node* target : targets) removeAllActionsFromTarget(target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Entry* entry = find(target);
    if (!entry) return nullptr;
    for (Action* action : entry->actions) {
        if (action && action->getTag() == tag) return action;
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Entry* entry = find(target);
    return entry ? countRunning(entry->actions) : 0;
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t count = 0;
    // Actions of paused targets count here, unlike in hasRunningActions().
    for (const Entry& entry : entries_) count += countRunning(entry.actions);
    return count;
}

// Without an entry nothing is remembered: a later addAction() sets the state from its own
// argument.
void ActionManager::pauseTarget(Node* target) {
    if (Entry* entry = find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* entry = find(target)) entry->paused = false;
}

double ActionManager::timeToNextEvent() const {
    double next = INFINITY;
    for (const Entry& entry : entries_) {
        if (!entry.target || entry.paused) continue;
        for (const Action* action : entry.actions) {
            if (action) next = std::min(next, action->timeToNextEvent());
        }
    }
    return next;
}

void ActionManager::update(float dt) {
    // An empty list has no last entry for std::prev to reach.
    if (entries_.empty()) return;
    ++walking_;
    // Entries added during the walk begin on the next update.
    const auto last = std::prev(entries_.end());
    for (auto entry = entries_.begin();; ++entry) {
        Node* target = entry->target;
        if (target && !entry->paused) {
            target->retain();  // an action may remove the last reference to its node
            // Actions started from inside this walk first run in the next piece of the step.
            const size_t started = entry->actions.size();
            // With three slots at the start, a fourth action added by the first waits for the next
            // update. Slots are read by index because such an addition may reallocate the vector.
            for (size_t i = 0; i < started; ++i) {
                Action* action = entry->actions[i];
                if (!action || entry->paused || !entry->target) continue;
                // The step may remove this very action, and isDone() is still called on it
                // afterwards.
                action->retain();
                action->step(dt);
                // If the step already removed the action, its slot is null and must not be
                // detached again.
                if (entry->actions[i] == action && action->isDone()) detach(*entry, i);
                action->release();
            }
            target->release();
        }
        if (entry == last) break;
    }
    if (--walking_ == 0) compact();
}

void ActionManager::compact() {
    for (auto entry = entries_.begin(); entry != entries_.end();) {
        std::erase(entry->actions, nullptr);
        if (entry->actions.empty() || !entry->target) {
            // An entry without a target left the index earlier, and its node may since have gained
            // a new entry there.
            if (entry->target) index_.erase(entry->target);
            entry = entries_.erase(entry);
        } else {
            ++entry;
        }
    }
}

}  // namespace engine
