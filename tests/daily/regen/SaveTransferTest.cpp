// Older saves written by the game's own encoder in the layouts of the 2.10 and 3.x generations, then
// loaded through the real start-up: converted once, compensated once, shown in the compensation
// dialog, also when the game is paused and killed before the dialog closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/gui/GUIManager.h"
#include "daily/regen/CompensationSteps.h"
#include "daily/regen/UpdateCompensationDialog.h"
#include "daily/regen/WelcomeBackDialog.h"
#include "data/config/DataManager.h"
#include "data/progression/PlayerStats.h"
#include "data/rows/CollectionData.h"
#include "data/save/PlayerCoreData.h"
#include "data/save/PlayerSave.h"
#include "data/save/SaveTransfer.h"
#include "data/save/SavedDataManager.h"
#include "engine/platform/PlayerPrefs.h"
#include "tests/support/GameHarness.h"

namespace {

using PRT = PlayerResourceType;
using UT = UpgradeType;

SavedDataManager::PlayerSave& Save() {
    return *SavedDataManager::playerSave();
}

void SetLevel(UT type, int level) {
    (*Save().record().mutable_playerupgradelevelnogc())[static_cast<int>(type)] = level;
}

int LevelOf(UT type) {
    const auto& levels = Save().record().playerupgradelevelnogc();
    const auto it = levels.find(static_cast<int>(type));
    return it == levels.end() ? -1 : it->second;
}

/// Compensation paid into the wallet over several runs (other sources of coins are left out); each
/// run's start clears the wallet's listeners, so it listens again after every start.
struct CompensationPaid {
    int coins = 0;
    int cash = 0;
    void Listen() {
        PlayerStats::on_player_resource_changed_event.Add(
            [this](PRT type, int delta, PlayerResourceChangeType r) {
                if (r != PlayerResourceChangeType::Compensation)
                    return;
                (type == PRT::PrimaryCurrency ? coins : cash) += delta;
            });
    }
};

class SaveTransferTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        game.RunUntilLoaded();
    }

    /// Turns the running save into an older one: `write` fills in the older layout, the version of
    /// this release is forgotten by the device (an update installed over the old game), and the game
    /// is left as a player leaves it.
    template <class Write>
    void WriteOlderSave(Write write) {
        write();
        engine::PlayerPrefs::DeleteKey(DataManager::NewPlayerVersionKey());
        engine::PlayerPrefs::DeleteKey(SaveTransfer::TRANSFER_210_PREF_KEY);
        // The older game kept its prize lines in the save only: this release's own copies in the
        // preference store (written by the fixture's first start) are not there yet.
        for (std::string_view word : CollectionData::SaveKeyWords) {
            const std::string line = "collectable." + std::string(word) + ".";
            engine::PlayerPrefs::DeleteKey(line + "::CurrentUnlockedTier");
            for (int j = 0; j < 4; ++j)
                engine::PlayerPrefs::DeleteKey(line + std::to_string(j));
        }
        game.Pause();
        game.Quit();
    }
    void StartAgain() {
        game.Start();
        paid.Listen();
        game.RunUntilLoaded();
    }
    static UpdateCompensationDialog* Compensation() {
        return dynamic_cast<UpdateCompensationDialog*>(GUIManager::UpdateCompensationDialog());
    }
    void CloseWelcomeBack() {
        WelcomeBackDialog* dialog = GUIManager::WelcomeBackDialog();
        ASSERT_TRUE(dialog && dialog->enabled());
        dialog->HideGUIPopup(nullptr);
        game.RunSeconds(0.2);
    }
    void Collect() {
        UpdateCompensationDialog* dialog = Compensation();
        ASSERT_TRUE(dialog->enabled());
        dialog->OnBackButtonClickBase();
        dialog->OnBackButtonClickBase();  // a second tap during the scale-out changes nothing
        game.RunSeconds(1.0);
    }

    static void GenerationA() {
        Save().record().set_version("3.9_A");
        SetLevel(UT::OfflineCoinsRegenRate, 3);
        SetLevel(UT::CoinRegenLimit, 2);
        SetLevel(UT::OnlineCoinsRegenRate, 0);
        SetLevel(UT::XPCoinExtraXP, 7);
        Save().set_int("collectable.Ring.::CurrentUnlockedTier", 3);
        Save().set_int("collectable.Ring.0", 9);
        Save().set_bool("Prizeline.Ring.IsPrizelineSpawnOfferActive", true);
    }

    GameHarness game;
    CompensationPaid paid;
};

