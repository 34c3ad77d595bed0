/*
 * Checks a manager that runs coroutines under a key made of owner and name, and a registry that
 * calls functions by name. The small coroutines at the top are probes whose counters show how far
 * they got. A routine takes its first step inside start_routine and one more in each frame, so an
 * endless counter reads frames plus one. A key is taken while its routine runs and becomes free
 * when that routine ends or is stopped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/framework/routines/CallbackRegistry.h"
#include "app/framework/routines/RoutineManager.h"
#include "engine/core/Core.h"

using namespace engine;

namespace {

// Never ends by itself. It counts before the first wait, so a start followed by three frames gives
// 4.
Routine CountFrames(int* ticks) {
    for (;;) {
        ++*ticks;
        co_await NextFrame{};
    }
}

// Finishes in its first step without ever waiting, which tests that a key is freed even when the
// routine is over before start_routine returns.
Routine EndsAtOnce(int* runs) {
    ++*runs;
    co_return;
}

// Needs two frames after its start to reach the mark.
Routine WaitThenMark(bool* done) {
    co_await NextFrame{};
    co_await NextFrame{};
    *done = true;
}

class RoutineManagerTest : public ::testing::Test {
protected:
    Engine engine;
    RoutineManager* manager = nullptr;
    // Only the addresses of these two serve as owners; their values play no part.
    int owner_a = 0;
    int owner_b = 0;
    void SetUp() override { manager = RoutineManager::Instance(); }
};

TEST_F(RoutineManagerTest, InstanceLivesOnNamedObjectKeptAcrossLoads) {
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->object_name(), "GlobalRoutineManager");
    EXPECT_EQ(RoutineManager::Instance(), manager);
    // Loading a scene clears ordinary objects, so getting the same instance afterwards shows that
    // the manager is kept.
    engine.scene().Load("Other", [](Scene&) {});
    EXPECT_EQ(RoutineManager::Instance(), manager);
}

TEST_F(RoutineManagerTest, SecondStartOfRunningKeyIsRefusedAndNeverRuns) {
    int first = 0, second = 0, other_owner = 0;
    EXPECT_TRUE(manager->start_routine(&owner_a, "shower", CountFrames(&first)));
    // The coroutine object is created before the manager can refuse it. For second to stay 0, a
    // Routine must not run any of its body until it is started.
    EXPECT_FALSE(manager->start_routine(&owner_a, "shower", CountFrames(&second)));
    EXPECT_TRUE(manager->start_routine(&owner_b, "shower", CountFrames(&other_owner)));
    engine.RunFrames(3, 0.02);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(first, 4);
    EXPECT_EQ(other_owner, 4);
}

TEST_F(RoutineManagerTest, StopByNameStopsAtOnceAndFreesKey) {
    int ticks = 0;
    ASSERT_TRUE(manager->start_routine(&owner_a, "quake", CountFrames(&ticks)));
    engine.RunFrames(2, 0.02);
    manager->stop_routine(&owner_a, "quake");
    const int at_stop = ticks;
    engine.RunFrames(3, 0.02);
    EXPECT_EQ(ticks, at_stop);
    int restarted = 0;
    EXPECT_TRUE(manager->start_routine(&owner_a, "quake", CountFrames(&restarted)));
    // The 1 comes from the start itself, as no frame has run since.
    EXPECT_EQ(restarted, 1);
    manager->stop_routine(&owner_b, "quake");  // another owner's key: nothing happens
    engine.RunFrames(1, 0.02);
    EXPECT_EQ(restarted, 2);
}

TEST_F(RoutineManagerTest, FinishedRoutineFreesItsKey) {
    int runs = 0;
    EXPECT_TRUE(manager->start_routine(&owner_a, "burst", EndsAtOnce(&runs)));
    engine.RunFrames(1, 0.02);
    // The same key is accepted again, and both runs are counted.
    EXPECT_TRUE(manager->start_routine(&owner_a, "burst", EndsAtOnce(&runs)));
    EXPECT_EQ(runs, 2);

    bool done = false;
    ASSERT_TRUE(manager->start_routine(&owner_a, "wait", WaitThenMark(&done)));
    engine.RunFrames(3, 0.02);
    EXPECT_TRUE(done);
    EXPECT_TRUE(manager->start_routine(&owner_a, "wait", WaitThenMark(&done)));
}

// A routine that stops and restarts its own key in its first step: the first wrapper must not remove
// the newer entry later, or a duplicate of the running key could start.
Routine RestartsOwnKey(RoutineManager* manager, const void* owner, int* newer_ticks) {
    // Stops the routine from within its own first step, so the manager has to cope with a key
    // whose coroutine is executing right now.
    manager->stop_routine(owner, "gift");
    manager->start_routine(owner, "gift", CountFrames(newer_ticks));
    co_await NextFrame{};
}

TEST_F(RoutineManagerTest, FinishingWrapperNeverRemovesNewerEntryOfSameKey) {
    int newer = 0;
    ASSERT_TRUE(manager->start_routine(&owner_a, "gift", RestartsOwnKey(manager, &owner_a, &newer)));
    engine.RunFrames(3, 0.02);
    int duplicate = 0;
    // A refusal proves that the newer entry is still registered after the older routine has ended.
    EXPECT_FALSE(manager->start_routine(&owner_a, "gift", CountFrames(&duplicate)));
    EXPECT_EQ(duplicate, 0);
    // One tick at the nested start and one in each of the three frames.
    EXPECT_EQ(newer, 4);
}

// The coin effects queue counted names and stop every queued name when the machine closes.
TEST_F(RoutineManagerTest, MachineCloseStopsEveryQueuedName) {
    Event<> machine_closed;
    std::vector<std::string> queued;
    int ticks[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        std::string name = "CoinShowerRoutine" + std::to_string(i);
        ASSERT_TRUE(manager->start_routine(&owner_a, name, CountFrames(&ticks[i])));
        queued.push_back(name);
    }
    // The listener refers to locals of this test, which works because the event is a local too and
    // is raised only here.
    machine_closed.Add([&] {
        for (const auto& name : queued)
            manager->stop_routine(&owner_a, name);
        queued.clear();
    });
    engine.RunFrames(1, 0.02);
    machine_closed.Raise();
    engine.RunFrames(3, 0.02);
    // One tick at the start and one from the frame before the event. The three frames after it add
    // nothing.
    for (int t : ticks)
        EXPECT_EQ(t, 2);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(
            manager->start_routine(&owner_a, "CoinShowerRoutine" + std::to_string(i), EndsAtOnce(&ticks[i])));
}

TEST_F(RoutineManagerTest, StopAllStopsEveryKey) {
    int a = 0, b = 0;
    manager->start_routine(&owner_a, "x", CountFrames(&a));
    manager->start_routine(&owner_b, "y", CountFrames(&b));
    // Covers keys of both owners. Each counter stays at the 1 it got when it was started.
    manager->stop_all_routines();
    engine.RunFrames(2, 0.02);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_TRUE(manager->start_routine(&owner_a, "x", EndsAtOnce(&a)));
}

TEST(CallbackRegistryTest, RegisterReplaceCallAndUnregister) {
    CallbackRegistry registry;
    int calls = 0, last_index = -1;
    // The result tells whether the name is registered, not whether anything ran.
    EXPECT_FALSE(registry.call("open", 1, nullptr));
    registry.register_callback("open", [&](int index, GameObject*) {
        // Adds 100 so that a call reaching the replaced callback would stand out in the total.
        calls += 100;
        last_index = index;
    });
    registry.register_callback("open", [&](int index, GameObject*) {
        ++calls;
        last_index = index;
    });
    registry.register_callback("close", nullptr);
    EXPECT_TRUE(registry.call("open", 7, nullptr));
    EXPECT_TRUE(registry.call("close", 0, nullptr));  // registered without a callback: true, nothing runs
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(last_index, 7);
    // Registering "open" again neither lists it twice nor moves it behind "close".
    EXPECT_EQ(registry.callbacks(), (std::vector<std::string>{"open", "close"}));
    registry.unregister_callback("open");
    EXPECT_FALSE(registry.call("open", 0, nullptr));
}

}  // namespace
