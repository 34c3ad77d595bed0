// The machine's own services on the running game: the pause counter, markers, item creation, the
// starting board and the field across a restart (headless game, real Bullet).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/tutorials/TutorialManager.h"
#include "content/machine/TolvaneLayouts.h"
#include "machine/coins/CoinManager.h"
#include "machine/core/MachineIndicator.h"
#include "machine/drop/AutoCoinDropper.h"
#include "machine/drop/CoinDropSystem.h"
#include "machine/tower/CoinTowerDoor.h"
#include "tests/support/GameHarness.h"
#include "tests/support/MachineGame.h"

namespace {

class MachineTest : public ::testing::Test {
protected:
    void SetUp() override { game.Start(); }
    MachineGame game;
};

/// Each row: a sequence of requests (pause, clear) and the counter and hold state after it.
TEST_F(MachineTest, ThePauseCounterNestsRequestsAndClearsThemAll) {
    struct Request {
        bool pause, clear;
    };
    const struct {
        const char* name;
        std::vector<Request> requests;
        int counter;
        bool paused;
    } table[] = {
        {"one pause", {{true, false}}, 1, true},
        {"page over page", {{true, false}, {true, false}}, 2, true},
        {"page over page, back to main", {{true, false}, {true, false}, {false, true}}, 0, false},
        {"two dialogs, one closed", {{true, false}, {true, false}, {false, false}}, 1, true},
        {"two dialogs, both closed",
         {{true, false}, {true, false}, {false, false}, {false, false}},
         0,
         false},
        {"video end at zero resumes", {{false, false}}, 0, false},
        {"pause true clear true only zeroes", {{true, false}, {true, true}}, 0, true},
        {"drop while paused resumes", {{true, false}, {false, true}}, 0, false},
    };
    Machine* machine = game.machine();
    for (const auto& row : table) {
        machine->pause(false, true);
        for (const Request& r : row.requests)
            machine->pause(r.pause, r.clear);
        EXPECT_EQ(machine->PauseCount(), row.counter) << row.name;
        EXPECT_EQ(machine->IsPaused(), row.paused) << row.name;
        EXPECT_EQ(machine->Plow()->Paused(), row.paused) << row.name;
        for (const auto& wall : machine->walls)
            EXPECT_EQ(wall.get()->PausedTimer(), row.paused) << row.name;
    }
}

TEST_F(MachineTest, TheEightMarkersAreFoundAndAnUnknownOneFallsBackToTheMachineWithAWarning) {
    Machine* machine = game.machine();
    for (const char* name : {"ItemSpawnTransform", "GiantItemSpawnTransform", "InitialItemSpawnTransform",
                             "TrinketSpawnTransform", "DailyQuestItemSpawnTransformCenter",
                             "SpawnTargetRandom", "LevelRewardSpawnTransform", "ImpulseSaveTransform"}) {
        engine::Transform* marker = machine->get_named_transform(name);
        EXPECT_NE(marker, machine->transform()) << name;
        EXPECT_EQ(marker->gameObject()->name(), name);
    }
    engine::LogCapture log;
    EXPECT_EQ(machine->get_named_transform("NoSuchMarker"), machine->transform());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "NoSuchMarker"), 1);
    EXPECT_EQ(machine->get_random_transform({"NoSuchMarker"}), nullptr);
    EXPECT_NE(machine->get_random_transform({}), nullptr);
    EXPECT_EQ(machine->get_random_transform({"TrinketSpawnTransform", "NoSuchMarker"}),
              machine->get_named_transform("TrinketSpawnTransform"));
}

TEST_F(MachineTest, CreateItemMakesCoinsOfTheMachineAndNothingForAnUnknownGroup) {
    Machine* machine = game.machine();
    auto* box = dynamic_cast<Coin*>(machine->CreateItem("Basic", "Box", false, false));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->ItemId(), "Box");
    EXPECT_TRUE(box->uses_box_collider());
    EXPECT_TRUE(box->HasLanded());
    auto* wave = dynamic_cast<Coin*>(machine->CreateItem("Basic", "", false, true));
    ASSERT_NE(wave, nullptr);
    EXPECT_FALSE(wave->uses_box_collider());
    EXPECT_FALSE(wave->HasLanded());
    auto* shown = machine->CreateItem("Silver", "", true, false);
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->gameObject()->activeInHierarchy()) << "display only: the template itself";
    EXPECT_EQ(machine->CreateItem("NoSuchGroup", "", false, false), nullptr);
    // Legacy names reach today's templates.
    EXPECT_EQ(machine->get_coin_template_from_type("XP15", ""),
              machine->get_coin_template_from_type("XP", "15"));
    EXPECT_EQ(machine->get_coin_template_from_type("Gold", "")->DataID(), "1005");
    EXPECT_EQ(machine->get_coin_template_from_type("Teal", "")->DataID(), "1003");
    for (const char* id : {"1005", "1010", "1001", "1003", "1009", "1014", "1015", "1016", "1004", "1008"})
        EXPECT_NE(machine->GetCoinTemplateByID(id), nullptr) << id;
}

