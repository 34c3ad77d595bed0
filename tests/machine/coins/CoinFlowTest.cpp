// A coin's road on the running machine: what happens when a coin leaves the field over the front
// edge or into a gutter (headless game, real Bullet).
#include <gtest/gtest.h>

#include "content/machine/TolvaneGeometry.h"
#include "daily/piggy/PiggyBankManager.h"
#include "data/progression/Progression.h"
#include "data/save/PlayerCoreData.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "machine/coins/CoinLandingTrigger.h"
#include "machine/coins/CoinManager.h"
#include "tests/support/MachineGame.h"

namespace {

struct CoinEvents {
    int collected = 0;
    int guttered = 0;
    int coins_gained = 0;
    CoinEvents() {
        CoinManager::on_coin_collected_event.Add([this](Coin*, int gained, bool) {
            ++collected;
            coins_gained += gained;
        });
        CoinManager::on_coin_guttered_event.Add([this](Coin*) { ++guttered; });
    }
};

class CoinFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        game.ClearField();
        // Hold the plow so only the test moves coins.
        game.machine()->pause(true, false);
        game.RunFrames(2);
    }

    Coin* SpawnGold(const engine::Vector3& at, const engine::Vector3& velocity) {
        Coin* coin = Coin::spawn(game.machine()->get_default_coin_template(), at,
                                 engine::Quaternion::identity(), CoinSpawnType::Normal, false, false);
        coin->Body()->set_velocity(velocity);
        return coin;
    }

    MachineGame game;
};

TEST_F(CoinFlowTest, ACoinPushedOverTheFrontEdgeIsCollectedOnceAndGoesBackToThePool) {
    CoinEvents events;
    const int wallet = MachineGame::Wallet();
    Coin* coin = SpawnGold({0.0f, tolvane::kCoinThickness * 0.5f + 0.01f, tolvane::kFrontEdgeZ + 0.1f},
                           {0.0f, 0.0f, -1.5f});
    ASSERT_EQ(game.storage()->NumCoinsOnBoard(), 1);
    game.RunSeconds(2.0);

    EXPECT_EQ(events.collected, 1);
    EXPECT_EQ(events.guttered, 0);
    EXPECT_FALSE(game.storage()->IsListed(coin));
    EXPECT_EQ(game.storage()->NumCoinsOnBoard(), 0);
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    EXPECT_EQ(Coin::PooledCount("Gold"), 1);
    // What the collection paid is what the wallet gained, once.
    EXPECT_EQ(MachineGame::Wallet() - wallet, events.coins_gained);
    game.RunSeconds(1.0);
    EXPECT_EQ(events.collected, 1);
}

TEST_F(CoinFlowTest, AGutteredGoldCoinFillsThePiggyBankAndPaysNothing) {
    CoinEvents events;
    ASSERT_FALSE(PiggyBankManager::IsFull());
    const int saved = PiggyBankManager::CurrentSavedAmount();
    const int wallet = MachineGame::Wallet();
    Coin* coin = SpawnGold({tolvane::kBoardHalfWidth - 0.05f, 0.05f, -1.6f}, {2.0f, 0.0f, 0.0f});
    const int value = coin->ItemData()->RewardCoinCount(*Progression::Instance(), engine::Random::Default());
    game.RunSeconds(2.0);

    EXPECT_EQ(events.guttered, 1);
    EXPECT_EQ(events.collected, 0);
    EXPECT_EQ(MachineGame::Wallet(), wallet);
    EXPECT_EQ(PiggyBankManager::CurrentSavedAmount(), saved + value);
    EXPECT_EQ(game.storage()->NumCoinsOnBoard(), 0);
    EXPECT_EQ(Coin::PooledCount("Gold"), 1);
}

TEST_F(CoinFlowTest, AGutteredSpecialCoinDoesNotFillThePiggyBank) {
    CoinEvents events;
    const int saved = PiggyBankManager::CurrentSavedAmount();
    Coin* silver = Coin::spawn(game.machine()->GetCoinTemplateByID("1010"),
                               {-tolvane::kBoardHalfWidth + 0.05f, 0.05f, -1.6f},
                               engine::Quaternion::identity(), CoinSpawnType::Normal, false, false);
    ASSERT_NE(silver, nullptr);
    silver->Body()->set_velocity({-2.0f, 0.0f, 0.0f});
    game.RunSeconds(2.0);
    EXPECT_EQ(events.guttered, 1);
    EXPECT_EQ(PiggyBankManager::CurrentSavedAmount(), saved);
    EXPECT_EQ(Coin::PooledCount("Silver"), 1);
}

TEST_F(CoinFlowTest, TheFirstLandingOnTheBoardIsSeenOnce) {
    int landings = 0;
    CoinLandingTrigger::on_coin_landed_event.Add([&](Coin*) { ++landings; });
    // No silver conversion in this test.
    Coin* coin = SpawnGold({0.3f, 0.3f, -1.0f}, {});
    EXPECT_FALSE(coin->HasLanded());
    game.RunSeconds(1.5);
    EXPECT_EQ(landings, 1);
    EXPECT_TRUE(coin->HasLanded() || !coin->gameObject()->activeSelf());
}

}  // namespace
