/*
 * Drives the level, reward, VIP and upgrade rules of a running game through a test harness. The
 * tests replace rows in the static tables after loading, change the saved record directly, and
 * then call Progression or PlayerStats. A gain of XP runs through the current level band to a new
 * level, then to the dialog or a direct grant, and a chest reward goes into the save, from which
 * coins drop over time. Tables, save data and events are static, so each test sets what it depends
 * on after the game has loaded.
 */
#include <gtest/gtest.h>

#include "app/gui/GUIPopup.h"

#include <memory>
#include <string>
#include <vector>

#include "root/startup/AppMain.h"
#include "data/config/DataManager.h"
#include "data/progression/PlayerStats.h"
#include "data/progression/Progression.h"
#include "data/save/SavedDataManager.h"
#include "tests/support/GameHarness.h"

namespace {

using Reward = coinpusher::save::LevelUpRewardInfo;

// Builds a band in which a level needs ceil(a x previous requirement + b) XP. Despite its name,
// level_min is the last level the band covers: Band(5, ...) followed by Band(10, ...) serves
// levels up to 5 and then 6 to 10. The list must therefore be in ascending order.
std::shared_ptr<LevelData> Band(int level_min, float a, float b, int gold = 0,
                                std::string chest = "level_01") {
    auto row = std::make_shared<LevelData>();
    row->id = level_min;
    row->level_min = level_min;
    row->parameter_a = a;
    row->parameter_b = b;
    row->reward_gold = gold;
    row->reward_chest = std::move(chest);
    return row;
}

/// Stands in for the level-up dialog: stays open until the test collects.
class FakeLevelUpDialog : public LevelUpDialogView {
public:
    bool IsLevelUpDialogActive() const override { return open; }
    // Nothing in this class clears open again, so level-ups after the first find the dialog active
    // and arrive through RefreshLevelUpDialog.
    void ShowLevelUpDialog(const RowPtr<LevelData>& row, int level) override {
        open = true;
        shown = row;
        shown_level = level;
    }
    // Leaves open alone: a refresh replaces the content of a dialog that is already showing.
    void RefreshLevelUpDialog(const RowPtr<LevelData>& row, int level) override {
        shown = row;
        shown_level = level;
    }
    bool open = false;
    RowPtr<LevelData> shown;
    int shown_level = 0;
};

// Starts a complete game per test. Progression exists once loading is done, so tests reach it
// through the pointer taken in SetUp.
class ProgressionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        game.RunUntilLoaded();
        progression = Progression::Instance();
        ASSERT_NE(progression, nullptr);
        // Added after loading, so saves made during start-up do not count.
        AppMain::on_before_save_event.Add([this] { ++saves; });
    }
    // Test dialogs are locals and already gone by now, so the pointer to one must not stay behind
    // while the game shuts down.
    void TearDown() override { progression->SetLevelUpDialog(nullptr); }
    // Fetched anew at each call and not cached, so it refers to the save data in use at that
    // moment.
    static SavedDataManager::PlayerCoreData& core() { return *SavedDataManager::playerCoreData(); }
    static SavedDataManager::PlayerSave::Record& record() { return SavedDataManager::playerSave()->record(); }

    GameHarness game;
    Progression* progression = nullptr;
    int saves = 0;
};

TEST_F(ProgressionFixture, ANewPlayerStartsAtLevelOneWithNoXp) {
    EXPECT_TRUE(progression->HasLoadedXp());
    EXPECT_EQ(progression->CurrentLevel(), 1);
    EXPECT_EQ(progression->CurrentXP(), 0);
    EXPECT_EQ(progression->NextLevelXPRequirement(), 10);  // ceil(1 x 0 + 10) of the first band
}

TEST_F(ProgressionFixture, RequirementsFollowTheRecurrenceInSinglePrecision) {
    // Replaces the loaded level table with a single band that reaches far past the tested levels.
    DataManager::levelDataList = {Band(9999, 1.1f, 10.0f)};
    EXPECT_EQ(progression->calc_xp_to_reach_next_level(1, 0), 10);
    // Single precision matters here. 1.1f is slightly more than 1.1; as a float product 1.1f x 10
    // rounds to exactly 11, giving 21. In double precision the excess would survive and the
    // ceiling would be 22.
    EXPECT_EQ(progression->calc_xp_to_reach_next_level(2, 10), 21);
    // 1.1 x 21 + 10 = 33.1, rounded up to 34. The second argument is the previous requirement, not
    // the XP owned.
    EXPECT_EQ(progression->calc_xp_to_reach_next_level(3, 21), 34);
}