TEST_F(MachineTest, ANewSaveGetsItsStartingBoardOnceAndARestartRestoresEveryCoin) {
    const size_t layout = content::TolvaneBasicLayout().size() +
                          content::TolvaneVariableLayouts()[0].CollectableSaveData().size();
    EXPECT_EQ(game.Coins().size(), layout);
    MachineGame::SetWallet(1000);
    // A player who has seen the coin-attack prompt: the prompt the first payouts bring stops the game's
    // clock, and the drops are made on a running clock.
    TutorialManager::Instance()->set_has_been_shown(TutorialManager::CoinAttackTutorial(), true);
    auto* dropper = game.scene().Find("AutoCoinDropper")->GetComponent<AutoCoinDropper>();
    std::vector<Coin*> dropped;
    const engine::ListenerKey on_drop =
        CoinDropSystem::coin_drop_event.Add([&](Coin* coin) { dropped.push_back(coin); });
    dropper->toggle = true;
    game.RunSeconds(10.0);
    dropper->toggle = false;
    CoinDropSystem::coin_drop_event.Remove(on_drop);
    game.machine()->pause(true, false);
    game.RunSeconds(3.0);  // everything comes to rest

    struct Pose {
        std::string group;
        engine::Vector3 position;
    };
    std::vector<Pose> before;
    int dropped_on_field = 0;
    for (Coin* coin : game.Coins()) {
        before.push_back({coin->GroupId(), coin->transform()->position()});
        dropped_on_field += std::count(dropped.begin(), dropped.end(), coin) > 0 ? 1 : 0;
    }
    // The pile the restart restores holds coins the drops added (the first drops also push some of
    // the starting board over the edge, so the count alone may fall).
    ASSERT_GT(dropped_on_field, 0);

    game.Restart();
    const std::vector<Coin*> after = game.Coins();
    ASSERT_EQ(after.size(), before.size()) << "restored, and no second starting board";
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i]->GroupId(), before[i].group);
        EXPECT_LT((after[i]->transform()->position() - before[i].position).magnitude(), 0.05f) << i;
    }
    EXPECT_EQ(game.storage()->NumCoinsOnBoard(), static_cast<int>(before.size()));
}

/// The starting board is a pile at the brink of the front edge: under the plow running without drops it
/// rests as it lies, with either variable set. A change of the contact code can tip it; then the board
/// needs a new settling pass (see docs/architecture/machine-content.md, "Starting board").
TEST_F(MachineTest, TheStartingBoardRestsUnderTheIdlePlowWithEitherVariableSet) {
    int collected = 0;
    int guttered = 0;
    const engine::ListenerKey on_collected =
        CoinManager::on_coin_collected_event.Add([&collected](Coin*, int, bool) { ++collected; });
    const engine::ListenerKey on_guttered =
        CoinManager::on_coin_guttered_event.Add([&guttered](Coin*) { ++guttered; });
    for (int set = 0; set < static_cast<int>(content::TolvaneVariableLayouts().size()); ++set) {
        SCOPED_TRACE(set);
        game.ClearField();
        game.machine()->setup_game_board(false, set);
        const size_t laid_out = game.Coins().size();
        collected = guttered = 0;
        game.RunSeconds(30.0);
        EXPECT_FALSE(game.machine()->Plow()->Paused());
        EXPECT_EQ(collected, 0) << "coins the idle plow pushed over the front edge";
        EXPECT_EQ(guttered, 0) << "coins the idle plow pushed into the gutters";
        EXPECT_EQ(game.Coins().size(), laid_out);
    }
    CoinManager::on_coin_collected_event.Remove(on_collected);
    CoinManager::on_coin_guttered_event.Remove(on_guttered);
}