TEST(SaveTransferTables, APrefixSumThatNeverPaysTheLastEntry) {
    const std::vector<int> table = {2, 3, 5, 7};
    for (const auto& [level, expected] :
         std::vector<std::pair<int, int>>{{-1, 0}, {0, 0}, {1, 2}, {3, 10}, {4, 10}, {99, 10}})
        EXPECT_EQ(SaveTransfer::CalculateCompensation(table, level), expected) << "level " << level;
    EXPECT_EQ(SaveTransfer::CalculateCompensation(SaveTransfer::kPlowB, 3), 250);
    EXPECT_EQ(SaveTransfer::CalculateCompensation(SaveTransfer::kXp, 39), 3100);
    EXPECT_TRUE(SaveTransfer::IsGenerationA("3.3_B"));
    EXPECT_FALSE(SaveTransfer::IsGenerationA("3.9_B"));
    EXPECT_TRUE(SaveTransfer::IsGenerationB("3.9_B"));
    EXPECT_FALSE(SaveTransfer::IsGenerationB("6.9_A"));
    EXPECT_EQ(SaveTransfer::build_prize_tier_save_key("Lighter", "2054"),
              "collectable.Lighter.::PrizeTier2054");
}

TEST_F(SaveTransferTest, AGenerationASaveIsConvertedAndCompensatedOnce) {
    WriteOlderSave(GenerationA);
    StartAgain();
    EXPECT_EQ(DataManager::lastVersion, "3.9_A");
    EXPECT_EQ(Save().get_int("3.9_A::UpgradeWithResources.13", -1), 3);
    // The old Ring line, paired by its word: tier 3 writes the third tier's totals, at least the old count.
    EXPECT_EQ(LevelOf(UT::SpecialCoinAppearFrequency), 3);
    EXPECT_EQ(Save().get_int("collectable.Ring.0", 0), 9);
    EXPECT_EQ(Save().get_int("collectable.Ring.1", 0), 5);
    EXPECT_TRUE(Save().get_bool("Prizeline.Ring.IsPrizelineSpawnOfferActive", false));
    EXPECT_FALSE(Compensation()->enabled()) << "paid only after the welcome-back dialog";

    CloseWelcomeBack();
    ASSERT_TRUE(Compensation()->enabled());
    EXPECT_EQ(Compensation()->CoinAmount(), 200);
    EXPECT_EQ(Compensation()->CashAmount(), 12);
    Collect();
    EXPECT_EQ(paid.coins, 200);
    EXPECT_EQ(paid.cash, 12);
    EXPECT_FALSE(SaveTransfer::PendingCompensation().supply);

    game.Pause();
    game.Quit();
    StartAgain();
    CloseWelcomeBack();
    EXPECT_FALSE(Compensation()->enabled()) << "converted and paid once";
    EXPECT_EQ(paid.coins, 200);
}

TEST_F(SaveTransferTest, ACompensationSurvivesAPauseAndAKillBeforeItsDialogAndIsPaidOnce) {
    WriteOlderSave(GenerationA);
    StartAgain();
    game.Pause();     // saves the converted save with the welcome-back dialog still open
    game.Shutdown();  // killed
    StartAgain();
    CloseWelcomeBack();
    ASSERT_TRUE(Compensation()->enabled());
    game.Pause();  // and again with the compensation dialog open
    game.Shutdown();
    StartAgain();
    CloseWelcomeBack();
    ASSERT_TRUE(Compensation()->enabled());
    EXPECT_EQ(Compensation()->CoinAmount(), 200);
    Collect();
    EXPECT_EQ(paid.coins, 200);
    EXPECT_EQ(paid.cash, 12);
    game.Pause();
    game.Shutdown();
    StartAgain();
    CloseWelcomeBack();
    EXPECT_FALSE(Compensation()->enabled());
    EXPECT_EQ(paid.coins, 200);
}

