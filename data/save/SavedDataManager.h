#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class DataPaths;
}

/// Owner of the player's progress: the save record (the file "PlayerSave.data") and the core
/// counters (the preference store). Loaded once as the first step of start-up and written whenever
/// the game saves; everyone else changes both in place through `playerSave()` and `playerCoreData()`.
/// Main thread only.
class SavedDataManager {
public:
    class PlayerSave;
    class PlayerCoreData;

    static constexpr const char* kSaveFileName = "PlayerSave.data";

    /// The two directories a save file may live in.
    struct Directories {
        std::filesystem::path internalFilesPath;   ///< preferred when it already holds the save file
        std::filesystem::path persistentDataPath;  ///< used otherwise
    };
    using PathProvider = std::function<Directories()>;

    SavedDataManager() = delete;

    /// The record and the counters; null until the first load.
    static PlayerSave* playerSave();
    static PlayerCoreData* playerCoreData();
    /// Full path of the save file, set by each load (empty before).
    static const std::string& playerSavePath();

    /// Absolute path of the app's internal files directory, or the empty text when there is none.
    static std::string GetInternalPath();

    /// Chooses the file (the directory whose save loads), loads or creates the record (a new record
    /// is written at once), then creates and loads the core counters; what the preference store had
    /// to recover is reported. A second load replaces both. A damaged file and backup are moved
    /// aside and a new player starts. Throws SaveLoadError when a file exists but cannot be read at
    /// all or cannot be moved aside; nothing is then loaded or overwritten.
    static void LoadPlayerData();
    /// The files a load may read (the save file, its backup and its check file in each directory), so
    /// that a start-up can read them ahead off the main thread. Computes paths only.
    static std::vector<std::string> FilesReadAtLoad();
    /// Writes the record to the file, then commits the counters to the preference store. Nothing
    /// before the first load. Failures are logged and reported; false when anything failed.
    static bool SavePlayerData();
    /// Whether the last save since the load failed (the exit status of a run tells it). With
    /// background writes, the last save whose outcome is known.
    static bool LastSaveFailed();

    /// With background writes on, a save takes its snapshot (the encoded record, the store's
    /// changes) on the calling thread and a writer thread writes and syncs it in the same order;
    /// failures are reported on the main thread at the next save, `LastSaveFailed` or
    /// `FinishWrites`. Off (the default), `SavePlayerData` writes before it returns. Switching off
    /// finishes what was handed over.
    static void SetBackgroundWrites(bool on);
    /// Waits until every save handed over is on disk and reports what failed; false when one did.
    /// Loads, `Unload` and `ClearPlayerSave` do it first; the quit path does it before exiting.
    static bool FinishWrites();
    /// Deletes the save file with its backup and check file, in both directories (development only).
    static void ClearPlayerSave();

    /// Where the directories come from; the default resolves engine::DataPaths from the environment.
    static void SetPathProvider(PathProvider provider);
    static Directories DirectoriesOf(const engine::DataPaths& paths);

    /// Drops the loaded record and counters (process shutdown, tests).
    static void Unload();

private:
    static std::string ChooseSavePath();
    static bool SaveNow();
    static bool SaveInBackground();
    static bool CollectWriteOutcomes();
};

#include "data/save/PlayerCoreData.h"  // IWYU pragma: export
#include "data/save/PlayerSave.h"      // IWYU pragma: export