TEST_F(ProgressionFixture, EachLevelUsesTheFirstBandReachingItAndTheLastBandBeyond) {
    // With a at 0 the previous requirement drops out and the result equals b, so the number
    // returned identifies the band that was used.
    DataManager::levelDataList = {Band(5, 0, 1), Band(10, 0, 2), Band(20, 0, 3)};
    const std::vector<std::pair<int, int>> cases = {{1, 1},  {5, 1},  {6, 2}, {10, 2},
                                                    {11, 3}, {20, 3}, {99, 3}};
    for (auto [level, requirement] : cases) {
        EXPECT_EQ(progression->calc_xp_to_reach_next_level(level, 100), requirement) << "level " << level;
        // Computing a requirement also makes its band the current one, which later rewards depend
        // on.
        EXPECT_EQ(progression->CurrentLevelData()->parameter_b, static_cast<float>(requirement));
    }
}

TEST_F(ProgressionFixture, RequirementsBelowOneXpCountAsOneAndAnEmptyTableLevelsNothing) {
    // -1 x 50 + 0 gives -50. The floor of 1 keeps each level-up consuming XP; with zero or less,
    // the same XP would keep satisfying the requirement.
    DataManager::levelDataList = {Band(9999, -1.0f, 0.0f)};
    EXPECT_EQ(progression->calc_xp_to_reach_next_level(3, 50), 1);
    DataManager::levelDataList.clear();
    engine::LogCapture log;
    // With no band there is no sensible requirement, so a huge one is returned and no ordinary
    // gain can reach it.
    EXPECT_GT(progression->calc_xp_to_reach_next_level(3, 50), 1'000'000);
    EXPECT_TRUE(log.Contains("level table is empty"));
}

// At level 3 a gain counts as at most 1, at level 10 as at most 4, and at level 15 in full. The
// cap never raises a gain: 3 XP at level 10 stay 3. Zero and negative amounts count as 0, so this
// path cannot take XP away.
TEST_F(ProgressionFixture, TheEarlyLevelCapCountsOneThenFourThenInFull) {
    const std::vector<std::tuple<int, int, int>> cases = {{3, 25, 1},   {1, 2, 1}, {10, 25, 4}, {10, 3, 3},
                                                          {15, 25, 25}, {3, 0, 0}, {15, -5, 0}};
    for (auto [level, xp, counted] : cases) {
        progression->set_CurrentLevel(level);
        EXPECT_EQ(progression->apply_xp_cap_for_early_levels(xp), counted) << level << " / " << xp;
    }
}

TEST_F(ProgressionFixture, OneGainOverTwoRequirementsLevelsTwiceRaisesOnceAndSaves) {
    std::vector<std::pair<int, int>> level_changes;
    std::vector<bool> level_ups;
    Progression::on_level_change_event.Add(
        [&](int now, int before) { level_changes.emplace_back(now, before); });
    progression->OnLevelUpChangeEvent.Add([&](bool leveled) { level_ups.push_back(leveled); });
    FakeLevelUpDialog dialog;
    progression->SetLevelUpDialog(&dialog);

    // Of the 33 XP, the first level takes 10 and leaves 23, and the second takes 20 and leaves 3,
    // which is the XP at level 3.
    progression->add_xp(10 + 20 + 3, false);  // level 1 needs 10, level 2 needs ceil(10 + 10)

    EXPECT_EQ(progression->CurrentLevel(), 3);
    EXPECT_EQ(progression->CurrentXP(), 3);
    // The level change is raised once for the whole gain, with the new level first and the level
    // before the gain second, so listeners see 3 and 1 and no intermediate 2.
    EXPECT_EQ(level_changes, (std::vector<std::pair<int, int>>{{3, 1}}));
    EXPECT_EQ(level_ups, std::vector<bool>{true});
    EXPECT_EQ(saves, 2);  // once at the end of each level-up
    EXPECT_EQ(core().PlayerLevel, 3);
    EXPECT_EQ(core().PlayerXp, 3);
    // The requirement just met is saved because the next one is computed from it; without it a
    // restart could not continue the sequence.
    EXPECT_EQ(record().playerprevlevelxp(), 20);
    EXPECT_EQ(record().playernextlevelxp(), progression->NextLevelXPRequirement());
    EXPECT_FLOAT_EQ(progression->LevelProgress(),
                    3.0f / static_cast<float>(progression->NextLevelXPRequirement()));

    // A gain without a level-up still raises the event, now with false, but does not save.
    progression->add_xp(1, false);
    EXPECT_EQ(level_ups, (std::vector<bool>{true, false}));
    EXPECT_EQ(saves, 2);
}

