// A coin's road on the running machine: what happens when a coin leaves the field over the front
// edge or into a gutter (headless game, real Bullet).
#include <gtest/gtest.h>

#include "content/machine/TolvaneGeometry.h"
#include "daily/piggy/PiggyBankManager.h"
#include "data/progression/Progression.h"
#include "data/save/PlayerCoreData.h"
#include "data/save/PlayerSave.h"
#include "data/save/SavedDataManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "machine/coins/CoinLandingTrigger.h"
#include "machine/coins/CoinManager.h"
#include "machine/special/FTUESpawnManager.h"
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

TEST_F(CoinFlowTest, AGutteredCoinReachesItsHandlersBeforeItsObjectCanReturnToPlay) {
    Machine* machine = game.machine();
    engine::GameObject* silver_template = machine->GetCoinTemplateByID("1010");
    ASSERT_NE(silver_template, nullptr);
    const engine::Vector3 basic_at{0.0f, 0.05f, -1.0f};
    Coin* basic = SpawnGold(basic_at, {});
    // The special-coin guarantee's next spawn turns the basic coin into a silver coin: the conversion
    // takes a silver coin's object from the pool, the one just guttered if it is already there.
    FTUESpawnManager* ftue = FTUESpawnManager::Instance();
    ASSERT_NE(ftue, nullptr);
    ftue->m_coin_list.resize(static_cast<size_t>(ftue->CurrentCoinIndex()) + 1);
    ftue->m_coin_list.back().m_coin = silver_template;
    ftue->m_coin_list.back().m_spawn_point = basic_at;
    SavedDataManager::playerSave()->record().set_specialdropcounter(0);  // a coin step of the cycle
    const engine::Vector3 silver_at{0.4f, 0.05f, -1.6f};
    Coin* silver = Coin::spawn(silver_template, silver_at, engine::Quaternion::identity(),
                               CoinSpawnType::Normal, false, false);
    ASSERT_NE(silver, nullptr);
    ASSERT_EQ(game.storage()->count_special_coins(), 1);

    struct Seen {
        Coin* coin;
        CoinSpawnType spawn_type;
        engine::Vector3 position;
        bool active;
    };
    std::vector<Seen> seen;
    auto key = CoinManager::on_coin_guttered_event.Add([&](Coin* coin) {
        seen.push_back(
            {coin, coin->SpawnType(), coin->transform()->position(), coin->gameObject()->activeSelf()});
    });
    CoinManager::Instance()->gutter_item(silver);
    CoinManager::on_coin_guttered_event.Remove(key);

    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].coin, silver);
    EXPECT_TRUE(seen[0].active);
    EXPECT_EQ(seen[0].spawn_type, CoinSpawnType::Normal) << "the handler was given the converted coin";
    EXPECT_NEAR(seen[0].position.x, silver_at.x, 1e-3f);
    EXPECT_NEAR(seen[0].position.z, silver_at.z, 1e-3f);
    // Then the guarantee ran: the basic coin is now the field's one silver coin.
    EXPECT_FALSE(game.storage()->IsListed(basic));
    EXPECT_EQ(game.storage()->count_special_coins(), 1);
    EXPECT_EQ(game.storage()->NumCoinsOnBoard(), 1);
}

/// A coin that leaves the cabinet anywhere is caught below it and lost like a guttered coin: off the
/// field, back in its pool, never falling on.
TEST_F(CoinFlowTest, ACoinThatLeavesTheCabinetIsCaughtBelowItAndLost) {
    const struct {
        const char* where;
        engine::Vector3 at, velocity;
    } cases[] = {
        {"beside the left panel", {-1.8f, 1.0f, -1.0f}, {-1.0f, 0.0f, 0.0f}},
        {"beside the right panel", {1.8f, 1.0f, 0.5f}, {1.0f, 0.0f, 0.0f}},
        {"in front of the chute", {0.0f, 0.3f, -3.6f}, {0.0f, 0.0f, -1.0f}},
        {"behind the back wall", {0.3f, 2.0f, 2.7f}, {0.0f, 0.0f, 1.0f}},
        {"thrown high over a panel", {0.0f, 1.0f, -1.0f}, {3.0f, 6.0f, 0.0f}},
    };
    CoinEvents events;
    int lost = 0;
    for (const auto& c : cases) {
        Coin* coin = SpawnGold(c.at, c.velocity);
        ASSERT_EQ(game.storage()->NumCoinsOnBoard(), 1) << c.where;
        game.RunSeconds(3.0);
        EXPECT_EQ(events.guttered, ++lost) << c.where;
        EXPECT_EQ(events.collected, 0) << c.where;
        EXPECT_FALSE(game.storage()->IsListed(coin)) << c.where;
        EXPECT_EQ(game.storage()->NumCoinsOnBoard(), 0) << c.where;
        EXPECT_FALSE(coin->gameObject()->activeSelf()) << c.where << ": back in its pool";
        EXPECT_GT(coin->transform()->position().y, tolvane::kOutOfCabinetBottomY) << c.where;
    }
}

/// A coin that goes over the front edge pays wherever below it falls or comes to rest: flung forward
/// past the chute onto the catch floor in front of it, or lying on the floor under the chute.
TEST_F(CoinFlowTest, ACoinOverTheFrontEdgePaysWhereverItComesToRestBelowIt) {
    const struct {
        const char* where;
        engine::Vector3 at, velocity;
    } cases[] = {
        {"flung forward over the edge", {0.0f, 0.05f, tolvane::kFrontEdgeZ + 0.05f}, {0.0f, 0.0f, -1.6f}},
        {"on the floor in front of the chute", {0.5f, tolvane::kCatchFloorY + 0.1f, -3.2f}, {}},
        {"on the floor under the chute", {-0.6f, tolvane::kCatchFloorY + 0.1f, -2.6f}, {}},
    };
    CoinEvents events;
    int paid = 0;
    for (const auto& c : cases) {
        Coin* coin = SpawnGold(c.at, c.velocity);
        game.RunSeconds(2.0);
        EXPECT_EQ(events.collected, ++paid) << c.where;
        EXPECT_EQ(events.guttered, 0) << c.where;
        EXPECT_FALSE(game.storage()->IsListed(coin)) << c.where;
        EXPECT_EQ(game.storage()->NumCoinsOnBoard(), 0) << c.where;
    }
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
