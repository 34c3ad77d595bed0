/*
 * Checks that the audit of the configuration tables reports an XP curve too steep for its counter.
 * The fixture copies the shipped tables into its own data directory; the test then writes its own
 * LevelData, loads everything and searches the audit's messages.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TableFixture.h"
#include "data/config/ConfigTableAudit.h"
#include "engine/core/Log.h"

namespace {

class ConfigAudit : public TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        const auto shipped = std::filesystem::path(COINPUSHER_SOURCE_DIR) / "assets" / "Data";
        // Runs after the base SetUp, since the copies need root / "Data" to exist. copy_file
        // throws when the target file is already there.
        for (const auto& entry : std::filesystem::directory_iterator(shipped))
            std::filesystem::copy_file(entry.path(), root / "Data" / entry.path().filename());
    }
};

TEST_F(ConfigAudit, AnXpCurveBeyondWhatTheCounterHoldsIsReportedNotOverflowed) {
    // One band to level 9999 that doubles the requirement: at level 31 it passes what an int holds.
    WriteTable(
        "LevelData",
        "*,id,level_min,reward_gold,reward_cash,reward_vippoint,reward_chest,parameter_a,parameter_b,v1_gold,"
        "v2_gold,v3_gold,v4_gold,v5_gold,v6_gold,v7_gold,v1_cash,v2_cash,v3_cash,v4_cash,v5_cash,v6_cash,"
        "v7_cash,pig_gold\n"
        "*,1,9999,20,1,1,level_01,2,1,0,2,4,6,8,10,12,0,0,0,1,1,1,2,240\n");
    engine::LogCapture log;
    DataManager::LoadData();
    // Joined into one text, so the expected message is found among any others and a failure prints
    // them all.
    std::string problems;
    for (const std::string& problem : ConfigTableAudit::Run())
        problems += problem + "\n";
    EXPECT_NE(problems.find("LevelData 1: level 31 needs more XP than the XP counter can hold"),
              std::string::npos)
        << problems;
}

}  // namespace
