#pragma once

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "net/UserId.h"

/// The desktop user's friends, kept in memory for the session. Questions are answered on the
/// next poll, as a phone host answers later through its callback, so the library is never
/// re-entered from inside its own call.
class FriendList {
public:
    /// One answer: the user asked about and whether it is a friend.
    using Answer = std::pair<UserId, bool>;

    /// A friend request; the desktop has nobody to refuse it, so the user becomes a friend.
    void add(UserId userId) { friends_.insert(userId); }
    /// Whether the user is a friend now.
    bool contains(UserId userId) const { return friends_.count(userId) != 0; }
    /// Queues the answer to "is this user a friend?".
    void ask(UserId userId) { answers_.emplace_back(userId, contains(userId)); }
    /// True when answers wait for poll().
    bool hasAnswers() const { return !answers_.empty(); }
    /// The answers queued since the last call, in asking order.
    std::vector<Answer> poll() { return std::exchange(answers_, {}); }

private:
    std::set<UserId> friends_;
    std::vector<Answer> answers_;
};
