// Loading the tables: A/B group and version, shared rows, sorted lists and the lookups.
#include <gtest/gtest.h>

#include <algorithm>

#include "TableFixture.h"
#include "data/config/DataManager.h"

namespace {

// Each test starts from unloaded tables and default services, because the base fixture resets
// both. The order inside a test matters: write the files, set a host if one is wanted, then call
// LoadData.
class DataManagerTest : public TableFixture {
protected:
    // The rows are chosen so that a wrong lookup gives a visibly different answer. Group g1 holds
    // two rewards, which is enough for chest c1 (2 wanted) and one short for c2 (3 wanted).
    void WriteSmallTables() {
        WriteTable("ChestRewardData",
                   "*,id,rewards_group_id,weight,reward_type,reward_id,min_spawn_num,max_spawn_num,level_min,"
                   "level_max,vip_min,vip_max,guarantee\n"
                   "*,r1,g1,1,PlayerResource,PrimaryCurrency,1,3,1,9999,1,8,false\n"
                   "*,r2,g1,1,Coin,1005,1,1,1,9999,1,8,false\n");
        WriteTable("ChestData", "*,id,rewards_group_id,num_rewards\n*,c1,g1,2\n*,c2,g1,3\n");
        // The file order 5, 1, 3 is deliberately unsorted, so a list that comes out ascending must
        // have been sorted by the loader.
        WriteTable("MachineThemeData", "*,id,unlock_level\n*,5,5\n*,1,1\n*,3,3\n");
        // Row 1 is an Exit row of level 10 in both detainment tables, but pays 100 here and 200 in
        // the B table. The video reward therefore tells which of the two was read.
        WriteTable("DetainmentData", "*,id,type,level,video_reward,free_reward\n*,1,Exit,10,100,10\n");
        WriteTable("DetainmentDataB",
                   "*,id,type,level,video_reward,free_reward\n*,1,Exit,10,200,20\n*,2,Exit,30,300,30\n"
                   "*,3,NotEnoughCoin,5,50,5\n");
        // SlotSpins appears twice with different cooldowns, to pin which row a lookup by placement
        // returns.
        WriteTable("IncentVideoData", "*,type,cooldown\n*,Global,30\n*,SlotSpins,60\n*,SlotSpins,90\n");
        WriteTable("PlayerResourcesData", "*,id,name_singular\n*,PrimaryCurrency,Coin\n");
    }
    // Must run before LoadData, which asks the services during the load. The version lambdas
    // capture the fixture, so they may not outlive it; the base TearDown replaces the services
    // before the fixture is destroyed.
    void UseHost(int group) {
        DataManagerServices services;
        // The group is captured by value because the lambda is called after UseHost has returned.
        services.GetABTestType = [group] { return group; };
        services.GetSavedVersion = [this] { return saved_version; };
        services.SetSavedVersion = [this](const std::string& v) { saved_version = v; };
        DataManager::SetServices(services);
    }
    std::string saved_version;
};

TEST_F(DataManagerTest, WithoutAHostTheDeviceIsInGroupB) {
    WriteSmallTables();
    DataManager::LoadData();
    EXPECT_TRUE(DataManager::useBConfig);
    EXPECT_TRUE(DataManager::modifyExitReward);
    // The B table is the one read: it has three rows, the A table one.
    auto row = DataManager::GetDetainmentDataByTypeAndLevel(DetainmentType::Exit, 0);
    // Level 0 lies below both Exit rows of the B table, so the level 10 row answers, with 200.
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->video_reward, 200);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("IsNewPlayerV6.9"));
    // With no host to say otherwise the player counts as new, and the load stores 1.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsNewPlayerV6.9", -1), 1);
}

TEST_F(DataManagerTest, AFirstRunFixesTheVersionOfItsGroup) {
    WriteSmallTables();
    // The version left by an earlier run moves to lastVersion, and the saved one becomes 6.9 with
    // the suffix of the group, here _A for group 1.
    saved_version = "6.8_A";
    UseHost(1);
    DataManager::LoadData();
    EXPECT_FALSE(DataManager::useBConfig);
    EXPECT_EQ(DataManager::lastVersion, "6.8_A");
    EXPECT_EQ(saved_version, "6.9_A");
    EXPECT_EQ(DataManager::GetDetainmentDataByTypeAndLevel(DetainmentType::Exit, 0)->video_reward, 100);
}

TEST_F(DataManagerTest, ADeviceThatHasTheVersionKeyKeepsItsVersion) {
    WriteSmallTables();
    // The key is present although its value is 0, which is enough to make the load leave the saved
    // version alone.
    engine::PlayerPrefs::SetInt("IsNewPlayerV6.9", 0);
    saved_version = "6.9_A";
    UseHost(2);  // the host now answers the other group
    DataManager::LoadData();
    EXPECT_EQ(saved_version, "6.9_A");
    EXPECT_TRUE(DataManager::useBConfig);  // the tables still follow today's answer
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsNewPlayerV6.9", -1), 0);
}

TEST_F(DataManagerTest, AnOldPlayerOnAFirstInstallIsReportedOnce) {
    int reports = 0;
    DataManagerServices services;
    services.IsNewPlayer = [] { return false; };
    // The report needs both answers: the player is not new, and the install state is that of a
    // first time.
    services.GetFirstTimeInstallState = [] { return true; };
    services.LogOldUserVersionB = [&reports] { ++reports; };
    DataManager::SetServices(services);
    // No table file is written in this test, so the load logs its absent tables; the capture takes
    // those messages.
    engine::LogCapture quiet;
    DataManager::LoadData();
    DataManager::LoadData();
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsNewPlayerV6.9", -1), 0);
}