TEST_F(ProgressionFixture, TwoLevelUpsBeforeTheCollectPayEachBandOnce) {
    // This band covers level 1 alone and the next one all later levels. Each level needs 10 XP,
    // and the gold of 1000 and 200 tells the two payments apart.
    const auto first = Band(1, 0.0f, 10.0f, 1000);
    const auto second = Band(9999, 0.0f, 10.0f, 200);
    DataManager::levelDataList = {first, second};
    progression->calc_xp_to_reach_next_level(1, 0);  // the current band is now `first`
    FakeLevelUpDialog dialog;
    progression->SetLevelUpDialog(&dialog);
    // Amounts are compared with this starting balance, because a new player may already own coins.
    const int coins = PlayerStats::GetAmount(PlayerResourceType::PrimaryCurrency);

    progression->add_xp(10, false);
    ASSERT_TRUE(dialog.open);  // the main page is current: it shows at once
    EXPECT_EQ(dialog.shown, first);
    // The dialog is still open, so the pending reward of the first band is paid on the spot and
    // the dialog is refreshed with the second. Otherwise the first 1000 would be replaced without
    // having been paid.
    progression->add_xp(10, false);  // before the collect
    EXPECT_EQ(dialog.shown, second);
    EXPECT_EQ(dialog.shown_level, 3);
    EXPECT_EQ(PlayerStats::GetAmount(PlayerResourceType::PrimaryCurrency), coins + 1000);

    // Pays the row shown by the dialog, 200, for 1200 in total. The counter at 0 means that no
    // level-up is left unpaid.
    progression->GiveLevelUpReward(dialog.shown);  // the collect button
    EXPECT_EQ(PlayerStats::GetAmount(PlayerResourceType::PrimaryCurrency), coins + 1200);
    EXPECT_EQ(progression->LevelUpCounter(), 0);
}

/// A dialog that, like the real one, announces a popup change while it opens.
class PopupRaisingLevelUpDialog : public FakeLevelUpDialog {
public:
    // The event is raised before the base call sets open, so listeners run while the dialog still
    // reports itself as inactive. That is the moment at which a second wait for the same reward
    // could begin.
    void ShowLevelUpDialog(const RowPtr<LevelData>& row, int level) override {
        ++shows;
        GUIPopup::OnPopupChangeEvent.Raise();
        FakeLevelUpDialog::ShowLevelUpDialog(row, level);
    }
    int shows = 0;
};

TEST_F(ProgressionFixture, TheDialogOpeningDoesNotStartASecondWaitForTheSameReward) {
    PopupRaisingLevelUpDialog dialog;
    progression->SetLevelUpDialog(&dialog);
    // A gain of exactly the requirement gives a single level-up, so more than one show would be a
    // repeat.
    progression->add_xp(progression->NextLevelXPRequirement(), false);
    game.RunFrames(180);  // three seconds of waits and page or popup changes
    EXPECT_EQ(dialog.shows, 1);
}

TEST_F(ProgressionFixture, WithoutADialogTheRewardIsGrantedWhenItWouldShow) {
    progression->SetLevelUpDialog(nullptr);  // the scene's own level-up dialog binds itself
    const int coins = PlayerStats::GetAmount(PlayerResourceType::PrimaryCurrency);
    const int cash = PlayerStats::GetAmount(PlayerResourceType::PremiumCurrency);
    // The first band covers level 1. It is taken before the gain, because levelling up may move on
    // to another band.
    const auto band = DataManager::levelDataList.front();
    std::vector<PlayerResourceChangeType> reasons;
    // Subscribed before the gain, since the grant happens inside add_xp: no frame is run between
    // that call and the checks.
    PlayerStats::on_player_resource_changed_event.Add(
        [&](PlayerResourceType, int, PlayerResourceChangeType reason) { reasons.push_back(reason); });
    progression->add_xp(10, false);
    EXPECT_EQ(PlayerStats::GetAmount(PlayerResourceType::PrimaryCurrency), coins + band->reward_gold);
    EXPECT_EQ(PlayerStats::GetAmount(PlayerResourceType::PremiumCurrency), cash + band->reward_cash);
    EXPECT_EQ(reasons, (std::vector<PlayerResourceChangeType>{PlayerResourceChangeType::Debug,
                                                              PlayerResourceChangeType::Debug,
                                                              PlayerResourceChangeType::Levelup}));
    EXPECT_EQ(progression->LevelUpCounter(), 0);
}

