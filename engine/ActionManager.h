#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Action;
class Node;

/// Runs the actions of every node. Each target keeps its actions in the order started and can
/// be paused as a whole. Safe against actions and targets removed from inside an action.
class ActionManager {
public:
    /// No actions.
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    /// Starts `action` (retained) on `target`; `paused` holds it until the target resumes.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    /// Advances every running action by `dt` seconds.
    void update(float dt);
    /// Seconds until the next moment a running action must see exactly (infinity for none).
    double timeToNextEvent() const;
    /// True while an action runs on a target that is not paused.
    bool hasRunningActions() const;

private:
    struct Entry {
        Node* target;
        std::vector<Action*> actions;
        bool paused;
    };
    Entry* find(const Node* target);
    const Entry* find(const Node* target) const;
    void detach(Entry& entry, size_t index);

    std::vector<Entry*> entries_;
    bool updating_ = false;
};

}  // namespace engine
