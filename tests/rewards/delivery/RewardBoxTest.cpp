/*
 * Takes the reward box of a started and loaded game through its two journeys. In the first, prizes
 * are put in and the box returns to hanging; in the second, it moves over the machine, gives the
 * prizes out and goes back out of sight. A return needs game time to settle, so the tests run the
 * game on before checking where the box ended.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/framework/resources/SpawnPoolManager.h"
#include "engine/core/Core.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "rewards/delivery/RewardBoxManager.h"
#include "tests/support/GameHarness.h"

namespace {

using State = RewardBoxManager::RewardBoxState;

class RewardBox : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        game.RunUntilLoaded();
        box = RewardBoxManager::Instance();
        ASSERT_NE(box, nullptr);
        prize = engine::GameObject::CreateTemplate("PrizeDisplay_2055");
    }
    GameHarness game;
    RewardBoxManager* box = nullptr;
    // The box gets only a raw pointer to this template, so the fixture keeps it alive for the
    // whole test.
    std::unique_ptr<engine::GameObject> prize;
};

TEST_F(RewardBox, ABoughtPrizeWaitsInTheBoxAndLeavesItAtThePrizeLineDrop) {
    EXPECT_EQ(box->State(), State::None);
    EXPECT_FALSE(box->HasPendingPrize());
    // The prize offer dialog: to the middle, the prize flies in, back to hanging.
    box->PrepareToCollect();
    EXPECT_EQ(box->State(), State::CollectReward);
    box->AddPrizeToDisplay("2055", prize.get(), {0, -200, 0}, 0, false);
    box->AddPrizeToDisplay("2055", prize.get(), {0, -200, 0}, 1, true);
    box->AddPrizeToDisplay("2055", prize.get(), {0, -200, 0}, 9, true);  // no such slot
    EXPECT_EQ(box->DisplayedCount("2055"), 2);
    game.RunSeconds(1.0);
    box->BackToHanging();
    game.RunSeconds(1.0);
    EXPECT_EQ(box->State(), State::Hang);
    EXPECT_EQ(box->rewardBox->State(), "Close Spawn");

    // The prize line's drop: over the machine, each prize out to its marker, back out of sight.
    ASSERT_TRUE(box->HasPendingPrize());
    box->PrepareToSpawn();
    EXPECT_EQ(box->State(), State::SpawnReward);
    box->PrepareToSpawn();  // already there: nothing
    EXPECT_EQ(box->State(), State::SpawnReward);
    const engine::Vector3 marker = MachineManager::CurrentMachine()->transform()->position();
    EXPECT_TRUE(box->RemovePrize("2055", marker));
    EXPECT_TRUE(box->RemovePrize("2055", marker));
    // Slots 0 and 1 took a prize each, so a third removal finds nothing and returns false.
    EXPECT_FALSE(box->RemovePrize("2055", marker));
    EXPECT_FALSE(box->HasPendingPrize());
    box->BackToDefault();
    game.RunSeconds(1.0);
    EXPECT_EQ(box->State(), State::None);
}

TEST_F(RewardBox, AMoveWithinHalfASecondOfAReturnIsNotUndoneByIt) {
    box->PrepareToCollect();
    box->BackToHanging();
    // 0.2 s lies inside the half second of the return, and the next 1.0 s runs well past it. A
    // return still pending would have replaced SpawnReward by then.
    game.RunSeconds(0.2);
    box->PrepareToSpawn();
    game.RunSeconds(1.0);
    EXPECT_EQ(box->State(), State::SpawnReward);
    EXPECT_EQ(box->rewardBox->State(), "Open Spawn");
}

}  // namespace
