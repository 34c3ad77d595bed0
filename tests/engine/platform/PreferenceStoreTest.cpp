/*
 * Drives the SQLite-backed store through cycles of setting, saving, closing and reopening. Inner
 * blocks end the first store's life, so that the next one can learn its values only from disk. The
 * failure tests damage, delete or alter the file between those steps, then check the surviving
 * values, the captured log and the recovery report. Type rules are tested on a store held in
 * memory.
 */
#include "engine/platform/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <fstream>

#include "TempDirectory.h"
#include "engine/core/Log.h"
#include "engine/platform/Random.h"

namespace engine {
namespace {

// The test framework builds a new fixture for each test, so files left beside the store, such as
// ".bak" and ".corrupt", cannot reach another test.
class PreferenceStoreFile : public ::testing::Test {
protected:
    std::filesystem::path StorePath() const { return m_dir.path() / "prefs.sqlite3"; }

    // Runs SQL on the file through a second connection, as another process would.
    void ExecuteBehindTheStore(const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(StorePath().c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        // On success the pointer is still null, which sqlite3_free accepts.
        sqlite3_free(error);
        sqlite3_close(db);
    }

    test::TempDirectory m_dir;
};

TEST_F(PreferenceStoreFile, SavedValuesOfEveryTypeSurviveReopening) {
    // Quotes and SQL inside keys and values must be stored as plain data; if they were pasted into
    // a statement, they would end it early.
    const std::string hostileKey = "a'; DROP TABLE prefs;--";
    const std::string hostileValue = "x\"); DELETE FROM prefs; --\n\xE2\x82\xAC";
    {
        PreferenceStore store(StorePath());
        ASSERT_TRUE(store.IsDurable());
        store.SetInt("coins", 12345);
        store.SetInt("negative", -7);
        store.SetFloat("volume", 0.75f);
        store.SetFloat("nan", std::nanf(""));
        store.SetString("name", "Ann");
        store.SetString(hostileKey, hostileValue);
        // The lengths are given because building a string from a literal alone stops at the first
        // zero byte. The key is 7 bytes: three, the zero, and three more.
        store.SetString(std::string("nul\0key", 7), std::string("a\0b", 3));
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore reopened(StorePath());
    EXPECT_EQ(reopened.GetInt("coins", 0), 12345);
    EXPECT_EQ(reopened.GetInt("negative", 0), -7);
    EXPECT_EQ(reopened.GetFloat("volume", 0), 0.75f);
    EXPECT_TRUE(std::isnan(reopened.GetFloat("nan", 0)));
    EXPECT_EQ(reopened.GetString("name", ""), "Ann");
    EXPECT_EQ(reopened.GetString(hostileKey, ""), hostileValue);
    EXPECT_EQ(reopened.GetString(std::string("nul\0key", 7), ""), std::string("a\0b", 3));
    // This would be true if the key had been cut at its zero byte.
    EXPECT_FALSE(reopened.HasKey("nul"));
}

TEST_F(PreferenceStoreFile, OnlySavedChangesReachTheFile) {
    {
        PreferenceStore store(StorePath());
        store.SetInt("kept", 1);
        store.SetInt("deleted", 2);
        store.SetInt("changed", 3);
        ASSERT_TRUE(store.Save());
        store.DeleteKey("deleted");
        // The key held an int in the file, so the second save must replace its type as well as its
        // value.
        store.SetString("changed", "now text");
        ASSERT_TRUE(store.Save());
        // Both changes come after the last save, and closing the store must not write them: "kept"
        // reads back as 1, not 100.
        store.SetInt("unsaved", 4);
        store.SetInt("kept", 100);
        EXPECT_EQ(store.GetInt("unsaved", 0), 4);  // visible at once, before any save
    }
    PreferenceStore reopened(StorePath());
    EXPECT_EQ(reopened.GetInt("kept", 0), 1);
    EXPECT_FALSE(reopened.HasKey("deleted"));
    EXPECT_EQ(reopened.GetString("changed", ""), "now text");
    EXPECT_FALSE(reopened.HasKey("unsaved"));
}

TEST_F(PreferenceStoreFile, DeleteAllThenSetKeepsOnlyTheNewKeys) {
    {
        PreferenceStore store(StorePath());
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        ASSERT_TRUE(store.Save());
        // The clearing and the later set wait for the same save and must take effect in that
        // order. If the clearing came last, "c" would be lost too.
        store.DeleteAll();
        store.SetInt("c", 3);
        EXPECT_FALSE(store.HasKey("a"));
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore reopened(StorePath());
    EXPECT_FALSE(reopened.HasKey("a"));
    EXPECT_FALSE(reopened.HasKey("b"));
    EXPECT_EQ(reopened.GetInt("c", 0), 3);
}

TEST_F(PreferenceStoreFile, RandomBytesAreMovedAsideAndANewStoreWorks) {
    std::string garbage(4096, '\0');
    // A fixed seed gives the same garbage on each run, so a failure can be repeated.
    Random random(7);
    for (char& c : garbage)
        c = static_cast<char>(random.NextUInt() & 0xFF);
    std::ofstream(StorePath(), std::ios::binary) << garbage;

    // The capture must exist before the store, because the constructor is what logs the problem.
    LogCapture log;
    {
        PreferenceStore store(StorePath());
        EXPECT_TRUE(store.IsDurable());
        EXPECT_EQ(log.Count(LogLevel::Error, ".corrupt"), 1);
        store.SetInt("fresh", 9);
        ASSERT_TRUE(store.Save());
    }
    std::filesystem::path aside = StorePath();
    aside += ".corrupt";
    ASSERT_TRUE(std::filesystem::exists(aside));
    std::ifstream kept(aside, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), garbage);  // kept untouched
    EXPECT_EQ(PreferenceStore(StorePath()).GetInt("fresh", 0), 9);
}

// Overwrites the middle of the file, past the header, so SQLite opens it but finds damage.
void DamageMiddleOf(const std::filesystem::path& path) {
    // Opening for both reading and writing keeps the existing contents; output mode alone would
    // empty the file.
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(static_cast<std::streamoff>(std::filesystem::file_size(path) / 2));
    file << std::string(8192, '\x5A');
}

// 500 values of 100 bytes make the file at least about 50,000 bytes long. Its middle, near 25,000,
// is then well past the header, and the 8192 damaged bytes end inside the file.
void FillAndSave(PreferenceStore& store, int coins) {
    for (int i = 0; i < 500; ++i)
        store.SetString("key" + std::to_string(i), std::string(100, 'v'));
    store.SetInt("coins", coins);
    ASSERT_TRUE(store.Save());
}

TEST_F(PreferenceStoreFile, ADamagedStoreComesBackFromTheBackupOfTheLastSave) {
    {
        PreferenceStore store(StorePath());
        FillAndSave(store, 1200);
        store.SetInt("coins", 9999);  // never saved: not in the backup either
    }
    DamageMiddleOf(StorePath());
    LogCapture log;
    PreferenceStore store(StorePath());
    EXPECT_GE(log.Count(LogLevel::Error, "damaged"), 1);
    EXPECT_EQ(store.GetInt("coins", 0), 1200);
    // The last key that was filled in shows that the backup holds the whole save and not just its
    // beginning.
    EXPECT_TRUE(store.HasKey("key499"));
    EXPECT_NE(store.TakeRecoveryReport().find("restored it from its backup"), std::string::npos);
    EXPECT_EQ(store.TakeRecoveryReport(), "");  // reported once
    std::filesystem::path aside = StorePath();
    aside += ".corrupt";
    EXPECT_TRUE(std::filesystem::exists(aside));  // the damaged file is kept for inspection
    // A restored store must also accept new saves, so one is made and read back through a second
    // store.
    store.SetInt("after", 1);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(StorePath()).GetInt("after", 0), 1);
}

TEST_F(PreferenceStoreFile, ALostStoreComesBackFromItsBackup) {
    {
        PreferenceStore store(StorePath());
        store.SetInt("coins", 77);
        ASSERT_TRUE(store.Save());
    }
    // Only the main file goes. The backup beside it is what tells a lost store from a first start,
    // which reports nothing.
    std::filesystem::remove(StorePath());
    PreferenceStore store(StorePath());
    EXPECT_EQ(store.GetInt("coins", 0), 77);
    EXPECT_NE(store.TakeRecoveryReport().find("missing"), std::string::npos);
}

TEST_F(PreferenceStoreFile, ADamagedStoreWithADamagedBackupStartsOverAndSaysSo) {
    {
        PreferenceStore store(StorePath());
        FillAndSave(store, 5);
    }
    DamageMiddleOf(StorePath());
    std::filesystem::path backup = StorePath();
    // Appending with += extends the file name itself to "prefs.sqlite3.bak", where the / operator
    // would add a path level.
    backup += ".bak";
    DamageMiddleOf(backup);
    LogCapture log;
    PreferenceStore store(StorePath());
    // With neither copy usable, the store gives up the old values but still works on a new file,
    // so later saves succeed.
    EXPECT_TRUE(store.IsDurable());
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_NE(store.TakeRecoveryReport().find("started a new store"), std::string::npos);
    store.SetInt("fresh", 2);
    EXPECT_TRUE(store.Save());
}

TEST_F(PreferenceStoreFile, AStoreThatOpensCleanlyReportsNothing) {
    {
        PreferenceStore store(StorePath());
        EXPECT_EQ(store.TakeRecoveryReport(), "");  // a first start has nothing to recover
        store.SetInt("coins", 1);
        ASSERT_TRUE(store.Save());
    }
    // A backup exists by now, yet its presence alone is not reported as a recovery.
    EXPECT_EQ(PreferenceStore(StorePath()).TakeRecoveryReport(), "");
}

TEST_F(PreferenceStoreFile, AFailedSaveReportsFailureAndKeepsTheChangesPending) {
    PreferenceStore store(StorePath());
    store.SetInt("coins", 5);
    // The open store does not notice the missing table until it tries to write, so the error
    // appears in Save.
    ExecuteBehindTheStore("DROP TABLE prefs");
    LogCapture log;
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Count(LogLevel::Error, "failed"), 1);
    EXPECT_EQ(store.GetInt("coins", 0), 5);

