// The autoplayer on the whole game: it drops coins only through the machine's own taps, reads every
// screen that covers the machine before pressing its button, and waits with an empty wallet.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "app/gui/GUIManager.h"
#include "app/gui/MessageDialog.h"
#include "app/tutorials/TutorialManager.h"
#include "daily/quests/DailyQuestManager.h"
#include "daily/quests/QuestBase.h"
#include "data/progression/Progression.h"
#include "data/screens/LevelUpDialog.h"
#include "hud/page/MainPage.h"
#include "machine/commands/ApplyCoinTowerCommand.h"
#include "machine/commands/SpecialCollectEffectManager.h"
#include "machine/core/ServiceLocator.h"
#include "machine/drop/CoinDropSystem.h"
#include "store/shop/IAPManager.h"
#include "tests/support/MachineGame.h"
#include "tools/RunStats.h"
#include "tools/autoplay/Autoplayer.h"
#include "tools/autoplay/ScreenRules.h"

namespace {

class AutoplayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        game.RunSeconds(2.0);  // the loading cover completes and the main page shows
        player = game.scene().CreateGameObject("Autoplayer")->AddComponent<Autoplayer>();
        player->SetSeed(11);
        stats = game.scene().CreateGameObject("RunStats")->AddComponent<RunStats>();
        CoinDropSystem::coin_drop_event.Add(player, [this](Coin*) {
            ++drops;
            if (MachineCovered())
                ++drops_while_covered;
        });
    }

    MachineGame game;
    Autoplayer* player = nullptr;
    RunStats* stats = nullptr;
    int drops = 0;
    int drops_while_covered = 0;
};

TEST_F(AutoplayerTest, TapsTheDropZoneInBurstsAtAHumanPace) {
    MachineGame::SetWallet(1000);
    game.RunSeconds(30.0);
    EXPECT_EQ(drops, player->DropTaps()) << "every tap on the zone is a paid drop";
    // About one tap a second with its pauses: far from the test dropper's three.
    EXPECT_GE(drops, 15);
    EXPECT_LE(drops, 60);
    EXPECT_EQ(stats->counters->refused_taps, 0);
}

/// Each row opens one screen over the machine; the autoplayer must leave it closed within a few
/// seconds and drop nothing meanwhile.
TEST_F(AutoplayerTest, ReadsEachScreenThenPressesItsButton) {
    const struct {
        const char* name;
        std::function<void()> open;
        std::function<bool()> is_open;
    } table[] = {
        {"level-up dialog",
         [] { Progression::Instance()->add_xp(Progression::Instance()->NextLevelXPRequirement(), false); },
         [] { return GUIManager::LevelUpDialog()->enabled(); }},
        {"message dialog",
         [] { GUIManager::MessageDialog()->Show("Title", "Text", nullptr, nullptr, true, nullptr); },
         [] { return GUIManager::MessageDialog()->enabled(); }},
        {"tutorial prompt",
         [] { TutorialManager::Instance()->show_tutorial(TutorialManager::CoinAttackTutorial(), nullptr); },
         [] { return TutorialManager::IsTutorialShowing(); }},
        {"celebration",
         [] {
             SpecialCollectEffectManager::Instance()->Show(ApplyCoinTowerCommand::COIN_TOWER_PATH, nullptr);
         },
         [] { return SpecialCollectEffectManager::Instance()->IsShowing(); }},
    };
    MachineGame::SetWallet(1000);
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        row.open();
        int frames_open = 0;
        for (int frame = 0; frame < 600 && (frames_open == 0 || row.is_open()); ++frame) {
            game.Frame();
            if (row.is_open())
                ++frames_open;
        }
        EXPECT_GT(frames_open, 0) << "the screen showed";
        EXPECT_FALSE(row.is_open()) << "closed within ten seconds";
        // A reader takes at least a second before pressing.
        EXPECT_GE(frames_open, 55);
        EXPECT_EQ(drops_while_covered, 0);
        game.RunSeconds(1.0);
    }
    // The celebration's screen takes taps two seconds after it shows and closes by itself after three,
    // so a press read early may find it gone: three presses at least.
    EXPECT_GE(player->ButtonPresses(), 3);
    EXPECT_GT(stats->counters->dialog_seconds, 4.0);
    EXPECT_EQ(stats->counters->celebrations, 1);
}