// Builds chests directly in the loaded tables and levels up once with a band that points at one of
// them.
class LevelChest : public ProgressionFixture {
protected:
    // Chest and rewards are linked by the group id, which must be the same in both dictionaries.
    // Each reward is a coin drop with its own id, such as one0.
    void AddChest(const std::string& id, int rewards) {
        auto chest = std::make_shared<ChestData>();
        chest->id = id;
        chest->rewards_group_id = id + "_group";
        DataManager::chestDataDic[id] = chest;
        for (int i = 0; i < rewards; ++i) {
            auto reward = std::make_shared<ChestRewardData>();
            reward->id = id + std::to_string(i);
            reward->reward_type = ChestRewardType::Coin;
            reward->reward_id = "1010";
            // An equal minimum and maximum leaves no random choice, so the stored amount must be
            // 3.
            reward->min_spawn_num = reward->max_spawn_num = 3;
            DataManager::chestRewardDataDic_GroupID.Append(chest->rewards_group_id, reward);
        }
    }
    // The dialog is bound so that the level-up waits for a collect instead of paying directly.
    // What the chest stores is in the save as soon as add_xp returns.
    void LevelUpWithChest(const std::string& chest) {
        FakeLevelUpDialog dialog;
        progression->SetLevelUpDialog(&dialog);
        DataManager::levelDataList = {Band(9999, 0.0f, 10.0f, 0, chest)};
        // Makes the new band current; replacing the list does not do that by itself, and the
        // level-up would use the chest of the old band.
        progression->calc_xp_to_reach_next_level(1, 0);
        // Start-up may have left entries, and the tests count from zero.
        record().clear_leveluprewards();
        progression->add_xp(progression->NextLevelXPRequirement(), false);
        // The dialog is a local of this function, so it is unbound before it goes out of scope.
        progression->SetLevelUpDialog(nullptr);
    }
};

TEST_F(LevelChest, AChestWithOneRewardIsStoredForTheDrop) {
    AddChest("one", 1);
    LevelUpWithChest("one");
    ASSERT_EQ(record().leveluprewards_size(), 1);
    // The table's reward type and the save's are separate enumerations, so the value must be
    // translated when it is stored.
    EXPECT_EQ(record().leveluprewards(0).rewardtype(),
              coinpusher::save::LevelUpRewardInfo_ChestRewardType_Coin);
    EXPECT_EQ(record().leveluprewards(0).rewardid(), "1010");
    EXPECT_EQ(record().leveluprewards(0).rewardamount(), 3);
}

// Two rewards in the group give no entry at all, not even one for the first of them.
TEST_F(LevelChest, AChestWithTwoRewardsStoresNothing) {
    AddChest("two", 2);
    LevelUpWithChest("two");
    EXPECT_EQ(record().leveluprewards_size(), 0);
}

TEST_F(ProgressionFixture, StoredRewardsDropInOrderAndCountDownInTheSave) {
    std::vector<std::string> dropped;
    // Replaces the machine's dropper with a recorder; one call stands for one coin.
    progression->rewardCoinDropper = [&](const std::string& id) { dropped.push_back(id); };
    auto add = [](coinpusher::save::LevelUpRewardInfo_ChestRewardType type, const char* id, int amount) {
        Reward* entry = record().add_leveluprewards();
        entry->set_rewardtype(type);
        entry->set_rewardid(id);
        entry->set_rewardamount(amount);
    };
    record().clear_leveluprewards();
    add(coinpusher::save::LevelUpRewardInfo_ChestRewardType_Coin, "1005", 2);
    // An entry of another type stands between the coins. It must not reach the coin dropper, nor
    // block the entry behind it.
    add(coinpusher::save::LevelUpRewardInfo_ChestRewardType_Prize, "p", 1);
    add(coinpusher::save::LevelUpRewardInfo_ChestRewardType_Coin, "1001", 1);

    // The first coin falls within the call itself and the rest follow over later frames. Its count
    // in the save goes from 2 to 1 at once.
    progression->HandleLevelUpReward();
    EXPECT_EQ(dropped, std::vector<std::string>{"1005"});
    ASSERT_EQ(record().leveluprewards_size(), 3);
    EXPECT_EQ(record().leveluprewards(0).rewardamount(), 1);  // a stop now drops only the rest

    game.RunSeconds(3.0);
    // Both 1005 coins come before the 1001. The prize entry has left the save too, though nothing
    // was dropped for it.
    EXPECT_EQ(dropped, (std::vector<std::string>{"1005", "1005", "1001"}));
    EXPECT_EQ(record().leveluprewards_size(), 0);
}