    // The columns must match what the store writes. No value is set again before the next save, so
    // finding 5 in the file proves that the failed save kept the change pending.
    ExecuteBehindTheStore("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(StorePath()).GetInt("coins", 0), 5);
}

TEST_F(PreferenceStoreFile, AnUnopenablePathKeepsValuesInMemoryAndSaveFails) {
    LogCapture log;
    // The parent directory does not exist, and SQLite does not create directories, so the open
    // fails.
    PreferenceStore store(m_dir.path() / "missing-dir" / "prefs.sqlite3");
    EXPECT_FALSE(store.IsDurable());
    EXPECT_EQ(log.Count(LogLevel::Error, "cannot open"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "damaged"), 0);  // there was no file to move aside
    store.SetInt("coins", 3);
    EXPECT_EQ(store.GetInt("coins", 0), 3);
    EXPECT_FALSE(store.Save());
}

TEST(PreferenceStoreTypes, AKeyReadAsAnotherTypeGivesTheDefault) {
    PreferenceStore store(std::string(PreferenceStore::InMemoryPath));
    store.SetInt("i", 4);
    store.SetFloat("f", 1.5f);
    store.SetString("s", "7");
    // Nothing is converted between types: the int 4 is not read as 4.0 or as text, and the string
    // "7" is not parsed as a number.
    EXPECT_EQ(store.GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("i", "default"), "default");
    EXPECT_EQ(store.GetInt("f", -1), -1);
    EXPECT_EQ(store.GetInt("s", -1), -1);
    EXPECT_EQ(store.GetInt("absent", 42), 42);
    EXPECT_TRUE(store.HasKey("f"));

    store.SetString("i", "replaced");  // a set of another type replaces the value and its type
    EXPECT_EQ(store.GetInt("i", -1), -1);
    EXPECT_EQ(store.GetString("i", ""), "replaced");
    store.DeleteKey("i");
    // Deleting an absent key is not an error and does not make the later save fail.
    store.DeleteKey("never-there");
    EXPECT_FALSE(store.HasKey("i"));
    EXPECT_TRUE(store.Save());
}

}  // namespace
}  // namespace engine