TEST_F(SaveTransferTest, AGenerationBSavePaysThePlowTable) {
    WriteOlderSave([] {
        Save().record().set_version("3.9_B");
        SetLevel(UT::OfflineCoinsRegenRate, 2);  // 2 + 3
        SetLevel(UT::CoinRegenLimit, 1);         // 3
        SetLevel(UT::PlowMaxDistance, 2);        // 50 + 100
        SetLevel(UT::XPCoinExtraXP, 1);          // 20 coins
    });
    StartAgain();
    CloseWelcomeBack();
    ASSERT_TRUE(Compensation()->enabled());
    Collect();
    EXPECT_EQ(paid.coins, 20);
    EXPECT_EQ(paid.cash, 158);
}

TEST_F(SaveTransferTest, A210SaveGetsItsTiersOnceAndNoCompensation) {
    WriteOlderSave([] {
        Save().set_float(SaveTransfer::OLD_SAVE_MARKER_KEY, 30.0f);
        // Lighter: tier 2 and prize tier 2 of limit 4 (0.5 of the way): tier 5, the fourth tier's counts.
        Save().set_int("collectable.Lighter.::CurrentUnlockedTier", 2);
        Save().set_int(SaveTransfer::build_prize_tier_save_key("Lighter", "2054"), 2);
        // Camera: tier 2 and level 1 of limit 9 (0.11): stays at 2 and is not rewritten.
        Save().set_int("collectable.Camera.::CurrentUnlockedTier", 2);
        SetLevel(UT::ShakePower, 1);
        SetLevel(UT::CoinRegenLimit, 4);
    });
    StartAgain();
    EXPECT_EQ(Save().get_int("UpgradeWithResources.15", -1), 4);
    EXPECT_EQ(Save().get_int("collectable.Lighter.::CurrentUnlockedTier", 0), 5);
    EXPECT_EQ(LevelOf(UT::PrizeAppearFrequency), 4) << "the line's start keeps it within its four tiers";
    EXPECT_EQ(Save().get_int("collectable.Lighter.0", -1), 10) << "tier 5 of 4 writes the last tier's totals";
    EXPECT_EQ(Save().get_int("collectable.Camera.::CurrentUnlockedTier", 0), 2);
    EXPECT_EQ(LevelOf(UT::ShakePower), 2);
    EXPECT_EQ(Save().get_int("collectable.Camera.0", -1), 3) << "tier 2 writes the second tier's totals";
    EXPECT_EQ(Save().get_int("collectable.Car.0", -1), 0) << "tier 0 writes no counts";
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(SaveTransfer::TRANSFER_210_PREF_KEY));
    CloseWelcomeBack();
    EXPECT_FALSE(Compensation()->enabled());

    Save().set_int("collectable.Lighter.::CurrentUnlockedTier", 1);
    game.Pause();
    game.Quit();
    StartAgain();
    EXPECT_EQ(Save().get_int("collectable.Lighter.::CurrentUnlockedTier", 0), 1) << "once per installation";
    EXPECT_EQ(paid.coins + paid.cash, 0);
}

TEST_F(SaveTransferTest, BothCompensationsShowInTurnAndTheKeysAreClearedOnlyWhenPaid) {
    WriteOlderSave([] {
        GenerationA();
        SavedDataManager::PlayerCoreData* core = SavedDataManager::playerCoreData();
        core->craftingItemUncommon = 3;
        core->craftingItemRare = 2;
        core->craftingItemSuperRare = 1;
    });
    StartAgain();
    CloseWelcomeBack();
    UpdateCompensationDialog* dialog = Compensation();
    ASSERT_TRUE(dialog->enabled());
    EXPECT_EQ(dialog->CoinAmount(), 200);
    Collect();
    ASSERT_TRUE(dialog->enabled()) << "the key compensation follows in the same dialog";
    EXPECT_EQ(dialog->CoinAmount(), 123);
    EXPECT_EQ(dialog->CashAmount(), 0);
    EXPECT_EQ(CompensationSteps::KeyCompensationCoins(), 123) << "not cleared before it is paid";
    Collect();
    EXPECT_FALSE(dialog->enabled());
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
    EXPECT_FALSE(GUIPopup::IsScreenLocked()) << "no lock left behind by the re-shown dialog";
    EXPECT_EQ(CompensationSteps::KeyCompensationCoins(), 0);
    EXPECT_EQ(paid.coins, 323);
    EXPECT_EQ(paid.cash, 12);
    EXPECT_FALSE(GUIManager::WelcomeBackDialog()->gameObject()->activeSelf());
}

}  // namespace