/// The starting board is as full as the idle plow leaves a running machine's pile: the coins of a new
/// player's first handful of drops push about as many over the front edge within a few plow cycles. A
/// pile short of that takes the drops in without paying and lets the small starting wallet run dry.
TEST(MachineStartingBoard, TheFirstDropsPushAboutAsManyCoinsOverTheFrontEdge) {
    constexpr int kDrops = 15;
    for (unsigned seed : {1u, 4u}) {
        SCOPED_TRACE(seed);
        MachineGame game(seed);
        game.Start();
        MachineGame::SetWallet(1000);
        // A player who has seen the coin-attack prompt: the prompt a batch of coins brings stops the
        // game's clock until it is dismissed, and the pile's pushing is measured on a running clock.
        TutorialManager::Instance()->set_has_been_shown(TutorialManager::CoinAttackTutorial(), true);
        int dropped = 0;
        int collected = 0;
        const engine::ListenerKey on_drop =
            CoinDropSystem::coin_drop_event.Add([&dropped](Coin*) { ++dropped; });
        const engine::ListenerKey on_collected =
            CoinManager::on_coin_collected_event.Add([&collected](Coin*, int, bool) { ++collected; });
        auto* dropper = game.scene().Find("AutoCoinDropper")->GetComponent<AutoCoinDropper>();
        dropper->toggle = true;
        for (int frame = 0; dropped < kDrops && frame < 1200; ++frame)
            game.Frame();
        dropper->toggle = false;
        ASSERT_EQ(dropped, kDrops);
        game.RunSeconds(2.0 * game.machine()->Plow()->CycleTime());
        EXPECT_GE(collected, kDrops / 2);
        CoinDropSystem::coin_drop_event.Remove(on_drop);
        CoinManager::on_coin_collected_event.Remove(on_collected);
    }
}

TEST_F(MachineTest, ThePremiumLightShowsTheCooldownAndNeverDividesByZero) {
    Machine* machine = game.machine();
    MachineIndicator* light = machine->PremiumIndicator();
    ASSERT_NE(light, nullptr);
    machine->set_PremiumCoinCooldown(0);
    game.RunSeconds(1.0);
    EXPECT_EQ(light->DisplayValue(), 0);
    machine->set_PremiumCoinCooldown(1000000);
    EXPECT_TRUE(std::isfinite(light->CachedPercent()));
    EXPECT_LE(light->CachedPercent(), 1.0f);
}

TEST_F(MachineTest, AnIndicatorRiseNeverWritesOverALowerValue) {
    MachineIndicator* light = game.machine()->SpecialCoinIndicator();
    ASSERT_NE(light, nullptr);
    light->UpdateProgressIndicator(0.75f);  // six of eight segments, rising over 0.6 s
    game.RunSeconds(0.2);
    light->UpdateProgressIndicator(0.0f);
    game.RunSeconds(1.0);
    EXPECT_EQ(light->DisplayValue(), 0);
    light->UpdateProgressIndicator(0.5f);
    game.RunSeconds(1.0);
    EXPECT_EQ(light->DisplayValue(), 4);
    // 0.99 blinks for 2.5 s of real time and then shows the last fraction it was given.
    light->UpdateProgressIndicator(0.99f);
    EXPECT_TRUE(light->IsPlayingCompleteAnimation());
    light->UpdateProgressIndicator(0.25f);
    EXPECT_EQ(light->CachedPercent(), 0.25f);
}

TEST(MachineInit, ShowsTheCoinTowerDoorItsTemplateKeepsHidden) {
    GameHarness game;
    game.options().before_start = [](engine::Scene&) {
        MachineManager* machines = MachineManager::Instance();
        ASSERT_NE(machines, nullptr);
        ASSERT_FALSE(machines->machineDatas.empty());
        Machine* machine_template = machines->machineDatas.front().template_.get();
        ASSERT_NE(machine_template, nullptr);
        CoinTowerDoor* door = machine_template->gameObject()->GetComponentInChildren<CoinTowerDoor>(true);
        ASSERT_NE(door, nullptr);
        door->gameObject()->SetActive(false);
    };
    game.Start();
    game.RunFrames(3);
    Machine* machine = MachineManager::CurrentMachine();
    ASSERT_NE(machine, nullptr);
    CoinTowerDoor* door = machine->gameObject()->GetComponentInChildren<CoinTowerDoor>(true);
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(machine->CurrentCoinTowerDoor(), door);
    EXPECT_TRUE(door->gameObject()->activeInHierarchy()) << "the machine's set-up shows its tower door";
}

}  // namespace
