/*
 * Keeps a clock of its own and runs two kinds of callbacks against it: timers, due at absolute
 * times, and per-frame updates, which receive the time that passes. update() repeatedly picks the
 * nearest of the next timer, the next horizon and the end of the step. advanceTo() moves the clock
 * there and runs the updates, and fire() calls a timer once the clock has reached it. Callbacks
 * can cancel entries in the middle of a step, so entries are only flagged as removed until
 * purgeRemoved() can erase them. The queue of main-thread functions has a lock; the timers and
 * updates have none.
 */
#include "engine/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Times closer than this are the same moment, so that ten steps of 0.1 s reach a 1 s timer.
constexpr double EPSILON = 1e-6;
// Pieces of no time one step may hold before horizons are ignored for its rest.
constexpr int MAX_INSTANT_PIECES = 10000;
}  // namespace

void Scheduler::schedule(Callback callback, const void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0, paused, key);
}

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    // An empty callback leaves an existing timer of the same key and target in place, because this
    // return comes before unschedule().
    if (!callback) return;
    unschedule(key, target);
    auto timer = std::make_unique<Timer>();
    timer->callback = std::move(callback);
    timer->target = target;
    timer->key = key;
    // Intervals too short to tell apart run every update instead of flooding one.
    timer->interval = interval > EPSILON ? interval : 0;
    // `repeat` counts the calls after the first: at time 0, delay 2, interval 0.5 and repeat 2
    // give calls at 2, 2.5 and 3.
    double first = delay > 0 ? delay : timer->interval;
    timer->due = now_ + first;
    timer->lastCall = now_;
    timer->pausedLeft = first;
    timer->pausedElapsed = 0;
    timer->left = repeat;
    timer->order = nextOrder_++;
    // A timer starts paused by argument or because its target is paused. resumeTarget() starts
    // either kind, with the whole first wait still ahead, since pausedLeft holds it.
    timer->paused = paused || isTargetPaused(target);
    timer->removed = false;
    timers_.push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    for (auto& timer : timers_) {
        if (!timer->removed && timer->target == target && timer->key == key) timer->removed = true;
    }
    purgeRemoved();
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto& timer : timers_) {
        if (timer->target == target) timer->removed = true;
    }
    for (auto& update : updates_) {
        if (update->target == target) update->removed = true;
    }
    // Targets are bare addresses, so a pause left behind would also hold back whatever is
    // scheduled later under the same pointer.
    pausedTargets_.erase(target);
    purgeRemoved();
}

void Scheduler::unscheduleAll() {
    for (auto& timer : timers_) timer->removed = true;
    for (auto& update : updates_) update->removed = true;
    pausedTargets_.clear();
    purgeRemoved();
}

void Scheduler::restart() {
    unscheduleAll();
    now_ = 0;
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const std::unique_ptr<Timer>& t) {
        return !t->removed && t->target == target && t->key == key;
    });
}

void Scheduler::scheduleUpdate(Callback callback, const void* target, int priority, bool paused,
                               std::function<double()> horizon) {
    if (!callback) return;
    unscheduleUpdate(target);
    auto update = std::make_unique<Update>();
    update->callback = std::move(callback);
    update->horizon = std::move(horizon);
    update->target = target;
    update->priority = priority;
    update->order = nextOrder_++;
    update->paused = paused || isTargetPaused(target);
    update->removed = false;
    // Keep the list sorted by priority, then by arrival.
    auto at = std::upper_bound(updates_.begin(), updates_.end(), priority,
                               [](int p, const std::unique_ptr<Update>& u) { return p < u->priority; });
    // upper_bound gives the place after equal priorities: adding priority 0 to 0, 0, 5 inserts at
    // index 2.
    updates_.insert(at, std::move(update));
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (auto& update : updates_) {
        if (update->target == target) update->removed = true;
    }
    purgeRemoved();
}

void Scheduler::pauseTarget(const void* target) {
    setTargetPaused(target, true);
}

void Scheduler::resumeTarget(const void* target) {
    setTargetPaused(target, false);
}

bool Scheduler::isTargetPaused(const void* target) const {
    return pausedTargets_.count(target) != 0;
}

void Scheduler::setTargetPaused(const void* target, bool paused) {
    if (paused) {
        // Remembered even when the target has nothing scheduled, so that timers and updates added
        // later start paused too.
        pausedTargets_[target] = true;
    } else {
        pausedTargets_.erase(target);
    }
    for (auto& timer : timers_) {
        // Skipping timers already in the wanted state keeps a second pause from overwriting the
        // times saved by the first.
        if (timer->target != target || timer->removed || timer->paused == paused) continue;
        // A paused timer keeps the time it had left and the time since its last call.
        if (paused) {
            timer->pausedLeft = timer->due == NEXT_STEP ? 0 : std::max(0.0, timer->due - now_);
            timer->pausedElapsed = now_ - timer->lastCall;
        } else {
            // A timer last called at 2 and due at 5, paused at 3 and resumed at 10, gets due 12
            // and lastCall 9. Its next call then reports 3 seconds, with the pause left out.
            timer->due = now_ + timer->pausedLeft;
            timer->lastCall = now_ - timer->pausedElapsed;
        }
        timer->paused = paused;
    }
    for (auto& update : updates_) {
        if (update->target == target) update->paused = paused;
    }
}

void Scheduler::performFunctionInMainThread(std::function<void()> function) {
    std::lock_guard<std::mutex> lock(mainThreadMutex_);
    mainThreadFunctions_.push_back(std::move(function));
}

