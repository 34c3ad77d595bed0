/*
 * Drives a TimerService by hand and checks which callbacks have run after each step. Tick takes
 * the game-time delta first and the real-time delta second, so a test can move one clock and hold
 * the other still. Callbacks report through locals captured by reference, which are read straight
 * after the Tick that should have changed them.
 */
#include "engine/platform/TimerService.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(TimerService, OneShotFiresOnceWhenItsTimeHasCome) {
    TimerService timers;
    int fired = 0;
    const TimerId id = timers.After(1.0, [&] { ++fired; });
    timers.Tick(0.5, 0.5);
    timers.Tick(0.25, 0.25);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(timers.IsActive(id));
    // The steps 0.5 + 0.25 + 0.25 are binary fractions and sum to exactly 1.0, so this also pins
    // that a timer is due when its time is reached, not just passed.
    timers.Tick(0.25, 0.25);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timers.IsActive(id));
    timers.Tick(5, 5);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timers.Cancel(id));
}

TEST(TimerService, RepeatingTimerKeepsItsPhaseAcrossUnevenTicks) {
    TimerService timers;
    int fired = 0;
    timers.Every(1.0, [&] { ++fired; });
    // Elapsed after each tick: 0.25, 1.125, 1.25, 2.0, 3.625, 4.0.
    const double deltas[] = {0.25, 0.875, 0.125, 0.75, 1.625, 0.375};
    // The first firing comes late, at 1.125, yet the next is due at 2.0. A timer that restarted
    // from the late tick would wait for 2.125 and still show 1 at index 3.
    const int expectedFired[] = {0, 1, 1, 2, 3, 4};
    for (int i = 0; i < 6; ++i) {
        timers.Tick(deltas[i], 0);
        EXPECT_EQ(fired, expectedFired[i]) << "after tick " << i;
    }
}

TEST(TimerService, GameTimersStopAtTimeScaleZeroAndRealTimersRun) {
    TimerService timers;
    std::vector<std::string> fired;
    timers.After(
        1.0, [&] { fired.push_back("game"); }, TimerClock::Game);
    timers.After(
        1.0, [&] { fired.push_back("real"); }, TimerClock::Real);
    timers.Tick(0, 0.6);
    timers.Tick(0, 0.6);
    EXPECT_EQ(fired, std::vector<std::string>{"real"});
    timers.Tick(1.0, 0);
    EXPECT_EQ(fired, (std::vector<std::string>{"real", "game"}));
}

TEST(TimerService, ActionsMayCancelAndStartTimersDuringATick) {
    TimerService timers;
    std::vector<std::string> fired;
    // The ids are captured by reference because they are assigned only after the lambdas that use
    // them may already exist; they are read when the timers fire.
    TimerId victim = TimerService::InvalidTimer;
    TimerId self = TimerService::InvalidTimer;
    int selfCount = 0;
    timers.After(0.5, [&] {
        fired.push_back("canceller");
        timers.Cancel(victim);
        timers.After(0, [&] { fired.push_back("started"); });
    });
    victim = timers.After(0.75, [&] { fired.push_back("victim"); });
    self = timers.Every(0.25, [&] {
        if (++selfCount == 2)
            timers.Cancel(self);
    });
    // The repeating timer catches up within this one tick, at 0.25 and 0.5, then cancels itself.
    // The victim, due at 0.75, is cancelled at 0.5.
    timers.Tick(1.0, 1.0);  // one long frame covers all of them
    EXPECT_EQ(fired, std::vector<std::string>{"canceller"});
    EXPECT_EQ(selfCount, 2);
    EXPECT_FALSE(timers.IsActive(self));
    timers.Tick(0, 0);  // a timer started during a tick fires on the next one
    EXPECT_EQ(fired, (std::vector<std::string>{"canceller", "started"}));
    EXPECT_EQ(timers.ActiveCount(), 0u);
}

TEST(TimerService, DueTimersFireEarliestFirst) {
    TimerService timers;
    std::vector<int> order;
    timers.After(0.75, [&] { order.push_back(3); });
    timers.After(0.25, [&] { order.push_back(1); });
    timers.After(0.5, [&] { order.push_back(2); });
    timers.Tick(1, 1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(TimerService, AThrowingActionLeavesTheOtherTimersIntact) {
    TimerService timers;
    int later = 0;
    timers.After(0.25, [] { throw std::runtime_error("boom"); });
    timers.After(0.5, [&] { ++later; });
    EXPECT_THROW(timers.Tick(1, 1), std::runtime_error);
    EXPECT_EQ(timers.ActiveCount(), 1u);
    // No time passes here, so the second timer fires because the interrupted tick had already
    // moved the clock past 0.5.
    timers.Tick(0, 0);
    EXPECT_EQ(later, 1);
}

TEST(TimerService, ZeroIntervalFiresOncePerTickAndCancelAllStopsEverything) {
    TimerService timers;
    int fired = 0;
    timers.Every(0, [&] { ++fired; });
    timers.Tick(0.1, 0.1);
    timers.Tick(0.1, 0.1);
    EXPECT_EQ(fired, 2);
    timers.CancelAll();
    timers.Tick(1, 1);
    EXPECT_EQ(fired, 2);
}

}  // namespace
}  // namespace engine
