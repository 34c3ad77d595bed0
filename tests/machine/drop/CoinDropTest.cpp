// Paid coin drops on the running machine: a touch on the drop strip, the price, the coin above the
// touched point, the out-of-coins handling and the collider chance (headless game, real Bullet).
#include <gtest/gtest.h>

#include "app/tutorials/TutorialManager.h"

#include <cmath>

#include "app/framework/input/InputManager.h"
#include "app/gui/GUIManager.h"
#include "content/machine/TolvaneGeometry.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "machine/drop/AutoCoinDropper.h"
#include "machine/drop/CoinDropButton.h"
#include "machine/drop/CoinDropSystem.h"
#include "tests/support/MachineGame.h"

namespace {

// Runs paid drops on the full game with an emptied field, so the coin counts start from zero. The
// drop event collects the coins, and each test sets the wallet to the amount its case needs.
class CoinDropTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        game.ClearField();
        CoinDropSystem::coin_drop_event.Add([this](Coin* coin) { dropped.emplace_back(coin); });
        // A player who has seen the out-of-coins prompt (its first showing stops the clock).
        if (TutorialManager* tutorials = TutorialManager::Instance())
            tutorials->set_has_been_shown(TutorialManager::NotEnoughCoinTutorial(), true);
    }
    /// Taps the screen where the camera sees a world point.
    void TapWorld(const engine::Vector3& world) {
        // Only x and y of the screen point are passed on; the game has to find the touched place
        // on the strip again from the camera.
        const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(world);
        InputManager::simulate_touch({screen.x, screen.y}, TouchPhase::Began);
        // The touch is ended at once, so no finger stays down for the next tap.
        InputManager::simulate_touch({screen.x, screen.y}, TouchPhase::Ended);
    }
    CoinDropSystem* drops() { return CoinDropSystem::Instance(); }

    MachineGame game;
    // Held as handles and not as plain pointers, because a coin can be destroyed while the test
    // still lists it.
    std::vector<engine::Handle<Coin>> dropped;
};

TEST_F(CoinDropTest, ATapOnTheDropStripChargesTheDropAndSpawnsTheCoinAboveTheTouch) {
    MachineGame::SetWallet(10);
    // Read before the tap, so the expected wallet is worked out from the price in force at the
    // time of the drop.
    const int cost = Coin::CostToDrop();
    const engine::Vector3 touched{0.3f, tolvane::kDropStripY, 0.5f};
    TapWorld(touched);

    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(MachineGame::Wallet(), 10 - cost);
    Coin* coin = dropped.front().get();
    ASSERT_NE(coin, nullptr);
    const engine::Vector3 at = coin->transform()->position();
    EXPECT_NEAR(at.x, touched.x, 0.02f);
    // The coin starts above the touched point by the drop offset, while x and z stay the same. The
    // tolerances are wide because the point went through screen coordinates and back.
    EXPECT_NEAR(at.y, touched.y + CoinDropSystem::COIN_DROP_OFFSET.y, 0.03f);
    EXPECT_NEAR(at.z, touched.z, 0.02f);
    EXPECT_TRUE(game.storage()->IsListed(coin));
    EXPECT_EQ(coin->SpawnType(), CoinSpawnType::Normal);
    EXPECT_FALSE(coin->HasLanded());
    // It falls onto the field and stays there.
    game.RunSeconds(1.5);
    // The limit is just above the plow's top, so a coin resting on the plow passes, as does one on
    // the field below it.
    EXPECT_LT(coin->transform()->position().y, tolvane::kPlowTopY + 0.1f);
    EXPECT_EQ(game.storage()->NumCoinsOnBoard(), 1);
}