double Scheduler::timeToNextTimer() {
    {
        std::lock_guard<std::mutex> lock(mainThreadMutex_);
        if (!mainThreadFunctions_.empty()) return 0;
    }
    double next = INFINITY;
    for (const auto& timer : timers_) {
        if (timer->removed || timer->paused) continue;
        next = std::min(next, timer->due == NEXT_STEP ? 0 : std::max(0.0, timer->due - now_));
    }
    return next;
}

bool Scheduler::hasUpdatesBesides(const void* target) const {
    return std::any_of(updates_.begin(), updates_.end(), [target](const std::unique_ptr<Update>& update) {
        return !update->removed && !update->paused && update->target != target;
    });
}

void Scheduler::update(float dt) {
    std::vector<std::function<void()>> functions;
    {
        // The queue is swapped out so that the functions run without the lock. One that queues
        // another would otherwise deadlock; the new one waits for the next update.
        std::lock_guard<std::mutex> lock(mainThreadMutex_);
        functions.swap(mainThreadFunctions_);
    }
    for (auto& function : functions) function();

    ++updating_;
    // A negative dt counts as zero, so the end of the step is not before now_.
    const double end = now_ + (dt > 0 ? dt : 0);
    for (auto& timer : timers_) {
        // Waiting every-frame timers get a real due time only here. fire() sets them back to
        // NEXT_STEP, which nextDueTimer() skips, so they cannot come up again in the same step.
        if (timer->due == NEXT_STEP) timer->due = end;
    }
    // Moments that pass without time (instant actions) are bounded, so that an action that keeps
    // starting instant actions cannot hold the step forever.
    int instantPieces = 0;
    bool horizons = true;
    for (;;) {
        // With dt 1 from time 0, a one-shot timer due at 0.4 and a horizon at 0.7, the updates
        // receive 0.4, the timer fires, then the updates receive 0.3 and 0.3.
        Timer* timer = nextDueTimer(end);
        // A due time can lie slightly behind the clock when a timer within EPSILON of it went
        // first; the clock must not go back for it.
        double timerAt = timer ? std::max(timer->due, now_) : INFINITY;
        double updateAt = horizons ? now_ + updateHorizon() : INFINITY;
        // At the same moment timers go first.
        if (timer && timerAt <= updateAt + EPSILON) {
            if (timerAt > now_) {
                advanceTo(timerAt);
                continue;  // the updates may have changed the timers
            }
            fire(*timer);
            continue;
        }
        if (updateAt <= end + EPSILON) {
            // The count covers the whole step and is not reset when time moves on. Past the limit
            // the rest of the step still runs, cut only by timers and its end.
            if (updateAt <= now_ + EPSILON && ++instantPieces > MAX_INSTANT_PIECES) {
                horizons = false;
                continue;
            }
            advanceTo(std::max(updateAt, now_));
            continue;
        }
        if (end <= now_) break;
        advanceTo(end);
    }
    --updating_;
    purgeRemoved();
}

void Scheduler::advanceTo(double time) {
    double dt = time - now_;
    now_ = time;  // callbacks see the time at the end of their piece
    runUpdates(dt);
}

// The next due time builds on the last due time, not on the clock, so small errors don't add up: a
// 0.3 s timer in one step of 1 s fires at 0.3, 0.6 and 0.9 and is next due at 1.2.
void Scheduler::fire(Timer& timer) {
    double elapsed = now_ - timer.lastCall;
    timer.lastCall = now_;
    // The timer's state is settled before its callback runs, so that a callback making its last
    // call already finds itself unscheduled and can schedule the same key again.
    if (timer.left == 0) {
        timer.removed = true;
    } else {
        if (timer.left != REPEAT_FOREVER) --timer.left;
        // An every-frame timer comes back at the end of the next step.
        timer.due = timer.interval > 0 ? timer.due + timer.interval : NEXT_STEP;
    }
    Callback callback = timer.callback;  // the timer may be replaced from inside
    callback(static_cast<float>(elapsed));
}

double Scheduler::updateHorizon() const {
    double horizon = INFINITY;
    for (const auto& update : updates_) {
        if (update->removed || update->paused || !update->horizon) continue;
        horizon = std::min(horizon, std::max(0.0, update->horizon()));
    }
    return horizon;
}

void Scheduler::runUpdates(double dt) {
    for (size_t i = 0; i < updates_.size(); ++i) {
        Update* update = updates_[i].get();
        // The flags are read just before each call, so an update cancelled or paused by an earlier
        // one in this pass is skipped.
        if (update->removed || update->paused) continue;
        Callback callback = update->callback;
        callback(static_cast<float>(dt));
    }
}

Scheduler::Timer* Scheduler::nextDueTimer(double until) {
    Timer* best = nullptr;
    for (auto& timer : timers_) {
        if (timer->removed || timer->paused || timer->due == NEXT_STEP || timer->due > until + EPSILON)
            continue;
        // Due times within EPSILON are a tie, won by the timer scheduled first: with an older
        // timer due at 1.0000005 and a newer one at 1.0, the older fires first.
        if (!best || timer->due < best->due - EPSILON ||
            (timer->due <= best->due + EPSILON && timer->order < best->order)) {
            best = timer.get();
        }
    }
    return best;
}

void Scheduler::purgeRemoved() {
    // Erasing during a step would destroy entries that update() and runUpdates() still hold
    // pointers to. As updating_ is a counter, nested updates keep them until the outermost one
    // ends.
    if (updating_ > 0) return;
    std::erase_if(timers_, [](const std::unique_ptr<Timer>& t) { return t->removed; });
    std::erase_if(updates_, [](const std::unique_ptr<Update>& u) { return u->removed; });
}

}  // namespace engine
