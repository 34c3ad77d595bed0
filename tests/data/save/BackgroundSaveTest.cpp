// Saves written by the writer thread: the same files, the same order and the same failure reports
// as a save on the main thread, a later save superseding one that waits, and the store's changes
// never lost when their commit fails.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <optional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "SaveTestEnvironment.h"
#include "data/save/PlayerSaveFile.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using savetest::SaveTestEnvironment;

// Throws instead of dereferencing null. The save is looked up at each call, so no reference is
// kept across a restart.
SavedDataManager::PlayerSave& Save() {
    if (SavedDataManager::playerSave() == nullptr)
        throw std::logic_error("no save loaded");
    return *SavedDataManager::playerSave();
}

SavedDataManager::PlayerCoreData& Core() {
    if (SavedDataManager::playerCoreData() == nullptr)
        throw std::logic_error("no counters loaded");
    return *SavedDataManager::playerCoreData();
}

/// Background writes for the lifetime of the object.
struct BackgroundWrites {
    BackgroundWrites() { SavedDataManager::SetBackgroundWrites(true); }
    // The mode is static state, so it is switched off even when an ASSERT leaves the test early.
    ~BackgroundWrites() { SavedDataManager::SetBackgroundWrites(false); }
};

/// Holds the writer thread inside its first write of the save file until `Release`.
class WriterGate {
public:
    // The injector runs on the writer thread and keeps a pointer to this gate, so the gate must
    // stay in place until its destructor removes the injector.
    explicit WriterGate(const fs::path& saveFile) {
        FileUtils::SetFaultInjector(
            [this, file = saveFile.string()](std::string_view stage, const std::string& path) {
                if (stage != "temporary-written" || path != file)
                    return;
                // Waiting gives up the mutex, so WaitUntilHeld, Release and FileWrites can take it
                // while the writer is held. m_released is not reset: after Release, later writes
                // are counted but pass straight through.
                std::unique_lock lock(m_mutex);
                ++m_fileWrites;
                m_entered = true;
                m_changed.notify_all();
                m_changed.wait(lock, [this] { return m_released; });
            });
    }
    // The order matters. FinishWrites would wait forever for a held writer, so the gate opens
    // first; the injector uses this object, so it is removed after the writes are over and before
    // the members are destroyed.
    ~WriterGate() {
        Release();
        SavedDataManager::FinishWrites();
        FileUtils::SetFaultInjector({});
    }
    void WaitUntilHeld() {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_entered; });
    }
    void Release() {
        std::lock_guard lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }
    int FileWrites() {
        std::lock_guard lock(m_mutex);
        return m_fileWrites;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_entered = false;
    bool m_released = false;
    int m_fileWrites = 0;
};

// Makes the same changes in a fresh environment for each mode and compares the files byte by byte.
// Each pass also restarts and loads, so files that are equal but unusable would fail.
TEST(BackgroundSave, WritesTheSameFilesAsASaveOnTheMainThread) {
    std::string onMainThread;
    std::string inBackground;
    for (const bool background : {false, true}) {
        SaveTestEnvironment env;
        SavedDataManager::LoadPlayerData();
        Core().primaryCurrencyAmount = 321;
        Save().record().set_questtokens(4);
        Save().set_string("name", "player");
        {
            // Filled in the second pass alone. It ends with the block, so the restart and load run
            // with background writes off in both passes.
            std::optional<BackgroundWrites> writes;
            if (background)
                writes.emplace();
            ASSERT_TRUE(SavedDataManager::SavePlayerData());
            ASSERT_TRUE(SavedDataManager::FinishWrites());
        }
        (background ? inBackground : onMainThread) = SaveTestEnvironment::ReadBytes(env.saveFile());
        EXPECT_TRUE(PlayerSaveFile(env.saveFile().string()).HoldsLoadableSave());
        env.Restart();
        SavedDataManager::LoadPlayerData();
        EXPECT_EQ(Save().record().questtokens(), 4);
        EXPECT_EQ(Core().primaryCurrencyAmount, 321);
        EXPECT_TRUE(env.reports.empty()) << env.reports[0];
    }
    EXPECT_EQ(inBackground, onMainThread);
}

// The writer is held in the save of 1 while 2 and 3 are requested, so 2 is still waiting when 3
// replaces it. The gate is declared after `writes` and so destroyed first, finishing the writes
// before background mode ends.
TEST(BackgroundSave, ASaveThatWaitsIsSupersededByTheNextOne) {
    SaveTestEnvironment env;
    SavedDataManager::LoadPlayerData();
    BackgroundWrites writes;
    WriterGate gate(env.saveFile());
    Save().record().set_questtokens(1);
    ASSERT_TRUE(SavedDataManager::SavePlayerData());
    gate.WaitUntilHeld();  // the first save is being written
    for (int tokens : {2, 3}) {
        Save().record().set_questtokens(tokens);
        Core().primaryCurrencyAmount = 100 * tokens;
        if (tokens == 2)
            PlayerPrefs::SetInt("only in the second", 2);
        ASSERT_TRUE(SavedDataManager::SavePlayerData());
    }
    gate.Release();
    ASSERT_TRUE(SavedDataManager::FinishWrites());
    EXPECT_EQ(gate.FileWrites(), 2);  // the first, then the third in place of the second
    EXPECT_EQ(SaveTestEnvironment::ReadRecord(env.saveFile())->questtokens(), 3);
    // The backup holds the file that the last write replaced: the first save, since the second was
    // not written to it.
    EXPECT_EQ(SaveTestEnvironment::ReadRecord(env.backupFile())->questtokens(), 1);

    env.Restart();
    SavedDataManager::LoadPlayerData();
    EXPECT_EQ(Save().record().questtokens(), 3);
    EXPECT_EQ(Core().primaryCurrencyAmount, 300);
    // The store's changes of the superseded save were committed too.
    EXPECT_EQ(PlayerPrefs::GetInt("only in the second", 0), 2);
}

