#include "engine/ActionManager.h"

#include <algorithm>
#include <cmath>

#include "engine/Action.h"
#include "engine/Node.h"

namespace engine {

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Entry* ActionManager::find(const Node* target) {
    for (Entry* entry : entries_) {
        if (target && entry->target == target) return entry;
    }
    return nullptr;
}

const ActionManager::Entry* ActionManager::find(const Node* target) const {
    for (const Entry* entry : entries_) {
        if (target && entry->target == target) return entry;
    }
    return nullptr;
}

bool ActionManager::hasRunningActions() const {
    return std::any_of(entries_.begin(), entries_.end(), [](const Entry* entry) {
        return !entry->paused && std::any_of(entry->actions.begin(), entry->actions.end(),
                                             [](const Action* action) { return action != nullptr; });
    });
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Entry* entry = find(target);
    if (!entry) {
        entry = new Entry{target, {}, paused};
        entries_.push_back(entry);
    }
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

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (Entry* entry : entries_) {
        auto it = std::find(entry->actions.begin(), entry->actions.end(), action);
        if (it != entry->actions.end()) {
            detach(*entry, static_cast<size_t>(it - entry->actions.begin()));
            break;
        }
    }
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

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    for (size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i]) detach(*entry, i);
    }
    // Forget the target at once: a node made later at the same address must not inherit it.
    entry->target = nullptr;
    if (!updating_) {
        std::erase(entries_, entry);
        delete entry;
    }
}

void ActionManager::removeAllActions() {
    std::vector<Node*> targets;
    for (Entry* entry : entries_) {
        if (entry->target) targets.push_back(entry->target);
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
    if (!entry) return 0;
    return static_cast<size_t>(std::count_if(entry->actions.begin(), entry->actions.end(),
                                             [](const Action* a) { return a != nullptr; }));
}

void ActionManager::pauseTarget(Node* target) {
    if (Entry* entry = find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* entry = find(target)) entry->paused = false;
}

double ActionManager::timeToNextEvent() const {
    double next = INFINITY;
    for (const Entry* entry : entries_) {
        if (!entry->target || entry->paused) continue;
        for (const Action* action : entry->actions) {
            if (action) next = std::min(next, action->timeToNextEvent());
        }
    }
    return next;
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Entries added during the walk begin on the next update.
    size_t count = entries_.size();
    for (size_t e = 0; e < count; ++e) {
        Entry* entry = entries_[e];
        Node* target = entry->target;
        if (!target || entry->paused) continue;
        target->retain();  // an action may remove the last reference to its node
        // Actions started from inside this walk first run in the next piece of the step.
        size_t started = entry->actions.size();
        for (size_t i = 0; i < started; ++i) {
            Action* action = entry->actions[i];
            if (!action || entry->paused || !entry->target) continue;
            action->retain();
            action->step(dt);
            if (entry->actions[i] == action && action->isDone()) detach(*entry, i);
            action->release();
        }
        target->release();
    }
    updating_ = false;
    // Compact emptied slots and entries once nothing is iterating.
    for (Entry*& entry : entries_) {
        std::erase(entry->actions, nullptr);
        if (entry->actions.empty() || !entry->target) {
            delete entry;
            entry = nullptr;
        }
    }
    std::erase(entries_, nullptr);
}

}  // namespace engine
