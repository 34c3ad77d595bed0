/*
 * Checks how the data directory is chosen from an override, an XDG value and a home directory, and
 * how its folders are then created on disk.
 */
#include "engine/platform/DataPaths.h"

#include <gtest/gtest.h>

#include <fstream>

#include "TempDirectory.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct ResolveCase {
    const char* dataDir;
    const char* xdgDataHome;
    const char* home;
    const char* expected;
};

TEST(DataPaths, ResolvesOverrideThenXdgThenHome) {
    // The override is taken as it stands, while the other two sources get a subfolder added. The
    // last row shows that a relative XDG path is passed over in favour of home.
    const ResolveCase cases[] = {
        {"/tmp/mine", "/xdg", "/home/ann", "/tmp/mine"},
        {"", "/xdg", "/home/ann", "/xdg/coinpusher"},
        {"", "", "/home/ann", "/home/ann/.local/share/coinpusher"},
        {"", nullptr, "/home/ann", "/home/ann/.local/share/coinpusher"},
        {"", "relative/xdg", "/home/ann", "/home/ann/.local/share/coinpusher"},
    };
    for (const ResolveCase& c : cases) {
        const DataPaths paths = DataPaths::Resolve(c.dataDir, c.xdgDataHome, c.home);
        EXPECT_EQ(paths.PersistentDataPath(), std::filesystem::path(c.expected)) << c.expected;
        EXPECT_EQ(paths.FilesPath(), std::filesystem::path(c.expected) / "files");
        EXPECT_EQ(paths.PreferenceStorePath(), std::filesystem::path(c.expected) / "prefs.sqlite3");
    }
}

TEST(DataPaths, CreatesMissingDirectoriesAndReportsAFileInTheWay) {
    test::TempDirectory dir;
    // Neither a nor b exists yet, so the parents have to be created too.
    const DataPaths paths(dir.path() / "a" / "b");
    EXPECT_TRUE(paths.EnsureDirectories());
    EXPECT_TRUE(std::filesystem::is_directory(paths.FilesPath()));
    EXPECT_TRUE(paths.EnsureDirectories());  // already there

    // The unnamed stream closes at the end of this statement, so the file is in place before the
    // call that has to fail on it.
    std::ofstream(dir.path() / "blocker") << "x";
    LogCapture log;
    EXPECT_FALSE(DataPaths(dir.path() / "blocker").EnsureDirectories());
    EXPECT_EQ(log.Count(LogLevel::Error, "blocker"), 1);
}

}  // namespace
}  // namespace engine