// Each case saves 1, breaks the write of 2 and expects one report with the old 1 still in the
// file. The fault is then removed, and saving again without a new change must write the 2.
TEST(BackgroundSave, FailuresAreReportedOnTheMainThreadAsBefore) {
    struct Case {
        const char* name;
        std::function<void(SaveTestEnvironment&)> fault;
        const char* report;  ///< the start of the report
        int questTokensOnDisk;
    };
    const Case cases[] = {
        {"power lost before the rename",
         [](SaveTestEnvironment& env) {
             FileUtils::SetFaultInjector(
                 [file = env.saveFile().string()](std::string_view stage, const std::string& path) {
                     // At this stage the rename is still to come, so throwing leaves the previous
                     // save file as it was.
                     if (stage == "temporary-written" && path == file)
                         throw std::runtime_error("power lost");
                 });
         },
         "Error|SaveData|power lost", 1},
        {"the temporary file cannot be created",
         [](SaveTestEnvironment& env) {
             // A directory takes the temporary file's name, so no file can be opened there. The
             // entry inside keeps it from being removed like an empty directory.
             fs::create_directories(env.directory() / "PlayerSave.data.tmp" / "blocker");
         },
         "Error|SaveData|save file not written: ", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveTestEnvironment env;
        SavedDataManager::LoadPlayerData();
        BackgroundWrites writes;
        Save().record().set_questtokens(1);
        ASSERT_TRUE(SavedDataManager::SavePlayerData());
        ASSERT_TRUE(SavedDataManager::FinishWrites());

        c.fault(env);
        Save().record().set_questtokens(2);
        Core().primaryCurrencyAmount = 77;
        // The result is not checked here because the write can fail later on the other thread;
        // FinishWrites returns the outcome.
        SavedDataManager::SavePlayerData();
        EXPECT_FALSE(SavedDataManager::FinishWrites());
        EXPECT_TRUE(SavedDataManager::LastSaveFailed());
        ASSERT_EQ(env.reports.size(), 1u);
        EXPECT_EQ(env.reports[0].rfind(c.report, 0), 0u) << env.reports[0];
        EXPECT_EQ(SaveTestEnvironment::ReadRecord(env.saveFile())->questtokens(), c.questTokensOnDisk);
        FileUtils::SetFaultInjector({});
        fs::remove_all(env.directory() / "PlayerSave.data.tmp");

        // The counters were committed all the same, and the next save writes the file again.
        EXPECT_EQ(PlayerPrefs::GetInt("PlayerCoreData::Primary", 0), 77);
        ASSERT_TRUE(SavedDataManager::SavePlayerData());
        EXPECT_TRUE(SavedDataManager::FinishWrites());
        EXPECT_FALSE(SavedDataManager::LastSaveFailed());
        EXPECT_EQ(SaveTestEnvironment::ReadRecord(env.saveFile())->questtokens(), 2);
    }
}

// An exclusive transaction on a second connection makes the store's commit fail. The changes taken
// for that commit must become pending again, or the next save would not carry them.
TEST(BackgroundSave, StoreChangesWhoseCommitFailedArePendingAgain) {
    SaveTestEnvironment env;
    SavedDataManager::LoadPlayerData();
    ASSERT_TRUE(SavedDataManager::SavePlayerData());
    BackgroundWrites writes;
    // Another connection holds the store's write lock past the busy timeout.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((env.directory() / "prefs.sqlite3").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    Core().primaryCurrencyAmount = 555;
    PlayerPrefs::SetInt("set once", 5);
    SavedDataManager::SavePlayerData();
    EXPECT_FALSE(SavedDataManager::FinishWrites());
    EXPECT_EQ(env.reports.back(), "Error|SaveData|core counters not committed");
    // The lock has to be gone before the next save, or that commit would fail too.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // "set once" is not set again: only the return of the failed commit brings it to the file.
    ASSERT_TRUE(SavedDataManager::SavePlayerData());
    EXPECT_TRUE(SavedDataManager::FinishWrites());
    // After the restart the values have to come from the file, not from memory.
    env.Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("set once", 0), 5);
    SavedDataManager::LoadPlayerData();
    EXPECT_EQ(Core().primaryCurrencyAmount, 555);
}

}  // namespace
