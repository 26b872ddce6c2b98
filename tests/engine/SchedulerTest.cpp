/*
 * Drives a Scheduler by hand with chosen time steps and checks which callbacks ran, how often and
 * at what scheduler time. Time moves only through update, so no test waits for a real clock. The
 * targets are addresses of local ints that serve purely as identities; a target together with a
 * key names one timer, which is what cancelling, replacing and pausing rely on.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Scheduler.h"

using namespace engine;

namespace {

struct IntervalCase {
    const char* name;
    float interval;
    float step;
    int steps;
    int expectedCalls;
};

class SchedulerIntervals : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(SchedulerIntervals, FiresOncePerIntervalCovered) {
    const IntervalCase& c = GetParam();
    Scheduler scheduler;
    int target = 0;
    int calls = 0;
    float elapsedSum = 0;
    scheduler.schedule(
        [&](float elapsed) {
            ++calls;
            elapsedSum += elapsed;
        },
        &target, c.interval, false, "tick");
    for (int i = 0; i < c.steps; ++i) scheduler.update(c.step);
    EXPECT_EQ(calls, c.expectedCalls);
    // The elapsed values add up to whole intervals only; time towards the next call is not
    // reported yet.
    EXPECT_NEAR(elapsedSum, c.interval * c.expectedCalls, 1e-4);
}

// A step longer than the interval has to fire several times. In secondsByLargeSteps two steps of
// 2.5 make 5 seconds and 5 calls, so the half second left over from the first step must count in
// the second. notYet reaches only 0.9 of its 1 second. In tenthsByFrames the sixty steps add up to
// 1 only within float rounding, and the tenth call must still come.
INSTANTIATE_TEST_SUITE_P(Steps, SchedulerIntervals,
                         ::testing::Values(IntervalCase{"tenthsByFrames", 0.1f, 1.0f / 60, 60, 10},
                                           IntervalCase{"tenthsByTenths", 0.1f, 0.1f, 10, 10},
                                           IntervalCase{"tenthsByOneSecond", 0.1f, 1, 1, 10},
                                           IntervalCase{"secondsByLargeSteps", 1, 2.5f, 2, 5},
                                           IntervalCase{"notYet", 1, 0.3f, 3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Scheduler, LargeStepKeepsTimeOrderAcrossTimersAndUpdates) {
    Scheduler scheduler;
    int a = 0, b = 0, c = 0;
    std::vector<std::pair<std::string, double>> calls;
    scheduler.schedule([&](float) { calls.emplace_back("a", scheduler.getTime()); }, &a, 0.3f, false, "a");
    scheduler.schedule([&](float) { calls.emplace_back("b", scheduler.getTime()); }, &b, 0.5f, false, "b");
    double updated = 0;
    scheduler.scheduleUpdate([&](float dt) { updated += dt; }, &c, 0, false);
    scheduler.update(1.0f);
    std::vector<std::string> order;
    for (auto& [name, time] : calls) order.push_back(name);
    // Within the single step a is due at 0.3, 0.6 and 0.9 and b at 0.5 and 1.0, which merges to a,
    // b, a, a, b. getTime must read the due time inside a callback, not the end of the step.
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "a", "a", "b"}));
    EXPECT_NEAR(calls[1].second, 0.5, 1e-6);
    EXPECT_NEAR(updated, 1.0, 1e-6);
}

TEST(Scheduler, OnceUnscheduleReplaceAndPause) {
    Scheduler scheduler;
    int target = 0;
    int once = 0, repeated = 0;
    // Interval 0, repeat 0 and delay 0.5: it fires one time after half a second and is then no
    // longer scheduled.
    scheduler.schedule([&](float) { ++once; }, &target, 0, 0, 0.5f, false, "once");
    scheduler.schedule([&](float) { ++repeated; }, &target, 0.1f, false, "tick");
    scheduler.update(0.45f);
    EXPECT_EQ(once, 0);
    scheduler.update(0.1f);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(scheduler.isScheduled("once", &target));
    // At 0.55 seconds the tick has passed 0.1, 0.2, 0.3, 0.4 and 0.5.
    EXPECT_EQ(repeated, 5);

    // Paused time does not count.
    scheduler.pauseTarget(&target);
    scheduler.update(10);
    EXPECT_EQ(repeated, 5);
    scheduler.resumeTarget(&target);
    // The clock for this target goes on from 0.55 to 0.65, which crosses only the tick due at 0.6.
    scheduler.update(0.1f);
    EXPECT_EQ(repeated, 6);

    // Scheduling the same key again replaces it.
    scheduler.schedule([&](float) { repeated += 100; }, &target, 1, false, "tick");
    scheduler.update(1);
    // Exactly 100 more: had the old 0.1 second timer survived, its own calls would show in the
    // sum.
    EXPECT_EQ(repeated, 106);

    // A callback may cancel itself.
    scheduler.schedule([&](float) { scheduler.unschedule("tick", &target); }, &target, 0.1f, false, "tick");
    // The step covers ten intervals, so the timer is removed while update is still working through
    // it.
    scheduler.update(1);
    EXPECT_FALSE(scheduler.isScheduled("tick", &target));
}

TEST(Scheduler, RepeatCountAndDelay) {
    Scheduler scheduler;
    int target = 0;
    std::vector<double> times;
    // A repeat count of 2 means two calls after the first. With a delay of 1 they fall at 1.0, 1.2
    // and 1.4, and the rest of the 5 second step adds none.
    scheduler.schedule([&](float) { times.push_back(scheduler.getTime()); }, &target, 0.2f, 2, 1, false, "r");
    scheduler.update(5);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[0], 1.0, 1e-6);
    EXPECT_NEAR(times[2], 1.4, 1e-6);
}

}  // namespace