TEST_F(DataManagerTest, ASecondLoadDoesNothing) {
    WriteSmallTables();
    DataManager::LoadData();
    auto first = DataManager::GetChestDataByID("c1");
    // The file changes after the first load. If the second load read it again, c9 would be found
    // and c1 would be gone.
    WriteTable("ChestData", "*,id,rewards_group_id,num_rewards\n*,c9,g1,1\n");
    DataManager::LoadData();
    // Comparing pointers also rules out a reload that builds an equal row in a new object.
    EXPECT_EQ(DataManager::GetChestDataByID("c1"), first);
    EXPECT_EQ(DataManager::GetChestDataByID("c9"), nullptr);
}

TEST_F(DataManagerTest, ARowInTwoContainersIsOneObject) {
    WriteSmallTables();
    DataManager::LoadData();
    auto by_id = DataManager::GetChestRewrdDataByID("r1");
    auto group = DataManager::GetChestRewardDataListByChestGroupID("g1");
    // The size is asserted fatally because the next line indexes the list.
    ASSERT_EQ(group.size(), 2u);
    // Both containers share the row, so a change made through one lookup is seen through the
    // other.
    EXPECT_EQ(by_id, group[0]);
}

TEST_F(DataManagerTest, MissingTablesAreLoggedAndTheirLookupsFindNothing) {
    engine::LogCapture log;
    DataManager::LoadData();
    // The load counts as done even when no file was found, so a later LoadData does not try again
    // until Unload.
    EXPECT_TRUE(DataManager::initFlag);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "load data file error = "),
              23);  // one of the two detainment tables
    EXPECT_EQ(DataManager::GetItemDataByID("1005"), nullptr);
    EXPECT_EQ(DataManager::GetUpgradeDataByType(UpgradeType::CoinDouble), nullptr);
    EXPECT_TRUE(DataManager::GetShopDataListByShopDataType(ShopDataType::Cash).empty());
    EXPECT_EQ(DataManager::GetDetainmentDataByTypeAndLevel(DetainmentType::Exit, 1), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Can't find target detainment data. Exit"), 1);
}

TEST_F(DataManagerTest, MachineThemesAreSortedByUnlockLevel) {
    WriteSmallTables();
    DataManager::LoadData();
    std::vector<int> levels;
    for (const auto& theme : DataManager::machineThemeDataList)
        levels.push_back(theme->unlock_level);
    EXPECT_EQ(levels, (std::vector<int>{1, 3, 5}));
    // Themes are looked up by their id and not by position: id 3 sits at index 1 after sorting.
    EXPECT_EQ(DataManager::GetMachineThemeDataByID(3), DataManager::machineThemeDataList[1]);
}

// A row covers the levels up to and including its own. With Exit rows at 10 and 30, level 10 still
// gets 200, level 11 gets 300, and 31 is past the last row and gets null. The NotEnoughCoin row at
// level 5 must not answer for Exit at level 0, where it would give 50.
TEST_F(DataManagerTest, DetainmentRowsApplyUpToTheirLevel) {
    WriteSmallTables();
    DataManager::LoadData();
    const struct {
        int level;
        int expected_video;  // 0: nothing
    } cases[] = {{0, 200}, {10, 200}, {11, 300}, {30, 300}, {31, 0}};
    for (const auto& c : cases) {
        auto row = DataManager::GetDetainmentDataByTypeAndLevel(DetainmentType::Exit, c.level);
        EXPECT_EQ(row ? row->video_reward : 0, c.expected_video) << c.level;
    }
}

TEST_F(DataManagerTest, LookupsByPlacementAndResourceName) {
    WriteSmallTables();
    DataManager::LoadData();
    // Of the two SlotSpins rows the first in the file wins, so 60 and not 90.
    EXPECT_EQ(DataManager::GetIncentVideoDataByType(IncentVideoPlacement::SlotSpins)->cooldown, 60);
    EXPECT_EQ(DataManager::GetIncentVideoDataByType(IncentVideoPlacement::MysteryBox), nullptr);
    EXPECT_NE(DataManager::GetPlayerResourceDataByID("PrimaryCurrency"), nullptr);
    // A resource can be named by its number in text as well as by its name; both reach the same
    // row object.
    EXPECT_EQ(DataManager::GetPlayerResourceDataByID("2"),
              DataManager::GetPlayerResourceDataByID("PrimaryCurrency"));
    // The capture starts after the successful lookups, so the single error belongs to the unknown
    // name.
    engine::LogCapture log;
    EXPECT_EQ(DataManager::GetPlayerResourceDataByID("Gold"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(DataManagerTest, TheChestCheckNamesAChestThatCannotFillItsRewards) {
    WriteSmallTables();
    DataManager::LoadData();
    engine::LogCapture quiet;
    auto problems = DataManager::CheckChestRewardData();
    auto count = [&problems](std::string_view needle) {
        return std::count_if(problems.begin(), problems.end(),
                             [needle](const std::string& p) { return p.find(needle) != std::string::npos; });
    };
    // The text is matched letter for letter, spelling included, so rewording the message in the
    // check breaks this test.
    EXPECT_EQ(count("ChestId:c2 is wrong, AvailabelRewardsCount:2 TargetrewardsCount:3"), 1);
    EXPECT_EQ(count("ChestId:c1"), 0);
    EXPECT_EQ(count("target id 1005 does not exist"), 1);  // no item table in this fixture
}

}  // namespace
