/*
 * Checks a tree of clocks in which time is pushed in at one clock and flows down to its children,
 * scaled at each level and stopped by a pause. The tree tests cover how links change when clocks
 * are added, removed, shut down, destroyed or set up again, with parent and child pointers kept in
 * agreement. The save tests write a clock's state under keys built from its key base and read it
 * back, which needs the player data loaded first. The last test drives a timer from a child clock,
 * advancing the root before each timer update.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/framework/time/Timer.h"
#include "data/clocks/Clock.h"
#include "data/save/PlayerSave.h"
#include "data/save/SavedDataManager.h"
#include "tests/data/save/SaveTestEnvironment.h"

namespace {

// Returns its own vector, so a test can compare the whole child list with ==, order included, and
// is not affected by later changes to the tree.
std::vector<Clock*> ChildrenOf(const Clock& clock) {
    return clock.children();
}

TEST(ClockTree, ScalesMultiplyDownTheTree) {
    Clock root, child, grandchild;
    root.init("", nullptr);
    child.init("", &root);
    grandchild.init("", &child);
    root.set_TimeScale(2.0f);
    child.set_TimeScale(0.5f);
    grandchild.set_TimeScale(3.0f);

    root.advance_time(0.1f);

    EXPECT_FLOAT_EQ(root.DeltaTime(), 0.2f);
    EXPECT_FLOAT_EQ(child.DeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(grandchild.DeltaTime(), 0.3f);
    root.advance_time(0.1f);
    EXPECT_FLOAT_EQ(child.TimeInSeconds(), 0.2f);
    EXPECT_EQ(grandchild.Ticks(), 2u);
}

// A pause stops ticks as well as time, and it works downwards only: a paused root holds the child,
// while a paused child lets the root go on to its second tick.
TEST(ClockTree, APausedClockFreezesItsWholeSubtree) {
    Clock root, child;
    root.init("", nullptr);
    child.init("", &root);
    root.advance_time(1.0f);
    root.set_IsPaused(true);

    root.advance_time(1.0f);

    EXPECT_EQ(root.Ticks(), 1u);
    EXPECT_EQ(child.Ticks(), 1u);
    EXPECT_FLOAT_EQ(child.TimeInSeconds(), 1.0f);

    root.set_IsPaused(false);
    child.set_IsPaused(true);
    root.advance_time(1.0f);
    EXPECT_EQ(root.Ticks(), 2u);
    EXPECT_FLOAT_EQ(child.TimeInSeconds(), 1.0f);
}

// The clamps are stored values that advancing does not apply. Even with a maximum of 0.1 the
// second step counts in full, giving 5 + 5 = 10.
TEST(ClockTree, ClampValuesDoNotLimitTheDelta) {
    Clock clock;
    clock.init("", nullptr);
    clock.advance_time(5.0f);
    EXPECT_FLOAT_EQ(clock.DeltaTime(), 5.0f);
    clock.set_DeltaTimeMaxClamp(0.1f);
    clock.advance_time(5.0f);
    EXPECT_FLOAT_EQ(clock.TimeInSeconds(), 10.0f);
}

// A clock has one parent at a time, so adding it elsewhere must also take it off the old parent's
// list. If it stayed on both, it would be advanced twice per frame.
TEST(ClockTree, AddChildMovesAChildFromItsOldParent) {
    Clock a, b, child;
    a.init("", nullptr);
    b.init("", nullptr);
    child.init("", &a);

    b.add_child(&child);
    b.add_child(&child);  // already here: no duplicate

    EXPECT_TRUE(ChildrenOf(a).empty());
    EXPECT_EQ(ChildrenOf(b), std::vector<Clock*>{&child});
    EXPECT_EQ(child.parent(), &b);
    a.advance_time(1.0f);
    EXPECT_EQ(child.Ticks(), 0u);
}

// Advancing walks down through the children, so a clock that was its own descendant would never
// let the walk end. Refused calls leave the existing links as they were.
TEST(ClockTree, RefusesNoneItselfAndItsOwnAncestors) {
    Clock root, child;
    root.init("", nullptr);
    child.init("", &root);

    root.add_child(nullptr);
    root.add_child(&root);
    child.add_child(&root);  // would make a loop

    EXPECT_EQ(ChildrenOf(root), std::vector<Clock*>{&child});
    EXPECT_TRUE(ChildrenOf(child).empty());
    EXPECT_EQ(root.parent(), nullptr);
    root.advance_time(1.0f);  // terminates
    EXPECT_EQ(child.Ticks(), 1u);
}

// Removing through a clock that is not the parent must change nothing, or the child would lose its
// parent pointer while still standing in the real parent's list. A null child is ignored.
TEST(ClockTree, RemoveChildClearsTheParentOnlyForItsOwnChild) {
    Clock a, b, child;
    a.init("", nullptr);
    b.init("", nullptr);
    child.init("", &a);

    b.remove_child(&child);
    EXPECT_EQ(child.parent(), &a);

    a.remove_child(&child);
    EXPECT_EQ(child.parent(), nullptr);
    EXPECT_TRUE(ChildrenOf(a).empty());
    a.remove_child(nullptr);
}

// The children move up one level, keep their order among themselves and come after `other`, which
// was there before. The clock that was shut down ends with no links in either direction.
TEST(ClockTree, ShutdownHandsTheChildrenToTheParentInOrder) {
    Clock root, middle, first, second, other;
    root.init("", nullptr);
    other.init("", &root);
    middle.init("", &root);
    first.init("", &middle);
    second.init("", &middle);

    middle.shutdown();

    EXPECT_EQ(ChildrenOf(root), (std::vector<Clock*>{&other, &first, &second}));
    EXPECT_EQ(first.parent(), &root);
    EXPECT_EQ(middle.parent(), nullptr);
    EXPECT_TRUE(ChildrenOf(middle).empty());
}

// With no parent to take them, the children stay attached instead of being orphaned.
TEST(ClockTree, ShutdownWithoutAParentKeepsTheChildren) {
    Clock root, child;
    root.init("", nullptr);
    child.init("", &root);
    root.shutdown();
    EXPECT_EQ(ChildrenOf(root), std::vector<Clock*>{&child});
}

// Unlike shutdown, destruction does not pass the children up: the grandchild ends with no parent,
// not under the root. Its one tick comes from its own advance, since the root's no longer reaches
// it.
TEST(ClockTree, ADestroyedClockLeavesNoLinkToItself) {
    Clock root, grandchild;
    root.init("", nullptr);
    {
        Clock middle;
        middle.init("", &root);
        grandchild.init("", &middle);
    }
    EXPECT_TRUE(ChildrenOf(root).empty());
    EXPECT_EQ(grandchild.parent(), nullptr);
    root.advance_time(1.0f);
    grandchild.advance_time(1.0f);
    EXPECT_EQ(grandchild.Ticks(), 1u);
}

// A second init starts afresh: it leaves the old parent, lets its children go without handing them
// on, and puts the scale back to 1 before joining the new parent.
TEST(ClockTree, InitAgainDropsTheOldLinks) {
    Clock a, b, clock, child;
    a.init("", nullptr);
    b.init("", nullptr);
    clock.init("", &a);
    child.init("", &clock);
    clock.set_TimeScale(4.0f);

    clock.init("again", &b);

    EXPECT_TRUE(ChildrenOf(a).empty());
    EXPECT_EQ(ChildrenOf(b), std::vector<Clock*>{&clock});
    EXPECT_TRUE(ChildrenOf(clock).empty());
    EXPECT_EQ(child.parent(), nullptr);
    EXPECT_FLOAT_EQ(clock.TimeScale(), 1.0f);
    EXPECT_EQ(clock.save_key_base(), "again");
    EXPECT_TRUE(clock.initialized());
}

class ClockSave : public ::testing::Test {
protected:
    // `env` is a member and so is already built when this runs. The load has to come before
    // `record()` is used, because that dereferences the current player save.
    void SetUp() override { SavedDataManager::LoadPlayerData(); }
    SavedDataManager::PlayerSave& record() { return *SavedDataManager::playerSave(); }
    savetest::SaveTestEnvironment env;
};

TEST_F(ClockSave, SavesUnderItsKeyBaseAndLoadsBackAfterARestart) {
    Clock clock;
    clock.init("Boost", nullptr);
    clock.set_TimeScale(0.5f);
    // The order matters: the scale is set first so that 10 s counts as 5, and the pause comes last
    // because a paused clock would not advance at all.
    clock.advance_time(10.0f);
    clock.set_DeltaTimeMinClamp(0.25f);
    clock.set_DeltaTimeMaxClamp(2.0f);
    clock.set_IsPaused(true);
    clock.save();

    // The fallback of -1 differs from every expected value, so a key that was not written fails
    // the check instead of passing by chance.
    EXPECT_FLOAT_EQ(record().get_float("Boost_TIME", -1), 5.0f);
    EXPECT_FLOAT_EQ(record().get_float("Boost_MIN", -1), 0.25f);
    EXPECT_FLOAT_EQ(record().get_float("Boost_MAX", -1), 2.0f);
    EXPECT_FLOAT_EQ(record().get_float("Boost_SCALE", -1), 0.5f);
    EXPECT_EQ(record().get_int("Boost_PAUSED", -1), 1);
    // So far the clock has written only to the record in memory, so the record is saved before the
    // restart.
    ASSERT_TRUE(SavedDataManager::SavePlayerData());

    env.Restart();
    SavedDataManager::LoadPlayerData();
    Clock loaded;
    loaded.init("Boost", nullptr);
    // load needs the key base given by init, which must match the one used for saving.
    loaded.load();
    EXPECT_FLOAT_EQ(loaded.TimeInSeconds(), 5.0f);
    EXPECT_FLOAT_EQ(loaded.DeltaTimeMinClamp(), 0.25f);
    EXPECT_FLOAT_EQ(loaded.DeltaTimeMaxClamp(), 2.0f);
    EXPECT_FLOAT_EQ(loaded.TimeScale(), 0.5f);
    EXPECT_TRUE(loaded.IsPaused());
}

// Loading replaces the current state even where no key exists: 9 s, scale 3 and the pause give way
// to 0 s, scale 1 and running, with clamps of 0 and 1.
TEST_F(ClockSave, MissingKeysLoadTheDefaults) {
    Clock clock;
    clock.init("Fresh", nullptr);
    clock.set_TimeInSeconds(9.0f);
    clock.set_TimeScale(3.0f);
    clock.set_IsPaused(true);
    clock.load();
    EXPECT_FLOAT_EQ(clock.TimeInSeconds(), 0.0f);
    EXPECT_FLOAT_EQ(clock.DeltaTimeMinClamp(), 0.0f);
    EXPECT_FLOAT_EQ(clock.DeltaTimeMaxClamp(), 1.0f);
    EXPECT_FLOAT_EQ(clock.TimeScale(), 1.0f);
    EXPECT_FALSE(clock.IsPaused());
}

// The stored number is compared with 1 and not treated as true when nonzero, so a 2 loads as
// running.
TEST_F(ClockSave, OnlyAStoredOneMeansPaused) {
    record().set_int("P_PAUSED", 2);
    Clock clock;
    clock.init("P", nullptr);
    clock.load();
    EXPECT_FALSE(clock.IsPaused());
}

// An empty key base means the clock is not saved. Without that rule, all such clocks would share
// bare keys like "_TIME" and overwrite each other.
TEST_F(ClockSave, AClockWithoutAKeyBaseWritesNothing) {
    const auto before = record().record().SerializeAsString();
    Clock clock;
    clock.init("", nullptr);
    clock.advance_time(3.0f);
    clock.save();
    EXPECT_EQ(record().record().SerializeAsString(), before);
    EXPECT_FALSE(record().has_key("_TIME", SaveKeyType::Other));
}

TEST(ClockTimers, ATimerCountsTheTimeOfItsClock) {
    Clock root, child;
    root.init("", nullptr);
    child.init("", &root);
    child.set_TimeScale(0.5f);
    int fired = 0;
    Timer timer(&child);
    timer.init_one_shot_timer(1.0f, [&] { ++fired; });

    // Two root seconds at scale 0.5 bring the timer to exactly 1.0. It fires only once the
    // duration is exceeded, and halves are exact in floating point, so this really tests the
    // boundary.
    for (int frame = 0; frame < 2; ++frame) {
        root.advance_time(1.0f);
        timer.update();
    }
    EXPECT_EQ(fired, 0);  // 1.0 s of child time: not past the duration yet
    root.set_IsPaused(true);
    // The child is not paused itself, yet its delta must drop to 0 under a paused root. If it kept
    // the last 0.5, each update here would add it again and the timer would fire.
    for (int frame = 0; frame < 3; ++frame) {
        root.advance_time(1.0f);
        timer.update();  // a paused clock reports no time passing
    }
    EXPECT_FLOAT_EQ(child.DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(timer.TimeCounter(), 1.0f);
    root.set_IsPaused(false);
    // 0.5 s at scale 0.5 adds 0.25, which takes the counter to 1.25, past the duration, and fires
    // the timer once.
    root.advance_time(0.5f);
    timer.update();
    EXPECT_FLOAT_EQ(timer.TimeCounter(), 1.25f);
    EXPECT_EQ(fired, 1);
}

}  // namespace
