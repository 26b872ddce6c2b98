#pragma once

#include <cstddef>
#include <list>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

/// Runs the actions of every node. Each target keeps its actions in the order started and can
/// be paused as a whole. Safe against actions and targets removed from inside an action. A
/// target is found through an index, so no call costs more as other targets come and go.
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
    /// Stops every action of `target` tagged `tag`.
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    /// Actions running on every target together.
    size_t getNumberOfRunningActions() const;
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
    /// Drops emptied slots and entries; only while nothing iterates over them.
    void compact();

    // In the order the targets first ran. A target forgotten during a walk keeps its emptied
    // entry (target null) until the walk ends.
    std::list<Entry> entries_;
    std::unordered_map<const Node*, std::list<Entry>::iterator> index_;
    int walking_ = 0;  // walks over the lists under way (an update, a removal re-entered from stop())
};

}  // namespace engine
