/*
 * Takes one batch of three paths through the static read-ahead: start, wait until done, then
 * forget, take and clear. The state belongs to the class and not to an object, so each step
 * depends on those before it, and the final clear leaves nothing behind.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/platform/FileReadAhead.h"
#include "tests/engine/platform/TempDirectory.h"

namespace {

using engine::FileReadAhead;
using engine::test::TempDirectory;

// Polls at one millisecond steps, up to 30000 times, so a stuck read fails after roughly thirty
// seconds instead of hanging the run.
void WaitDone() {
    for (int i = 0; i < 30000 && !FileReadAhead::Done(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(FileReadAhead::Done());
}

TEST(FileReadAhead, ServesEachFileOnceTellsMissingFilesAndForgetsWrittenOnes) {
    TempDirectory dir;
    const std::string table = (dir.path() / "table.csv").string();
    const std::string written = (dir.path() / "save.data").string();
    const std::string missing = (dir.path() / "none").string();
    std::ofstream(table) << "a,b\n1,2\n";
    std::ofstream(written) << "old";
    FileReadAhead::Start({table, written, missing});
    WaitDone();
    FileReadAhead::Forget(written);

    const auto read = FileReadAhead::Take(table);
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->exists);
    EXPECT_EQ(read->bytes, "a,b\n1,2\n");
    EXPECT_FALSE(FileReadAhead::Take(table).has_value()) << "taken once; the next read goes to the disk";
    const auto none = FileReadAhead::Take(missing);
    ASSERT_TRUE(none.has_value());
    EXPECT_FALSE(none->exists);
    EXPECT_FALSE(FileReadAhead::Take(written).has_value()) << "forgotten: its reader sees the new bytes";
    // The table and the missing file count; the repeated take and the forgotten path returned
    // nothing and do not.
    EXPECT_EQ(FileReadAhead::TakenCount(), 2u);
    FileReadAhead::Clear();
    EXPECT_FALSE(FileReadAhead::Done());
    EXPECT_FALSE(FileReadAhead::Take(missing).has_value());
}

}  // namespace