TEST_F(CoinDropTest, ATouchBeyondTheMarkersDropsAtTheNearestMarker) {
    MachineGame::SetWallet(10);
    CoinDropButton* zone = game.machine()->coinDropButtons.front().get();
    ASSERT_NE(zone, nullptr);
    // The first two cases touch 0.05 beyond the back and front ends of the strip and are pulled in
    // to the marker on that side. The third lies between the markers and keeps its own z.
    struct Case {
        float touched_z, expected_z;
    } cases[] = {{tolvane::kDropStripBackZ - 0.05f, tolvane::kDropZoneBackMarkerZ},
                 {tolvane::kDropStripFrontZ + 0.05f, tolvane::kDropZoneFrontMarkerZ},
                 {0.5f, 0.5f}};
    for (const Case& c : cases) {
        // Emptied for each case, so the first entry is the coin of this touch.
        dropped.clear();
        // Calls the zone directly with a world point. No camera is involved, so the position can
        // be checked to 0.0001.
        zone->button_down({-0.2f, tolvane::kDropStripY, c.touched_z});
        ASSERT_EQ(dropped.size(), 1u);
        const engine::Vector3 at = dropped.front().get()->transform()->position();
        EXPECT_NEAR(at.z, c.expected_z, 1e-4f) << c.touched_z;
        EXPECT_NEAR(at.x, -0.2f, 1e-4f);
    }
}

TEST_F(CoinDropTest, WithoutTheDropPriceNothingIsChargedOrDroppedAndTheDialogShowsAtMostOnceASecond) {
    int out_of_coins = 0;
    CoinDropSystem::on_out_of_coins_event.Add([&] { ++out_of_coins; });
    // One coin short of the price, the nearest case that must still be refused.
    MachineGame::SetWallet(Coin::CostToDrop() - 1);
    const int wallet = MachineGame::Wallet();
    // Two refused drops with no time between them: the event is raised for both, but the dialog
    // opens for the first one only.
    drops()->drop_coin({0.0f, tolvane::kDropStripY, 0.5f});
    drops()->drop_coin({0.0f, tolvane::kDropStripY, 0.5f});
    EXPECT_TRUE(dropped.empty());
    EXPECT_EQ(MachineGame::Wallet(), wallet);
    EXPECT_EQ(out_of_coins, 2);
    EXPECT_EQ(drops()->OutOfCoinsDialogCount(), 1);
    EXPECT_TRUE(CoinDropSystem::OutOfCoinsEffectActive());
    // 1.2 seconds is past the one-second limit, so the next refusal may open the dialog again.
    game.RunSeconds(1.2);
    drops()->drop_coin({0.0f, tolvane::kDropStripY, 0.5f});
    EXPECT_EQ(drops()->OutOfCoinsDialogCount(), 2);
    // Coins arriving end the out-of-coins state.
    PlayerStats::AddAmount(PlayerResourceType::PrimaryCurrency, 5, PlayerResourceChangeType::CollectItem);
    EXPECT_FALSE(CoinDropSystem::OutOfCoinsEffectActive());
}

TEST_F(CoinDropTest, SpendingTheLastCoinHoldsTheDialogOffForASecondAndIsCounted) {
    // The counter is static and may hold counts from earlier tests, so only the difference is
    // checked.
    const int before = CoinDropSystem::PlayerConsumeAllGoldCounter();
    MachineGame::SetWallet(Coin::CostToDrop());
    drops()->drop_coin({0.0f, tolvane::kDropStripY, 0.5f});
    EXPECT_EQ(MachineGame::Wallet(), 0);
    EXPECT_EQ(CoinDropSystem::PlayerConsumeAllGoldCounter(), before + 1);
    // This drop cannot be paid, yet no dialog opens, because spending the last coin has just
    // started the one-second hold. The same call after 1.2 seconds does open it.
    drops()->drop_coin({0.0f, tolvane::kDropStripY, 0.5f});
    EXPECT_EQ(drops()->OutOfCoinsDialogCount(), 0);
    game.RunSeconds(1.2);
    drops()->drop_coin({0.0f, tolvane::kDropStripY, 0.5f});
    EXPECT_EQ(drops()->OutOfCoinsDialogCount(), 1);
}

