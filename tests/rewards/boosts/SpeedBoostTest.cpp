/*
 * Checks the speed boost in the running game, together with the text format that maps machine ids
 * to numbers. A trigger, or a collected speed coin, starts a timed run that doubles the plow's
 * speed and shortens the drop limiter's cooldown; both factors go back to 1 when it ends. Time
 * left and pending triggers are kept per machine id and survive a restart. Durations are measured
 * in game time, so the tests step frames until the engine's clock has moved far enough.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/gui/GUIManager.h"
#include "daily/regen/WelcomeBackDialog.h"
#include "machine/coins/Coin.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "machine/drop/CoinDropLimiter.h"
#include "machine/plow/Plow.h"
#include "rewards/boosts/BoostManager.h"
#include "rewards/boosts/InstantBoostSpeedQuarro.h"
#include "rewards/boosts/MachineIdMap.h"
#include "tests/support/GameHarness.h"

namespace {

TEST(MachineIdMaps, SavedTextReadsBackAndBadPiecesAreSkipped) {
    struct Case {
        const char* text;
        std::map<std::string, int> ints;
    };
    // Entries are split at the bar and need exactly one colon. In the last row nocolon, a:b:c and
    // the empty piece are dropped, while Merrisk:x has a valid shape and is kept with the value 0.
    const Case cases[] = {
        {"", {}},
        {"Tolvane:3", {{"Tolvane", 3}}},
        {"Tolvane:3|Merrisk:1", {{"Merrisk", 1}, {"Tolvane", 3}}},
        {"Tolvane:3|nocolon|a:b:c||Merrisk:x", {{"Merrisk", 0}, {"Tolvane", 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MachineIdMap::ParseInts(c.text), c.ints);
    }
    // The map is sorted by key, so the output order is fixed: Tolvane:3|Merrisk:1 reads in and is
    // written back with Merrisk first.
    EXPECT_EQ(MachineIdMap::FormatInts({{"Merrisk", 1}, {"Tolvane", 3}}), "Merrisk:1|Tolvane:3");
    EXPECT_EQ(MachineIdMap::FormatInts({}), "");
    // Seconds are written with a point whatever the locale, and read back the same.
    const std::map<std::string, float> seconds{{"Tolvane", 7.25f}};
    EXPECT_EQ(MachineIdMap::FormatFloats(seconds), "Tolvane:7.25");
    EXPECT_EQ(MachineIdMap::ParseFloats("Tolvane:7.25"), seconds);
}

class SpeedBoost : public ::testing::Test {
protected:
    void SetUp() override { Boot(); }
    // Brings the game to its main page. A welcome-back dialog left open would cover the play
    // field, so it is closed and given a second to go away before the pointers are taken.
    void Boot() {
        game.Start();
        game.RunUntilLoaded();
        if (WelcomeBackDialog* dialog = GUIManager::WelcomeBackDialog(); dialog && dialog->enabled()) {
            dialog->HideGUIPopup(nullptr);
            game.RunSeconds(1.0);
        }
        machine = MachineManager::CurrentMachine();
        ASSERT_NE(machine, nullptr);
        boost = dynamic_cast<InstantBoostSpeedQuarro*>(
            BoostManager::get_instant_boost(BoostType::InstantBoostSpeedQuarro));
        ASSERT_NE(boost, nullptr);
    }
    // Reads through the current machine and boost pointers, so both must be fetched again after a
    // restart before this is called.
    float Left() const { return boost->get_time_remaining_for_machine_id(machine->identifier); }
    /// Runs until `seconds` of game time have passed.
    void GameSeconds(double seconds) {
        const double until = engine::Time::time() + seconds;
        while (engine::Time::time() < until)
            game.Frame();
    }

    GameHarness game;
    Machine* machine = nullptr;
    InstantBoostSpeedQuarro* boost = nullptr;
};

TEST_F(SpeedBoost, ACollectedSpeedCoinSpeedsThePlowForItsDuration) {
    ASSERT_FLOAT_EQ(machine->Plow()->SpeedBoostFactor(), 1.0f);
    ASSERT_NE(Coin::spawn(machine->GetCoinTemplateByID("1012"), {0.0f, 0.05f, -2.6f},
                          engine::Quaternion::identity(), CoinSpawnType::Normal, false),
              nullptr);
    // The coin has to be collected before the boost starts, which takes some frames; the limit of
    // 240 keeps a missed coin from hanging the test.
    for (int i = 0; i < 240 && !boost->IsActive(); ++i)
        game.Frame();
    ASSERT_TRUE(boost->IsActive());
    EXPECT_FLOAT_EQ(machine->Plow()->SpeedBoostFactor(), 2.0f);
    GameSeconds(10.0);
    // About 10 s left after 10 s played puts the full run near 20 s, so the 11 s that follow, 21
    // in all, carry it past the end.
    EXPECT_NEAR(Left(), 10.0f, 1.0f);
    GameSeconds(11.0);
    EXPECT_FALSE(boost->IsActive());
    EXPECT_FLOAT_EQ(machine->Plow()->SpeedBoostFactor(), 1.0f);
}

TEST_F(SpeedBoost, APausedMachineDoesNotUseUpTheBoost) {
    boost->trigger(1.0f);
    GameSeconds(2.0);
    const float before = Left();
    // Pausing the machine stops the boost's countdown although game time goes on, so the remaining
    // time should match the value read before, within the tolerance.
    machine->set_IsPaused(true);
    GameSeconds(5.0);
    EXPECT_NEAR(Left(), before, 0.6f);
    machine->set_IsPaused(false);
    GameSeconds(2.0);
    EXPECT_NEAR(Left(), before - 2.0f, 0.6f);
}

TEST_F(SpeedBoost, ARunAndItsPendingTriggerSurviveARestart) {
    boost->trigger(1.0f);
    boost->trigger(1.0f);
    // The first trigger starts the run at once, so just the second one is waiting.
    EXPECT_EQ(boost->get_pending_boosts_for_machine_id(machine->identifier), 1);
    GameSeconds(8.0);
    const float left = Left();
    // Enough time must remain for the run to be still going after loading; otherwise the checks
    // below would see the pending trigger's run.
    ASSERT_GT(left, 5.0f);
    game.Restart();
    game.RunUntilLoaded();
    machine = MachineManager::CurrentMachine();
    boost = dynamic_cast<InstantBoostSpeedQuarro*>(
        BoostManager::get_instant_boost(BoostType::InstantBoostSpeedQuarro));
    ASSERT_TRUE(machine && boost);
    EXPECT_TRUE(boost->IsActive()) << "the run resumes on its machine";
    EXPECT_FLOAT_EQ(machine->Plow()->SpeedBoostFactor(), 2.0f);
    EXPECT_LT(Left(), left);
    // Loading uses up a little game time, so slightly less than before is expected. A run started
    // afresh would show more than was left and fail the check above.
    EXPECT_GT(Left(), left - 3.0f);
    EXPECT_EQ(boost->get_pending_boosts_for_machine_id(machine->identifier), 1);
}

TEST_F(SpeedBoost, TheRunningBoostShortensTheDropIndicatorsCooldown) {
    // The limiter is dormant in the scene; one is added here the way a machine that limits drops would.
    auto* limiter = machine->gameObject()->CreateChild("Drop limiter")->AddComponent<CoinDropLimiter>();
    ASSERT_EQ(CoinDropLimiter::Instance(), limiter);
    const float cycle = machine->Plow()->CycleTime();
    ASSERT_GT(cycle, 0.5f);
    struct Case {
        bool boosted;
        int used_after_two_thirds_of_a_cycle;
    };
    // The case without the boost comes first, because a triggered run would last into the next
    // one.
    for (const Case c : {Case{false, 1}, Case{true, 0}}) {
        SCOPED_TRACE(c.boosted ? "with the boost" : "without the boost");
        if (c.boosted) {
            boost->trigger(1.0f);
            for (int i = 0; i < 60 && !boost->IsActive(); ++i)
                game.Frame();
            ASSERT_TRUE(boost->IsActive());
            EXPECT_FLOAT_EQ(limiter->CooldownFactor(), boost->FactorDropLimiterCooldown());
            // The cooldown must shrink below 0.6 of its normal length for an indicator to be back
            // after two thirds of a cycle (0.667). At factor 1 it is still in use at that point.
            ASSERT_LT(limiter->CooldownFactor(), 0.6f);
        }
        limiter->set_NumUsedIndicators(0);
        // Despite its name, this call raises the used count, here from 0 to 1, and starts the
        // cooldown that the test measures.
        limiter->remove_indicator();
        ASSERT_EQ(limiter->NumUsedIndicators(), 1);
        GameSeconds(cycle * 2.0 / 3.0);
        EXPECT_EQ(limiter->NumUsedIndicators(), c.used_after_two_thirds_of_a_cycle);
    }
    // Longer than a whole run of about 20 s, so the boost triggered in the second case has
    // certainly ended.
    GameSeconds(21.0);
    EXPECT_FALSE(boost->IsActive());
    EXPECT_FLOAT_EQ(limiter->CooldownFactor(), 1.0f) << "the factor goes back to 1 when the boost ends";
}

}  // namespace
