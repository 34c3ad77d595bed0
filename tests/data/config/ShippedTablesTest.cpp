// The tables shipped in assets/Data load without a warning and pass every consistency check.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <set>
#include <string>

#include "data/config/ConfigTableAudit.h"
#include "data/config/DataManager.h"
#include "data/config/DataReader.h"
#include "engine/platform/MemoryPreferences.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

// Joins the problems one per line. A clean check gives an empty string, so comparing with "" makes
// a failure print every problem instead of a count.
std::string Joined(const std::vector<std::string>& problems) {
    std::string text;
    for (const auto& problem : problems)
        text += problem + "\n";
    return text;
}

// Loads the real tables again for each test, with in-memory preferences so that the load does not
// write to those bound before.
class ShippedTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Bound before LoadData, because the load stores a new-player key in the preferences. The
        // earlier backend is kept for TearDown.
        previous = engine::PlayerPrefs::Bind(&prefs);
        DataReader::SetAssetRoot(std::filesystem::path(COINPUSHER_SOURCE_DIR) / "assets");
        // LoadData returns at once when tables are already loaded, so whatever an earlier test
        // left must go first.
        DataManager::Unload();
        DataManager::SetServices({});
        // The capture ends with SetUp, so the counts and text that the tests need are copied into
        // members here.
        engine::LogCapture capture;
        DataManager::LoadData();
        load_warnings = capture.Count(engine::LogLevel::Warning) + capture.Count(engine::LogLevel::Error);
        for (const auto& entry : capture.entries())
            if (entry.level >= engine::LogLevel::Warning)
                load_log += entry.text + "\n";
    }
    void TearDown() override {
        DataManager::Unload();
        // The earlier backend returns before the prefs member is destroyed, so no pointer to it
        // stays bound.
        engine::PlayerPrefs::Bind(previous);
    }

    engine::MemoryPreferences prefs;
    engine::PreferenceBackend* previous = nullptr;
    int load_warnings = 0;
    std::string load_log;
};

TEST_F(ShippedTablesTest, LoadWithoutWarnings) {
    // The collected log text is attached, so a failure shows which table or cell caused the
    // warning.
    EXPECT_EQ(load_warnings, 0) << load_log;
}

TEST_F(ShippedTablesTest, PassTheEditorsChecks) {
    engine::LogCapture quiet;
    EXPECT_EQ(Joined(DataManager::CheckChestDataUnlockLevel()), "");
    EXPECT_EQ(Joined(DataManager::CheckChestRewardData()), "");
    EXPECT_EQ(Joined(DataManager::CheckCollectionAndUpgradeData()), "");
}

TEST_F(ShippedTablesTest, EveryReferenceResolvesAndTheGameHasWhatItNeeds) {
    engine::LogCapture quiet;
    EXPECT_EQ(Joined(ConfigTableAudit::Run()), "");
}

// These counts are tied to the shipped files: adding or removing a row in one of these tables
// means changing its number here. The dash points have a lower bound instead and may grow.
TEST_F(ShippedTablesTest, HoldTheRowsTheGameCounts) {
    EXPECT_EQ(DataManager::vipDataList.size(), 8u);
    EXPECT_EQ(DataManager::questDataDic_GropID.size(), 10u);
    EXPECT_GE(DataManager::dashPointDataList.size(), 7u);
    EXPECT_EQ(DataManager::GetShopDataListByShopDataType(ShopDataType::Cash).size(), 6u);
    EXPECT_EQ(DataManager::pigDataList.size(), 6u);
    EXPECT_EQ(DataManager::badgeThemeList.size(), 10u);
    EXPECT_EQ(DataManager::badgeDataDic.size(), 90u);
    EXPECT_EQ(DataManager::machineThemeDataList.size(), 5u);
    EXPECT_EQ(DataManager::boostDataDic.size(), 9u);
    EXPECT_EQ(DataManager::collectionDataDic.size(), 17u);
    EXPECT_NE(DataManager::GetItemDataByID("1005"), nullptr);
    EXPECT_NE(DataManager::GetItemDataByID("1015"), nullptr);
}

// The start-up tells a missing table set by this list: it must name exactly the shipped files, and
// the loader must read every one of them (a table left out of a copy is reported by its name).
TEST(TableNames, NameEveryShippedTableAndEachIsRead) {
    const std::filesystem::path shipped = std::filesystem::path(COINPUSHER_SOURCE_DIR) / "assets" / "Data";
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(shipped))
        if (entry.path().extension() == ".csv")
            files.insert(entry.path().stem().string());
    // Comparing sets ignores order and fails both ways: on a listed name without a file and on a
    // file that is not listed.
    const std::set<std::string> listed(DataManager::kTableNames.begin(), DataManager::kTableNames.end());
    EXPECT_EQ(listed, files);

    engine::MemoryPreferences prefs;
    engine::PreferenceBackend* previous = engine::PlayerPrefs::Bind(&prefs);
    // mkdtemp replaces the X characters in place, so the pattern must be a writable array and not
    // a pointer to a literal.
    char pattern[] = "/tmp/coinpusher-tables-XXXXXX";
    const std::filesystem::path root = mkdtemp(pattern);
    // Each pass loads a copy of the tables with one file left out. The loader complains about a
    // file by name when it tries to read it, so the message proves that the table is used.
    for (const char* left_out : DataManager::kTableNames) {
        // Clears the previous pass; otherwise the file to be left out now would still be there
        // from last time.
        std::filesystem::remove_all(root / "Data");
        std::filesystem::create_directories(root / "Data");
        for (const std::string& name : files)
            if (name != left_out)
                std::filesystem::copy_file(shipped / (name + ".csv"), root / "Data" / (name + ".csv"));
        DataReader::SetAssetRoot(root);
        // Without this the second pass would find the tables loaded, read nothing and report
        // nothing.
        DataManager::Unload();
        DataManager::SetServices({});
        engine::LogCapture capture;
        DataManager::LoadData();
        bool reported = false;
        for (const auto& entry : capture.entries())
            reported |= entry.text == std::string("load data file error = ") + left_out;
        // The exit rows come from one of the two detainment tables, by the A/B group: only that one is read.
        if (std::string(left_out).rfind("DetainmentData", 0) != 0) {
            EXPECT_TRUE(reported) << left_out << " is listed but not read";
        }
    }
    // The asset root and the preferences are process-wide, so they are put back before the
    // temporary folder and the local backend go away.
    DataManager::Unload();
    DataReader::SetAssetRoot(std::filesystem::path(COINPUSHER_SOURCE_DIR) / "assets");
    engine::PlayerPrefs::Bind(previous);
    std::filesystem::remove_all(root);
}

}  // namespace