TEST_F(ProgressionFixture, AMachineGoneMidDropLeavesTheRestStoredAndLaterDropsResume) {
    std::vector<std::string> dropped;
    progression->rewardCoinDropper = [&](const std::string& id) { dropped.push_back(id); };
    record().clear_leveluprewards();
    Reward* entry = record().add_leveluprewards();
    entry->set_rewardtype(coinpusher::save::LevelUpRewardInfo_ChestRewardType_Coin);
    entry->set_rewardid("1005");
    entry->set_rewardamount(3);

    progression->HandleLevelUpReward();
    ASSERT_EQ(dropped.size(), 1u);
    // An empty dropper must end the routine without taking another coin: of 3 coins one has
    // fallen, so 2 stay stored.
    progression->rewardCoinDropper = nullptr;  // the machine unloads between two coins
    game.RunSeconds(2.0);
    ASSERT_EQ(record().leveluprewards_size(), 1);
    EXPECT_EQ(record().leveluprewards(0).rewardamount(), 2);

    progression->rewardCoinDropper = [&](const std::string& id) { dropped.push_back(id); };
    // A new call picks up the stored remainder, 2 coins, which makes 3 with the one dropped
    // before. It also shows that the interrupted routine no longer counts as running.
    progression->HandleLevelUpReward();
    game.RunSeconds(2.0);
    EXPECT_EQ(dropped.size(), 3u);
    EXPECT_EQ(record().leveluprewards_size(), 0);
}

TEST_F(ProgressionFixture, AThrowingDropperDoesNotBlockLaterDrops) {
    std::vector<std::string> dropped;
    // The exception leaves the routine in mid-drop, which must still clear whatever marks a drop
    // as running, or later calls would be ignored.
    progression->rewardCoinDropper = [](const std::string&) { throw std::runtime_error("no pool"); };
    record().clear_leveluprewards();
    Reward* entry = record().add_leveluprewards();
    entry->set_rewardtype(coinpusher::save::LevelUpRewardInfo_ChestRewardType_Coin);
    entry->set_rewardid("1005");
    // One of the two coins is taken from the save before the dropper is called and is lost with
    // the exception, so a single coin remains for the retry.
    entry->set_rewardamount(2);
    {
        engine::LogCapture log;
        progression->HandleLevelUpReward();  // the routine ends by the exception, which is logged
    }
    progression->rewardCoinDropper = [&](const std::string& id) { dropped.push_back(id); };
    progression->HandleLevelUpReward();
    game.RunSeconds(2.0);
    EXPECT_EQ(dropped.size(), 1u);  // the coin taken by the failed drop is not dropped twice
    EXPECT_EQ(record().leveluprewards_size(), 0);
}

TEST_F(ProgressionFixture, RewardsClearedDuringAPauseDropNothing) {
    std::vector<std::string> dropped;
    progression->rewardCoinDropper = [&](const std::string& id) { dropped.push_back(id); };
    record().clear_leveluprewards();
    Reward* entry = record().add_leveluprewards();
    entry->set_rewardtype(coinpusher::save::LevelUpRewardInfo_ChestRewardType_Coin);
    entry->set_rewardid("1005");
    entry->set_rewardamount(2);

    // Set before the call, so the routine starts but holds back even its first coin.
    progression->pauseRewardSpawn = true;
    progression->HandleLevelUpReward();
    game.RunSeconds(0.5);
    // The entry vanishes while the routine waits. On resuming it has to look at the save again,
    // because a reference to the entry kept across the wait would no longer be valid.
    record().clear_leveluprewards();
    progression->pauseRewardSpawn = false;
    game.RunSeconds(2.0);
    EXPECT_TRUE(dropped.empty());
    EXPECT_EQ(record().leveluprewards_size(), 0);
}

