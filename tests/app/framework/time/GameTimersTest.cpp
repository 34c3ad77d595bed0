/*
 * Checks timers that run as engine frames pass, in game time by default or in real time on
 * request. Starting one returns an id that can be cancelled, tied to an owner, or held by a
 * ScopedTimer.
 */
#include <gtest/gtest.h>

#include "app/framework/time/GameTimers.h"
#include "engine/core/Core.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

class GameTimersTest : public ::testing::Test {
protected:
    Engine engine;
    void Frames(int count, double seconds = 0.1) { engine.RunFrames(count, seconds); }
};

TEST_F(GameTimersTest, OneShotAndRepeatingRunInGameTimeUntilCancelled) {
    int once = 0, every = 0;
    GameTimers::After(0.5, [&] { ++once; });
    // The first run comes after a full period, not at once: one run by 0.4 s, a second by 0.6 s.
    const GameTimers::Id repeat = GameTimers::Every(0.3, [&] { ++every; });
    Frames(4);  // 0.4 s
    EXPECT_EQ(once, 0);
    EXPECT_EQ(every, 1);
    Frames(2);  // 0.6 s
    EXPECT_EQ(once, 1);
    EXPECT_EQ(every, 2);
    EXPECT_TRUE(GameTimers::Cancel(repeat));
    // A timer that is already cancelled is reported as not found.
    EXPECT_FALSE(GameTimers::Cancel(repeat));
    Frames(10);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(every, 2);
}

TEST_F(GameTimersTest, GameTimersStandStillAtTimeScaleZeroRealTimersRun) {
    int game = 0, real = 0;
    GameTimers::After(0.25, [&] { ++game; });
    GameTimers::After(
        0.25, [&] { ++real; }, TimerClock::Real);
    Time::set_timeScale(0.0f);
    // 0.5 s of real time is enough for the real timer, while the game timer has not moved.
    Frames(5);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    Time::set_timeScale(1.0f);
    Frames(5);
    EXPECT_EQ(game, 1);
}

TEST_F(GameTimersTest, AnOwnedTimerSkipsItsActionOnceTheOwnerIsDestroyed) {
    GameObject* kept = engine.scene().CreateGameObject("kept");
    GameObject* gone = engine.scene().CreateGameObject("gone");
    int kept_runs = 0, gone_runs = 0;
    GameTimers::After(kept, 0.2, [&] { ++kept_runs; });
    GameTimers::After(gone, 0.2, [&] { ++gone_runs; });
    // Destroyed before the 0.2 s are over, so the action is still pending when its owner goes.
    Object::Destroy(gone);
    Frames(5);
    EXPECT_EQ(kept_runs, 1);
    EXPECT_EQ(gone_runs, 0);
}

TEST_F(GameTimersTest, ScopedTimerCancelsOnResetAndDestruction) {
    int first = 0, second = 0;
    {
        ScopedTimer timer;
        timer.Reset(GameTimers::After(0.2, [&] { ++first; }));
        // Holding a new timer cancels the one held before, so first stays 0.
        timer.Reset(GameTimers::After(0.2, [&] { ++second; }));
        EXPECT_TRUE(timer.IsActive());
        Frames(3);
        EXPECT_EQ(first, 0);
        EXPECT_EQ(second, 1);
        // Still pending when the scope ends, so the destructor has to cancel it and second stays
        // 1.
        timer.Reset(GameTimers::After(0.2, [&] { ++second; }));
    }
    Frames(3);
    EXPECT_EQ(second, 1);
}

// Uses no fixture, so no Engine exists. Starting then returns None instead of failing.
TEST(GameTimersNoEngine, NothingStartsWithoutAnEngine) {
    EXPECT_EQ(GameTimers::After(1.0, [] {}), GameTimers::None);
    EXPECT_FALSE(GameTimers::Cancel(5));
    EXPECT_FALSE(GameTimers::IsActive(GameTimers::None));
}

}  // namespace
