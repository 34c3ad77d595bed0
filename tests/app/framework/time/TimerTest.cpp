/*
 * Checks a timer that adds up clock time and fires once or repeatedly, along with saved counters,
 * the time manager and the text of a countdown. Most timer tests use a clock with a fixed step, so
 * each update adds a known amount; one uses engine frames instead. Tests that save first put a
 * fresh save record in place. Clocks and listeners set on static objects are taken off again
 * before the locals behind them go.
 */
#include <gtest/gtest.h>

#include "tests/support/FreshSaveRecord.h"

#include <unistd.h>

#include <climits>
#include <filesystem>

#include "app/framework/resources/Utility.h"
#include "app/framework/time/IClock.h"
#include "app/framework/time/TimeManager.h"
#include "app/framework/time/TimeWidget.h"
#include "app/framework/time/Timer.h"
#include "data/save/PlayerSave.h"
#include "engine/core/Core.h"
#include "engine/platform/WallClock.h"

using namespace engine;

namespace {

// Returns the same step for each update until a test changes it, so the counter can be worked out
// by hand.
class StepClock : public IClock {
public:
    float step = 1.0f;
    float DeltaTime() const override { return step; }
};

TEST(TimerTest, OneShotFiresOnceWhenCounterPassesDuration) {
    StepClock clock;
    Timer timer(&clock);
    int fired = 0;
    timer.init_one_shot_timer(2.0f, [&] { ++fired; });
    EXPECT_EQ(timer.TimerType(), Timer::Type::OneShot);
    timer.update();
    timer.update();
    EXPECT_EQ(fired, 0);  // 2.0 is not less than 2.0
    EXPECT_FALSE(timer.is_expired());
    timer.update();
    EXPECT_EQ(fired, 1);
    timer.update();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(timer.TimeCounter(), 4.0f);  // keeps counting
    timer.reset(0.0f);                     // keeps the duration and arms again
    timer.update();
    timer.update();
    timer.update();
    // Three updates bring the counter to 3.0, past the kept duration of 2.0, so the timer fires a
    // second time.
    EXPECT_EQ(fired, 2);
    // A positive argument replaces the duration, whereas zero keeps it.
    timer.reset(3.0f);
    EXPECT_EQ(timer.get_remaining_time(), 3.0f);
}

TEST(TimerTest, OneShotOfZeroOrNegativeDurationFiresOnFirstTimeAdded) {
    StepClock clock;
    clock.step = 0.0f;
    for (float duration : {0.0f, -5.0f}) {
        Timer timer(&clock);
        int fired = 0;
        timer.init_one_shot_timer(duration, [&] { ++fired; });
        timer.update();
        // The counter is at 0 and must pass the duration, so a duration of 0 does not fire yet.
        // The same result for -5 shows that a negative duration counts as zero, as 0 would already
        // be past -5.
        EXPECT_EQ(fired, 0);
        clock.step = 0.01f;
        timer.update();
        EXPECT_EQ(fired, 1);
        // Back to a standing clock for the next duration in the loop.
        clock.step = 0.0f;
    }
}

TEST(TimerTest, RepeatingDropsTheExcessAndFiresAtMostOncePerUpdate) {
    StepClock clock;
    clock.step = 0.4f;
    Timer timer(&clock);
    int fired = 0;
    timer.init_repeating_timer(1.0f, [&] { ++fired; });
    timer.update();
    timer.update();
    EXPECT_EQ(fired, 0);
    timer.update();  // 1.2
    EXPECT_EQ(fired, 1);
    // The 0.2 s beyond the period is dropped, not carried into the next one.
    EXPECT_EQ(timer.TimeCounter(), 0.0f);
    // Five periods in a single step still give one call, and nothing is left over to make up for
    // the rest.
    clock.step = 5.0f;
    timer.update();
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(timer.TimeCounter(), 0.0f);
}

TEST(TimerTest, FrameDrivenRepeatingTimerCountsScaledTime) {
    Engine engine;
    Timer timer;  // the game's one-second tick: no clock, no save key
    int ticks = 0;
    timer.init_repeating_timer(1.0f, [&] { ++ticks; });
    Time::set_timeScale(0.5f);
    for (int i = 0; i < 25; ++i) {
        // The frame comes first, because it sets the scaled delta that update then adds.
        engine.Frame(0.1);
        timer.update();
    }
    EXPECT_EQ(ticks, 1);  // 1.25 s of scaled time
}

TEST(TimerTest, SaveAndLoadWithLegacyKey) {
    FreshSaveRecord save;
    ASSERT_NE(SavedDataManager::playerSave(), nullptr);
    auto& record = save.store();
    StepClock clock;
    clock.step = 2.5f;
    Timer saved(&clock, "BadgeTimer");
    saved.update();
    saved.save();
    EXPECT_EQ(record.get_float("BadgeTimer", 0.0f), 2.5f);

    Timer loaded(&clock, "BadgeTimer");
    // The timer's own key has a value, so the legacy key is not needed.
    loaded.load("badge_timer_old");
    EXPECT_EQ(loaded.TimeCounter(), 2.5f);

    // The old value is a whole number, which load turns into 7.0. It is used because PromoTimer
    // has nothing saved under its own key.
    record.set_int("badge_timer_old", 7);
    Timer legacy(&clock, "PromoTimer");
    legacy.load("badge_timer_old");
    EXPECT_EQ(legacy.TimeCounter(), 7.0f);

    Timer neither(&clock, "ToastTimer");
    neither.add_to_time_counter(1.5f);
    // Neither key exists, so load leaves the counter as it was and does not set it to zero.
    neither.load("toast_timer_old");
    EXPECT_EQ(neither.TimeCounter(), 1.5f);

    Timer keyless(&clock);
    keyless.update();
    // A timer without a key saves nothing, not even an entry under the empty name.
    keyless.save();
    EXPECT_FALSE(record.has_key("", SaveKeyType::Other));
}

TEST(SaveCounterTest, IncrementPrefCountsInTheSaveRecord) {
    FreshSaveRecord save;
    // Returns the new total, with a missing entry counting as 0.
    EXPECT_EQ(Utility::increment_pref("PrizesSold", 1), 1);
    EXPECT_EQ(Utility::increment_pref("PrizesSold", 2), 3);
    EXPECT_EQ(save.store().get_int("PrizesSold", 0), 3);
    // A count at the limit stays there instead of overflowing.
    save.store().set_int("PrizesSold", INT_MAX);
    EXPECT_EQ(Utility::increment_pref("PrizesSold", 1), INT_MAX);
    EXPECT_EQ(save.store().get_int("PrizesSold", 0), INT_MAX);
}

TEST(TimerTest, SubscribedListenersAndForcedExpiration) {
    Timer timer;
    int a = 0, b = 0;
    timer.init_one_shot_timer(10.0f, [&] { ++a; });
    auto key = timer.subscribe_expiration_listener([&] { ++b; });
    // Runs the timer's own action and the subscribed listener without waiting for the 10 s.
    timer.force_expiration_of_one_shot_timer(0.0f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    timer.unsubscribe_expiration_listener(key);
    // Arms the timer again; otherwise b could stay at 1 merely because a one-shot fires once.
    timer.reset(0.0f);
    timer.force_expiration_of_one_shot_timer(0.0f);
    EXPECT_EQ(b, 1);
}

TEST(TimeManagerTest, InitialisationTakesDeviceNowAndAnnouncesIt) {
    Engine engine;
    ManualWallClock wall(DateTime(2024, 3, 1, 12, 0, 0, DateTimeKind::Utc).Ticks());
    // The clock is shared by the whole process and held by pointer, so it must be unset before
    // wall goes out of scope.
    DateTime::SetClock(&wall);
    int announced = 0;
    auto key = TimeManager::OnGetNetworkTimeSuccessfully.Add([&] { ++announced; });
    auto* time = engine.scene().CreateGameObject("TimeManager")->AddComponent<TimeManager>();
    // Adding the component does not fetch the time. That happens in Initialize.
    EXPECT_FALSE(time->IsGetNetworkTimeSuccessfully());
    time->Initialize();
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(time->IsGetNetworkTimeSuccessfully());
    EXPECT_EQ(time->DateTime(), DateTime::Now());
    // Clearing the flag lets the test see that GetTimeSync sets it again and announces a second
    // time.
    time->set_IsGetNetworkTimeSuccessfully(false);
    time->GetTimeSync();
    EXPECT_EQ(announced, 2);
    EXPECT_TRUE(time->IsGetNetworkTimeSuccessfully());
    TimeManager::OnGetNetworkTimeSuccessfully.Remove(key);
    DateTime::SetClock(nullptr);
}

TEST(TimeWidgetTest, FormatsWholeSecondsLeft) {
    // Fractions are cut off, not rounded, so 59.9 does not become 01:00. Negative time shows as
    // zero.
    EXPECT_EQ(TimeWidget::FormatRemaining(59.9f), "00:59");
    EXPECT_EQ(TimeWidget::FormatRemaining(-3.0f), "00:00");
    EXPECT_EQ(TimeWidget::FormatRemaining(125.0f), "02:05");
    EXPECT_EQ(TimeWidget::FormatRemaining(3725.0f), "62:05");  // minutes are not wrapped at the hour
}

}  // namespace