class Vip : public ProgressionFixture {
protected:
    // The base SetUp goes first, because it loads the table that is replaced here.
    void SetUp() override {
        ProgressionFixture::SetUp();
        DataManager::vipDataList.clear();
        for (int i = 0; i < 8; ++i) {
            auto row = std::make_shared<VIPData>();
            row->id = i + 1;
            // The thresholds run from 100 to 800. Ids count from 1 while vipLevel is an index from
            // 0, so level 1 belongs to the row with id 2 and needs 200 points.
            row->vip_points = 100 * (i + 1);
            DataManager::vipDataList.push_back(row);
        }
        Progression::OnVipLevelChangeEvent.Add([this] { ++vip_changes; });
    }
    int vip_changes = 0;
};

TEST_F(Vip, PointsOverTheThresholdRaiseOneLevelAndKeepTheRest) {
    core().vipPoints = 90;
    // 90 + 30 = 120 passes the threshold of 100 at level 0 and leaves 20. The points go through
    // PlayerStats, so the path from a resource change to the VIP level is tested too.
    PlayerStats::AddAmount(PlayerResourceType::VIPPoints, 30, PlayerResourceChangeType::Reward);
    EXPECT_EQ(core().vipLevel, 1);
    EXPECT_EQ(progression->CurrentVIPPoints(), 20);
    EXPECT_EQ(progression->CurrentVIPData()->id, 2);
    EXPECT_EQ(vip_changes, 1);
    // 20 + 5000 would cover several levels, but one call raises one level and takes its 200; the
    // other 4820 points stay for later calls.
    PlayerStats::AddAmount(PlayerResourceType::VIPPoints, 5000, PlayerResourceChangeType::Reward);
    EXPECT_EQ(core().vipLevel, 2);  // one level per call
    EXPECT_EQ(core().vipPoints, 20 + 5000 - 200);
}

TEST_F(Vip, ReachingTheLastOfEightLevelsFillsTheBarAndLaterPointsAreIgnored) {
    core().vipLevel = 6;
    core().vipPoints = 0;
    // Level 6 needs 700, which is met exactly and leads to index 7, the last row. Subtracting
    // would leave 0 and an empty bar, so the points are set to 700 instead.
    PlayerStats::AddAmount(PlayerResourceType::VIPPoints, 700, PlayerResourceChangeType::Reward);
    EXPECT_EQ(core().vipLevel, 7);
    EXPECT_TRUE(progression->IsMaxVipLevel());
    EXPECT_EQ(core().vipPoints, 700);  // the threshold of the row below the last
    // At the last level new points are discarded: they neither add up nor raise the level event
    // again.
    PlayerStats::AddAmount(PlayerResourceType::VIPPoints, 10, PlayerResourceChangeType::Reward);
    EXPECT_EQ(core().vipLevel, 7);
    EXPECT_EQ(core().vipPoints, 700);
    EXPECT_EQ(vip_changes, 1);
}

TEST_F(Vip, AVipLevelWithoutARowIsLoggedAndChangesNothing) {
    // The eight rows have indexes 0 to 7, so 12 has none. The call must return before adding the
    // 10 points, which leaves the 5 untouched.
    core().vipLevel = 12;
    core().vipPoints = 5;
    engine::LogCapture log;
    PlayerStats::AddAmount(PlayerResourceType::VIPPoints, 10, PlayerResourceChangeType::Reward);
    EXPECT_EQ(core().vipPoints, 5);
    EXPECT_TRUE(log.Contains("no VIP row"));
}

class Upgrades : public ProgressionFixture {
protected:
    // Replaces the row of one upgrade type. The amounts are a list separated by semicolons, and
    // the stored level is the index into it, counted from 0.
    void Row(UpgradeType type, UpgradeCostType cost, const char* amounts) {
        auto row = std::make_shared<UpgradeData>();
        row->type = type;
        row->cost_type = cost;
        row->amount = amounts;
        DataManager::upgradeDataDic[static_cast<int>(type)] = row;
    }
    // Writes straight to the saved record and so passes by any range check, which lets a test
    // store a level that the row does not have.
    static void StoreLevel(UpgradeType type, int level) {
        (*record().mutable_playerupgradelevelnogc())[static_cast<int>(type)] = level;
    }
};

