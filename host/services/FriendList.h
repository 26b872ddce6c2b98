#pragma once

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

/// The desktop user's friends, kept in memory for the session. Questions are answered on the
/// next poll, as a phone host answers later through its callback, so the library is never
/// re-entered from inside its own call.
class FriendList {
public:
    /// One answer: the user asked about and whether it is a friend.
    using Answer = std::pair<int32_t, bool>;

    /// A friend request; the desktop has nobody to refuse it, so the user becomes a friend.
    void add(int32_t userId) { friends_.insert(userId); }
    /// Whether the user is a friend now.
    bool contains(int32_t userId) const { return friends_.count(userId) != 0; }
    /// Queues the answer to "is this user a friend?".
    void ask(int32_t userId) { answers_.emplace_back(userId, contains(userId)); }
    /// True when answers wait for poll().
    bool hasAnswers() const { return !answers_.empty(); }
    /// The answers queued since the last call, in asking order.
    std::vector<Answer> poll() { return std::exchange(answers_, {}); }

private:
    std::set<int32_t> friends_;
    std::vector<Answer> answers_;
};