TEST_F(AutoplayerTest, StopsAfterARefusedTapAndPlaysOnOnceTheWalletCanPay) {
    // The shop's free coins are taken already, so nothing but the wallet can end the wait.
    ASSERT_TRUE(IAPManager::Instance()->OnFreeCoinClaimedClick());
    MachineGame::SetWallet(0);
    game.RunSeconds(20.0);
    EXPECT_TRUE(player->WaitingForCoins());
    EXPECT_EQ(stats->counters->refused_taps, 1) << "one refused tap, then it waits";
    EXPECT_EQ(drops, 0);
    MachineGame::SetWallet(100);
    game.RunSeconds(12.0);
    EXPECT_FALSE(player->WaitingForCoins());
    EXPECT_GT(drops, 0);
}

TEST_F(AutoplayerTest, WithAnEmptyWalletItWaitsForRegeneratedCoinsAndPlaysOn) {
    ASSERT_TRUE(IAPManager::Instance()->OnFreeCoinClaimedClick());
    MachineGame::SetWallet(0);
    game.RunSeconds(20.0);
    ASSERT_TRUE(player->WaitingForCoins());
    const int drops_before = drops;
    // Five coins at one every 30 s of game time (0.9 of real time), and a moment to look.
    game.RunSeconds(5 * 30 / 0.9 + 8.0);
    EXPECT_GE(stats->counters->coins_regenerated, player->CoinsToResume());
    EXPECT_GT(drops, drops_before) << "the regenerated coins are played";
}

TEST(RunStatsColumns, TheTableKeepsItsColumnsAndAddsTheEffectCounts) {
    const std::string header = RunStats::CSV_HEADER;
    EXPECT_EQ(header.rfind("minute,simulated_s,dropped,collected,guttered,on_field,wallet,level,", 0), 0u);
    EXPECT_NE(header.find("special_other,specials_on_field,paid_out,level_rewards,giant_coins,quakes,towers,"
                          "celebrations,walls_raised,shakes,dialog_seconds,refused_taps"),
              std::string::npos);
    EXPECT_NE(header.find(",coins_regenerated,piggy_bank,out_of_coins_dialogs"), std::string::npos);
}

TEST_F(AutoplayerTest, EveryRowHasAValueForEachColumnAndFinishedCelebrationsAreCounted) {
    MachineGame::SetWallet(1000);
    ServiceLocator::SequenceCommandInvoker()->AddCommand(std::make_shared<ApplyCoinTowerCommand>());
    stats->SetInterval(30.0);
    game.RunSeconds(61.0);
    EXPECT_EQ(stats->counters->celebrations_completed, 1) << "the tower's command ran to its end once";
    ASSERT_GE(stats->counters->minute_rows.size(), 2u);
    const auto fields = [](const std::string& line) { return std::count(line.begin(), line.end(), ',') + 1; };
    for (const std::string& row : stats->counters->minute_rows)
        EXPECT_EQ(fields(row), fields(RunStats::CSV_HEADER)) << row;
}

TEST_F(AutoplayerTest, BothWallsRisingTogetherCountAsOneRaising) {
    game.machine()->raise_walls();
    game.RunSeconds(1.0);
    EXPECT_EQ(stats->counters->walls_raised, 1);
}

TEST_F(AutoplayerTest, ClaimsEveryFinishedQuestThoughOtherPagesOpenBetweenItsLooks) {
    TutorialManager::Instance()->set_has_been_shown(TutorialManager::DailyQuestTutorial(), true);
    Progression::Instance()->set_CurrentLevel(12);
    DailyQuestManager& quests = *DailyQuestManager::Instance();
    quests.DebugGenerateNewQuest();
    quests.Quest(0)->force_completion();
    quests.Quest(1)->force_completion();
    ASSERT_EQ(quests.AvailableChest(), 2);
    GUIManager::MainPage()->Show(false);
    // Looks at the pages more often than at the quests: each visit hides the quest button a while.
    player->pace.visit_min = 8.0f;
    player->pace.visit_max = 12.0f;
    player->pace.quests_min = 20.0f;
    player->pace.quests_max = 25.0f;
    MachineGame::SetWallet(1000);
    game.RunSeconds(90.0);
    EXPECT_GE(player->PageVisits(), 3);
    // Both chests claimed, in one look or two (a claim may turn a quest into its advance form).
    EXPECT_GE(stats->counters->quests_claimed, 2);
    for (int i : {0, 1})
        EXPECT_TRUE(quests.Quest(i)->IsClaimed() || quests.Quest(i)->IsAdvanceQuest()) << i;
}

}  // namespace
