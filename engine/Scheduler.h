#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

/// Runs timed callbacks on the main thread. Time advances only through update(dt), so a test
/// decides exactly when things happen. A step is cut at every timer due in it and at every
/// moment a per-frame update asks for (its horizon); the per-frame updates run for each piece
/// and the timers fire between them, all in time order, so a long step behaves like many short
/// ones and getTime() is exact inside every callback.
class Scheduler {
public:
    /// A scheduled function; it receives the seconds since its previous call.
    using Callback = std::function<void(float)>;
    /// `repeat` value for a callback that never stops.
    static constexpr unsigned REPEAT_FOREVER = UINT_MAX;

    /// A clock at time 0 with nothing scheduled.
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Calls `callback(elapsed)` first after `delay` (after `interval` when `delay` is 0), then
    /// `repeat` more times every `interval`; `interval` 0 means every update. The pair
    /// (`target`, `key`) names it: scheduling it again replaces it.
    void schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    /// Repeats forever every `interval`.
    void schedule(Callback callback, const void* target, float interval, bool paused, const std::string& key);
    /// Cancels one callback (safe from inside any callback).
    void unschedule(const std::string& key, const void* target);
    /// Cancels every callback of `target`, its per-frame update included.
    void unscheduleAllForTarget(const void* target);
    /// Cancels everything.
    void unscheduleAll();
    bool isScheduled(const std::string& key, const void* target) const;

    /// Calls `callback(dt)` for each stretch of time; lower `priority` first, then in the order
    /// added. One per target. `horizon`, when given, answers the time until the next moment
    /// the update must see exactly (an action ending, say); stretches end there.
    void scheduleUpdate(Callback callback, const void* target, int priority, bool paused,
                        std::function<double()> horizon = nullptr);
    void unscheduleUpdate(const void* target);

    /// Stops the clock for `target`'s callbacks; they keep the time they had left.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    /// Queues `function` to run on the main thread at the start of the next update. Thread-safe.
    void performFunctionInMainThread(std::function<void()> function);

    /// Seconds until the next timer that is not paused is due: 0 for one due at the next update
    /// (every-update timers, functions queued for the main thread), infinity when there is none.
    double timeToNextTimer();
    /// True when a per-frame update of a target other than `target` is scheduled and not paused.
    bool hasUpdatesBesides(const void* target) const;

    /// Advances the clock by `dt` seconds and runs everything due.
    void update(float dt);
    /// Seconds advanced so far.
    double getTime() const { return now_; }
    /// Cancels everything and sets the time back to 0 (a director reset).
    void restart();

private:
    struct Timer {
        Callback callback;
        const void* target;
        std::string key;
        double interval;
        double due;            // absolute time of the next call; NEXT_STEP: the end of the next step
        double lastCall;       // absolute time of the previous call (or of scheduling)
        double pausedLeft;     // time to `due` while the target is paused
        double pausedElapsed;  // time since `lastCall` while the target is paused
        unsigned left;         // calls left after the next one (REPEAT_FOREVER: endless)
        uint64_t order;
        bool paused;
        bool removed;
    };
    struct Update {
        Callback callback;
        std::function<double()> horizon;
        const void* target;
        int priority;
        uint64_t order;
        bool paused;
        bool removed;
    };

    static constexpr double NEXT_STEP = -1;

    void advanceTo(double time);
    void fire(Timer& timer);
    void runUpdates(double dt);
    double updateHorizon() const;
    Timer* nextDueTimer(double until);
    void purgeRemoved();
    void setTargetPaused(const void* target, bool paused);

    double now_ = 0;
    uint64_t nextOrder_ = 0;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<std::unique_ptr<Update>> updates_;
    std::unordered_map<const void*, bool> pausedTargets_;
    int updating_ = 0;
    std::mutex mainThreadMutex_;
    std::vector<std::function<void()>> mainThreadFunctions_;
};

}  // namespace engine
