/*
 * Checks how the game's data folder is chosen, how the running program is found, and how missing
 * tables are detected and reported. The first test works on made-up paths, while the last builds a
 * temporary folder on disk and feeds the list of missing tables into the message.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "tools/AssetLocator.h"

namespace fs = std::filesystem;

namespace {

// The default goes up from bin to /opt/game and down into share/coinpusher. An empty variable
// counts as unset, and a set one is returned unchanged.
TEST(AssetLocator, TheVariableWinsElseTheDataFolderBesideTheProgramsFolder) {
    const fs::path program = "/opt/game/bin/coinpusher";
    EXPECT_EQ(AssetLocator::Locate(program, nullptr), fs::path("/opt/game/share/coinpusher"));
    EXPECT_EQ(AssetLocator::Locate(program, ""), fs::path("/opt/game/share/coinpusher"));
    EXPECT_EQ(AssetLocator::Locate(program, "/srv/tables"), fs::path("/srv/tables"));
}

TEST(AssetLocator, TheRunningProgramIsFound) {
    const fs::path self = AssetLocator::RunningExecutable();
    ASSERT_FALSE(self.empty());
    EXPECT_TRUE(fs::is_regular_file(self));
    EXPECT_TRUE(self.is_absolute());
}

TEST(AssetLocator, NamesTheMissingTablesAndWhatToDo) {
    // mkdtemp writes the generated name over the X characters, so this must be a writable array.
    char pattern[] = "/tmp/coinpusher-assets-XXXXXX";
    const fs::path root = mkdtemp(pattern);
    fs::create_directories(root / "Data");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // check.
    std::ofstream(root / "Data" / "LevelData.csv") << "*id\n";
    fs::create_directories(root / "Data" / "ItemData.csv");  // a folder, not a table

    // Missing names come back in the order they were asked for.
    const auto missing = AssetLocator::MissingTables(root, {"LevelData", "ItemData", "PrizeData"});
    EXPECT_EQ(missing, (std::vector<std::string>{"ItemData", "PrizeData"}));
    EXPECT_TRUE(AssetLocator::MissingTables(root, {"LevelData"}).empty());

    const std::string installed = AssetLocator::MissingTablesMessage(root, missing, false);
    // Only the first missing table is named and the rest are counted: two missing give "and 1
    // more".
    EXPECT_EQ(installed, "coinpusher: the game's tables are missing: no Data/ItemData.csv and 1 more in " +
                             root.string() +
                             "; reinstall the game, or set COINPUSHER_ASSET_DIR to the folder "
                             "that holds Data/");
    const std::string from_variable = AssetLocator::MissingTablesMessage(root, {"PrizeData"}, true);
    EXPECT_EQ(from_variable, "coinpusher: the game's tables are missing: no Data/PrizeData.csv in " +
                                 root.string() +
                                 " (from COINPUSHER_ASSET_DIR); point it at the folder that holds Data/");
    fs::remove_all(root);
}

}  // namespace