TEST_F(CoinDropTest, EveryDropResumesAPausedMachineEvenWhenItCannotBePaid) {
    MachineGame::SetWallet(0);
    drops()->on_player_consumed_all_coins();  // the dialog holds off for a second
    // Paused twice, so a drop that took back a single request would leave the count at one and the
    // plow still held.
    game.machine()->pause(true, false);
    game.machine()->pause(true, false);
    ASSERT_TRUE(game.machine()->Plow()->Paused());
    drops()->drop_coin({0.0f, tolvane::kDropStripY, 0.5f});
    EXPECT_FALSE(game.machine()->IsPaused());
    EXPECT_FALSE(game.machine()->Plow()->Paused());
    EXPECT_EQ(game.machine()->PauseCount(), 0);

    // Once the out-of-coins dialog opens over the main page it holds the machine, as every dialog does.
    game.RunSeconds(1.2);
    drops()->drop_coin({0.0f, tolvane::kDropStripY, 0.5f});
    ASSERT_EQ(drops()->OutOfCoinsDialogCount(), 1);
    // The drop's own resume must not cancel the pause the dialog brings, so the machine ends up
    // held.
    EXPECT_TRUE(game.machine()->IsPaused());
    GUIManager::NotEnoughCoinDialog()->OnBackButtonClickBase();
    // Gives the dialog time to close; its pause goes with it.
    game.RunSeconds(0.5);
    EXPECT_FALSE(game.machine()->IsPaused());
}

TEST_F(CoinDropTest, TheTestDropperTapsTheDropStripOnlyWhileSwitchedOn) {
    MachineGame::SetWallet(1000);
    auto* dropper = game.scene().Find("AutoCoinDropper")->GetComponent<AutoCoinDropper>();
    // Two seconds with the switch off would be enough for at least a few taps, so an empty list
    // shows that the dropper waits.
    game.RunSeconds(2.0);
    EXPECT_TRUE(dropped.empty());
    dropper->toggle = true;
    game.RunSeconds(3.0);
    // One tap every 0.1 to 0.5 s of game time inside the band where the camera shows the strip; only a
    // coin in flight may take a tap.
    EXPECT_GE(dropper->TapCount(), 5);
    // A tap makes at most one coin, so there can never be more coins than taps.
    EXPECT_LE(static_cast<int>(dropped.size()), dropper->TapCount());
    // At least three quarters of the taps must give a coin, written without division: with 10
    // taps, 8 coins pass (32 against 30) and 7 fail (28 against 30).
    EXPECT_GE(static_cast<int>(dropped.size()) * 4, dropper->TapCount() * 3);
}

/// The box-collider chance by the coins on the field.
TEST_F(CoinDropTest, TheBoxColliderChanceFollowsTheCoinsOnTheField) {
    // The rows sit on both sides of each step: 49 and 50, 54 and 55, 59 and 60. The counts must
    // rise from row to row, because coins are only added.
    const struct {
        int coins;
        float chance;
    } table[] = {{0, 30}, {49, 30}, {50, 60}, {54, 60}, {55, 80}, {59, 80}, {60, 100}, {75, 100}};
    const engine::GameObject* gold = game.machine()->get_default_coin_template();
    int on_field = 0;
    for (const auto& row : table) {
        // The running count carries over, so the row for 50 adds one coin to the 49 already there.
        // Each coin is placed 0.1 higher than the last, and no frame runs between the rows, so
        // none can fall off the field before it is counted.
        for (; on_field < row.coins; ++on_field)
            Coin::spawn(gold, {0.0f, 3.0f + 0.1f * static_cast<float>(on_field), 0.0f},
                        engine::Quaternion::identity(), CoinSpawnType::Normal, false, true);
        // Checks the number of coins first, so a wrong chance cannot be caused by a miscounted
        // field.
        ASSERT_EQ(game.storage()->NumCoinsOnBoard(), row.coins);
        EXPECT_FLOAT_EQ(game.machine()->BoxColliderDropChance(), row.chance) << row.coins << " coins";
    }
}

}  // namespace
