/*
 * Boots the game and checks the timed boosts end to end: how long they run, which factors they
 * apply, which one the registry reports and what a restart keeps. The fixture starts the game
 * before each test and fetches boosts from the registry, cast to their concrete types. A test
 * triggers a boost, runs some frames so that the poll can react, then moves the wall clock to let
 * the boost age or end. Running time follows the wall clock and not the game's scaled time, so a
 * boost can end while the game stands still or is shut down.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "data/save/PlayerSave.h"
#include "data/save/SavedDataManager.h"
#include "engine/platform/TimeSpan.h"
#include "machine/coins/Coin.h"
#include "machine/coins/CoinManager.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "machine/special/CoinBonusSystem.h"
#include "rewards/boosts/BoostManager.h"
#include "rewards/boosts/TimedBoostBonusMode.h"
#include "rewards/boosts/TimedBoostMultiplier.h"
#include "tests/support/GameHarness.h"

namespace {

// Tolerance in seconds for a remaining time, which is mostly read some frames after the trigger
// that set it.
constexpr float kSlack = 0.5f;

class TimedBoosts : public ::testing::Test {
protected:
    void SetUp() override { Boot(); }

    // Kept apart from SetUp because the restart test calls it again after Quit. It returns void,
    // as the ASSERT macros require.
    void Boot() {
        game.Start();
        game.RunUntilLoaded();
        ASSERT_NE(BoostManager::Instance(), nullptr);
    }

    // Looks the boost up anew on each call, so after a reboot it yields the new game's object. The
    // result is null if the registry has no such boost or holds one of another class.
    TimedBoostBonusMode* BonusMode() {
        return dynamic_cast<TimedBoostBonusMode*>(
            BoostManager::get_timed_boost(BoostType::TimedBoostBonusMode));
    }
    TimedBoostMultiplier* ShakeBoost() {
        return dynamic_cast<TimedBoostMultiplier*>(
            BoostManager::get_timed_boost(BoostType::TimedBoostMultiplierShakePoints));
    }
    /// Moves the clock on, then lets the registry poll.
    void Wait(double seconds) {
        game.AdvanceWallClock(engine::TimeSpan::FromSeconds(seconds));
        game.RunFrames(20);
    }

    GameHarness game;
};

// Each row ties a boost type to its data id and icon. The lookup by type and the lookup by id must
// reach the same object, so pointers are compared, not contents. An unregistered type or id gives
// null.
TEST_F(TimedBoosts, TheRegistryHoldsEveryBoostWithItsRow) {
    const std::tuple<BoostType, const char*, const char*> cases[] = {
        {BoostType::TimedBoostMultiplierShakePoints, "2003", "shake"},
        {BoostType::TimedBoostMultiplierCraftingItemSpawnRate, "2001", "morekeys"},
        {BoostType::TimedBoostMultiplierCraftingItemRareSpawnWeight, "2004", "rarekey"},
        {BoostType::TimedBoostBonusMode, "2005", "bonustime"},
        {BoostType::TimedBoostOfflineRegen, "2002", "offline"},
        {BoostType::InstantBoostGiantCoinShower, "1001", ""},
    };
    for (const auto& [type, data_id, icon] : cases) {
        // Names the failing row by its data id, as the assertions are shared by all rows.
        SCOPED_TRACE(data_id);
        BoostBase* boost = BoostManager::get_boost(type);
        ASSERT_NE(boost, nullptr);
        EXPECT_EQ(boost->DataID(), data_id);
        EXPECT_EQ(boost->IconName, icon);
        EXPECT_EQ(BoostManager::get_boost(std::string(data_id)), boost);
        EXPECT_NE(boost->boostData, nullptr);
    }
    EXPECT_EQ(BoostManager::get_boost(BoostType::InstantBoostFrostEffect), nullptr);
    EXPECT_EQ(BoostManager::get_boost(std::string("9999")), nullptr);
    // One less than the six rows above: the giant coin shower is an instant boost and isn't
    // counted among the timed ones.
    EXPECT_EQ(BoostManager::timed_boosts().size(), 5u);
}

TEST_F(TimedBoosts, TriggersExtendARunningBoostAndRestartAnEndedOne) {
    TimedBoostBonusMode* boost = BonusMode();
    ASSERT_NE(boost, nullptr);
    const float d = boost->DefaultSecondsToAdd();
    // The first wait lasts 100 s, so the default must be longer, or the second trigger would meet
    // an ended boost and test nothing about extension.
    ASSERT_GT(d, 100.0f);
    boost->trigger(1.0f);
    game.RunFrames(20);
    EXPECT_TRUE(boost->IsActive());
    Wait(100.0);
    boost->trigger(1.0f);
    game.RunFrames(20);
    // With a default of 300 s: 200 s are left after the wait, the second trigger adds 300, and 500
    // = 2 * 300 - 100 remain.
    EXPECT_NEAR(boost->SecondsRemaining(), 2 * d - 100.0f, kSlack) << "added to the running end";

    // Longer than the 2 * d - 100 seconds left, so the boost has surely run out.
    Wait(2 * d);
    EXPECT_FALSE(boost->IsActive());
    boost->trigger(1.0f);
    game.RunFrames(20);
    EXPECT_NEAR(boost->SecondsRemaining(), d, kSlack) << "an ended boost starts again from now";

    // Ran out while the game's clock stood still: still a fresh start, not an extension of the past.
    engine::Time::set_timeScale(0.0f);
    // The last trigger left about d seconds, so the end now lies about d in the past. Adding d to
    // that old end would leave roughly 0 s instead of the full d expected below.
    game.AdvanceWallClock(engine::TimeSpan::FromSeconds(2 * d));
    game.RunFrames(5);
    boost->trigger(1.0f);
    EXPECT_NEAR(boost->SecondsRemaining(), d, kSlack);
    // The time scale is static state of the engine, not of the fixture, so it is put back before
    // the test ends.
    engine::Time::set_timeScale(1.0f);
}

TEST_F(TimedBoosts, BonusModeFactorsActOnTheMachineWhileItRuns) {
    TimedBoostBonusMode* boost = BonusMode();
    ASSERT_NE(boost, nullptr);
    std::vector<bool> changes;
    // Added before the trigger so that the list catches both the start and the end.
    boost->on_boost_active_changed_event.Add([&](bool active) { changes.push_back(active); });
    EXPECT_FLOAT_EQ(CoinBonusSystem::BonusModeSilverFactor(), 1.0f);
    EXPECT_FLOAT_EQ(CoinBonusSystem::BonusModeFactor(), 1.0f);
    boost->trigger(1.0f);
    game.RunFrames(20);
    EXPECT_FLOAT_EQ(CoinBonusSystem::BonusModeSilverFactor(), 2.0f);
    EXPECT_FLOAT_EQ(CoinBonusSystem::BonusModeFactor(), 2.0f);
    EXPECT_FLOAT_EQ(boost->ActiveFactorRarePrizeSpawnRate(), 4.0f);
    EXPECT_FLOAT_EQ(boost->ActiveFactorMaxPrizesOnField(), 2.0f);
    // One second past the default, so the end doesn't hang on rounding.
    Wait(boost->DefaultSecondsToAdd() + 1.0);
    EXPECT_FLOAT_EQ(CoinBonusSystem::BonusModeSilverFactor(), 1.0f);
    // Exactly one start and one end: polls in between must not raise the event again while the
    // state stays the same.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

// Two boosts of different length overlap. The update event carries the number of running boosts
// with the icon and time text of the one that ends first.
TEST_F(TimedBoosts, TheShortestRunningBoostIsReportedUntilTheLastEnds) {
    std::vector<std::tuple<int, std::string, std::string>> updates;
    BoostManager::OnShorestActiveBoostUpdateEvent.Add(
        [&](int count, std::string icon, std::string left) { updates.emplace_back(count, icon, left); });
    TimedBoostMultiplier* shake = ShakeBoost();
    TimedBoostBonusMode* bonus = BonusMode();
    ASSERT_TRUE(shake && bonus);
    shake->trigger(1.0f);  // 600 s
    bonus->trigger(1.0f);  // 300 s
    // The boost triggered last is the shorter one here, 300 s against 600 s. The expected
    // bonustime icon therefore comes from the remaining time; the next part shows the report
    // moving on to the longer boost.
    game.RunFrames(20);
    ASSERT_FALSE(updates.empty());
    EXPECT_EQ(std::get<0>(updates.back()), 2);
    EXPECT_EQ(std::get<1>(updates.back()), "bonustime");
    EXPECT_EQ(BoostManager::Instance()->GetShorestActiveBoost(), bonus);
    // 301 s on, the bonus mode has ended and the shake boost still has about 299 s, so the count
    // falls to 1.
    Wait(bonus->DefaultSecondsToAdd() + 1.0);
    EXPECT_EQ(std::get<0>(updates.back()), 1);
    EXPECT_EQ(std::get<1>(updates.back()), "shake");
    Wait(shake->DefaultSecondsToAdd());
    EXPECT_EQ(std::get<0>(updates.back()), 0);
    EXPECT_EQ(std::get<1>(updates.back()), "shake") << "the texts keep their last values";
    EXPECT_FALSE(BoostManager::Instance()->IsPolling());
    // Taken after polling stopped; a further second of frames must leave the number of updates
    // unchanged.
    const size_t after_end = updates.size();
    game.RunSeconds(1.0);
    EXPECT_EQ(updates.size(), after_end) << "no poll once nothing runs";
}

// Both cases run in one harness: trigger, quit, let the clock run while the game is off, boot
// again. 100 s is within the boost's 300 s default, while 1000 s outlasts it.
TEST_F(TimedBoosts, ARunningBoostSurvivesARestartAndOneThatEndedAwayStaysOff) {
    struct Case {
        double away;
        bool active;
    };
    for (const Case& c : {Case{100.0, true}, Case{1000.0, false}}) {
        SCOPED_TRACE(c.away);
        BonusMode()->trigger(2.0f);
        game.RunFrames(20);
        // Read before Quit, so the time away can be subtracted from it after the reboot.
        const float left = BonusMode()->SecondsRemaining();
        game.Quit();
        game.AdvanceWallClock(engine::TimeSpan::FromSeconds(c.away));
        Boot();
        ASSERT_NE(BonusMode(), nullptr);
        const SavedDataManager::PlayerSave* save = SavedDataManager::playerSave();
        ASSERT_NE(save, nullptr);
        // Checked in both cases: the saved multiplier outlives the boost, even one that ended
        // while the game was off.
        EXPECT_FLOAT_EQ(save->get_float("TimedBoostBonusMode.FactorMultiplier", 0.0f), 2.0f);
        EXPECT_EQ(BonusMode()->IsActive(), c.active);
        if (c.active) {
            // The wider tolerance of 2 s leaves room for the time the reboot takes.
            EXPECT_NEAR(BonusMode()->SecondsRemaining(), left - c.away, 2.0);
            EXPECT_FLOAT_EQ(BonusMode()->ActiveFactorSpecialPoints(), 4.0f)
                << "factor 2 x the saved multiplier 2";
        } else {
            // The factor is a neutral 1 although the saved multiplier is still 2, because the
            // boost no longer runs.
            EXPECT_FLOAT_EQ(BonusMode()->ActiveFactorSpecialPoints(), 1.0f);
        }
        // The first case leaves the boost running. Without this the next trigger would extend it
        // instead of starting afresh.
        BonusMode()->deactivate();
        game.RunFrames(20);
    }
}

TEST_F(TimedBoosts, ACollectedBonusTimeCoinStartsBonusMode) {
    Machine* machine = MachineManager::CurrentMachine();
    ASSERT_NE(machine, nullptr);
    // Bonus mode must be off first, or the loop below would end at once and prove nothing about
    // the coin.
    ASSERT_FALSE(BonusMode()->IsActive());
    ASSERT_NE(Coin::spawn(machine->GetCoinTemplateByID("1026"), {0.0f, 0.05f, -2.6f},
                          engine::Quaternion::identity(), CoinSpawnType::Normal, false),
              nullptr);
    // Goes frame by frame and stops as soon as the boost starts; 240 frames bound the wait if the
    // coin is never collected.
    for (int i = 0; i < 240 && !BonusMode()->IsActive(); ++i)
        game.Frame();
    EXPECT_TRUE(BonusMode()->IsActive());
}

}  // namespace