TEST_F(Upgrades, TheValueIsTheAmountAtTheStoredLevelClampedAndWrittenBack) {
    Row(UpgradeType::ShakePower, UpgradeCostType::Prize, "1;1.5;2");
    StoreLevel(UpgradeType::ShakePower, 1);
    EXPECT_FLOAT_EQ(progression->GetUpgradePropertyByType(UpgradeType::ShakePower), 1.5f);
    // Index 9 lies beyond the three amounts, so the last one, 2, is used. The read also corrects
    // the save to index 2, so later reads start from a valid level.
    StoreLevel(UpgradeType::ShakePower, 9);
    EXPECT_FLOAT_EQ(progression->GetUpgradePropertyByType(UpgradeType::ShakePower), 2.0f);
    EXPECT_EQ(record().playerupgradelevelnogc().at(static_cast<int>(UpgradeType::ShakePower)), 2);
}

TEST_F(Upgrades, AnUpgradeThatCostsNothingAlwaysReadsItsFirstAmount) {
    Row(UpgradeType::CoinDouble, UpgradeCostType::None, "3;4;5");
    // The stored level 2 would select 5. With no cost type the level is ignored and the first
    // amount, 3, is returned.
    StoreLevel(UpgradeType::CoinDouble, 2);
    EXPECT_FLOAT_EQ(progression->GetUpgradePropertyByType(UpgradeType::CoinDouble), 3.0f);
}

TEST_F(Upgrades, ATypeWithoutARowReadsZeroAndIsReportedOnce) {
    DataManager::upgradeDataDic.erase(static_cast<int>(UpgradeType::SilverBurst));
    engine::LogCapture log;
    EXPECT_EQ(progression->GetUpgradePropertyByType(UpgradeType::SilverBurst), 0.0f);
    // Read twice because values may be asked for repeatedly: both reads give 0, but the warning
    // appears once.
    EXPECT_EQ(progression->GetUpgradePropertyByType(UpgradeType::SilverBurst), 0.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "SilverBurst"), 1);
}

TEST_F(Upgrades, DebugValuesReplaceTheTableForTypesOneToTwentyOne) {
    Row(UpgradeType::ShakePower, UpgradeCostType::None, "7");
    Row(UpgradeType::BuffCountLimit, UpgradeCostType::None, "6");
    // The debug value 12 replaces the table's 7 for ShakePower, while BuffCountLimit lies outside
    // the replaced range and still reads its 6 from the table.
    progression->enableUpgradeDebug = true;
    EXPECT_FLOAT_EQ(progression->GetUpgradePropertyByType(UpgradeType::ShakePower), 12.0f);
    EXPECT_FLOAT_EQ(progression->GetUpgradePropertyByType(UpgradeType::DailyQuestExtraCoin), 1.0f);
    EXPECT_FLOAT_EQ(progression->GetUpgradePropertyByType(UpgradeType::BuffCountLimit), 6.0f);
}

// Loading must cope with a save that holds more XP than its level needs. It runs the same steps as
// a gain, but pays nothing.
TEST(ProgressionLoad, XpStoredBeyondTheRequirementCatchesUpLevelsWithoutRewards) {
    GameHarness game;
    game.Start();
    game.RunUntilLoaded();
    SavedDataManager::playerCoreData()->PlayerLevel = 1;
    // At level 1 with a previous requirement of 0, the levels take 10 and then 20, which leads to
    // level 3 with 4 XP left.
    SavedDataManager::playerCoreData()->PlayerXp = 10 + 20 + 4;
    SavedDataManager::playerSave()->record().set_playerprevlevelxp(0);
    // The change must be written out before the restart, because the second start reads the stored
    // data.
    SavedDataManager::SavePlayerData();
    // Copied as a plain number, so it stays valid after the shutdown and shows that catching up
    // paid no coins.
    const int coins = SavedDataManager::playerCoreData()->primaryCurrencyAmount;
    game.Shutdown();
    game.Start();
    // Fetched again, since the earlier game was shut down. The levels have already caught up after
    // Start, without waiting for the loading to finish.
    Progression* progression = Progression::Instance();
    ASSERT_NE(progression, nullptr);
    EXPECT_EQ(progression->CurrentLevel(), 3);
    EXPECT_EQ(progression->CurrentXP(), 4);
    EXPECT_EQ(SavedDataManager::playerCoreData()->primaryCurrencyAmount, coins);
}

}  // namespace
