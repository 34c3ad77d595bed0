#include "data/save/SavedDataManager.h"

#include <exception>
#include <utility>

#include "data/save/FileUtils.h"
#include "data/save/PlayerSaveCounters.h"
#include "data/save/PlayerSaveFile.h"
#include "data/save/SaveErrorReporter.h"
#include "data/save/SaveWriter.h"
#include "engine/core/Log.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

struct State {
    std::unique_ptr<SaveWriter> writer;  ///< set while saves are written in the background
    std::unique_ptr<SavedDataManager::PlayerSave> playerSave;
    std::unique_ptr<SavedDataManager::PlayerCoreData> playerCoreData;
    std::string playerSavePath;
    SavedDataManager::PathProvider pathProvider;
    bool lastSaveFailed = false;
};

State& Current() {
    static State state;
    return state;
}

// The framework keeps its timer counters and counted preferences in whatever record is bound here.
[[maybe_unused]] const bool kCountersInstalled = (SaveCounters::SetSource(&PlayerSaveCounters::Bound), true);

SavedDataManager::Directories ProvidedDirectories() {
    if (const auto& provider = Current().pathProvider)
        return provider();
    return SavedDataManager::DirectoriesOf(engine::DataPaths::FromEnvironment({}));
}

std::string SaveFileIn(const std::filesystem::path& directory) {
    return directory.string() + "/" + SavedDataManager::kSaveFileName;
}

}  // namespace

SavedDataManager::PlayerSave* SavedDataManager::playerSave() {
    return Current().playerSave.get();
}

SavedDataManager::PlayerCoreData* SavedDataManager::playerCoreData() {
    return Current().playerCoreData.get();
}

const std::string& SavedDataManager::playerSavePath() {
    return Current().playerSavePath;
}

std::string SavedDataManager::GetInternalPath() {
    return ProvidedDirectories().internalFilesPath.string();
}

void SavedDataManager::SetPathProvider(PathProvider provider) {
    Current().pathProvider = std::move(provider);
}

SavedDataManager::Directories SavedDataManager::DirectoriesOf(const engine::DataPaths& paths) {
    return {paths.FilesPath(), paths.PersistentDataPath()};
}

void SavedDataManager::SetBackgroundWrites(bool on) {
    State& state = Current();
    if (on == (state.writer != nullptr))
        return;
    if (on) {
        state.writer = std::make_unique<SaveWriter>();
        return;
    }
    FinishWrites();
    state.writer.reset();
}

bool SavedDataManager::FinishWrites() {
    State& state = Current();
    if (state.writer)
        state.writer->Finish();
    return CollectWriteOutcomes();
}

bool SavedDataManager::CollectWriteOutcomes() {
    State& state = Current();
    if (!state.writer)
        return !state.lastSaveFailed;
    const SaveWriter::Outcomes outcomes = state.writer->TakeOutcomes();
    for (const std::string& failure : outcomes.failures)
        SaveErrorReporter::Report(failure);
    if (outcomes.lastWritten)
        state.lastSaveFailed = !*outcomes.lastWritten;
    return outcomes.failures.empty();
}

void SavedDataManager::Unload() {
    FinishWrites();
    Current().playerCoreData.reset();
    Current().playerSave.reset();
    Current().playerSavePath.clear();
    Current().lastSaveFailed = false;
}

std::vector<std::string> SavedDataManager::FilesReadAtLoad() {
    const Directories directories = ProvidedDirectories();
    std::vector<std::string> files;
    for (const std::filesystem::path& directory :
         {directories.internalFilesPath, directories.persistentDataPath}) {
        if (directory.empty())
            continue;
        const PlayerSaveFile file(SaveFileIn(directory));
        files.insert(files.end(), {file.path(), file.BackupPath(), file.CheckPath()});
    }
    return files;
}

std::string SavedDataManager::ChooseSavePath() {
    const Directories directories = ProvidedDirectories();
    const std::string persistent = SaveFileIn(directories.persistentDataPath);
    if (directories.internalFilesPath.empty())
        return persistent;
    // The directory whose save loads wins, so an empty or damaged stray file never hides the
    // player's real save. With no loadable save anywhere, a damaged internal file is still taken,
    // so that it is reported and kept aside.
    const std::string internal = SaveFileIn(directories.internalFilesPath);
    if (PlayerSaveFile(internal).HoldsLoadableSave())
        return internal;
    if (PlayerSaveFile(persistent).HoldsLoadableSave())
        return persistent;
    const FileUtils::ReadResult stray = FileUtils::ReadFile(internal);
    const bool internalHoldsSomething =
        stray.status == FileUtils::ReadResult::Status::Unreadable || !stray.bytes.empty();
    return internalHoldsSomething ? internal : persistent;
}

void SavedDataManager::LoadPlayerData() {
    State& state = Current();
    FinishWrites();  // a load reads what the saves wrote
    const std::string path = ChooseSavePath();
    engine::Log::Info("PlayerSave: Load() Path = " + path);

    // Throws SaveLoadError before anything is replaced when the file exists but is unusable.
    PlayerSaveFile::LoadResult loaded = PlayerSaveFile(path).Load();
    state.playerCoreData.reset();
    state.playerSavePath = path;
    const bool isNewPlayer = loaded.source == PlayerSaveFile::Source::NoFile;
    state.playerSave = isNewPlayer ? std::make_unique<PlayerSave>()
                                   : std::make_unique<PlayerSave>(std::move(*loaded.record));
    state.playerSave->Initialize();
    if (const std::vector<std::string> refused = state.playerSave->RefuseUnstorableValues();
        !refused.empty()) {
        std::string keys;
        for (std::size_t i = 0; i < refused.size() && i < 10; ++i)
            keys += (i == 0 ? "" : ", ") + refused[i];
        SaveErrorReporter::Report("the save held " + std::to_string(refused.size()) +
                                  " values that are no number (NaN or infinite), refused and read as their "
                                  "defaults: " +
                                  keys + (refused.size() > 10 ? ", ..." : ""));
    }
    if (isNewPlayer)
        SavePlayerData();

    // The counters live in the preference store; what it had to recover when it opened is part of
    // what the player keeps or lost, so it is reported with the save's own problems (the store
    // logged it already).
    if (const std::string recovered = engine::PlayerPrefs::Backend().TakeRecoveryReport(); !recovered.empty())
        SaveErrorReporter::Forward(recovered);
    state.playerCoreData = std::make_unique<PlayerCoreData>();
    state.playerCoreData->Load();
}

bool SavedDataManager::SavePlayerData() {
    return Current().writer ? SaveInBackground() : SaveNow();
}

bool SavedDataManager::SaveInBackground() {
    State& state = Current();
    // What earlier saves reported is told first, on this thread.
    const bool earlierWritten = CollectWriteOutcomes();
    bool handedOver = true;
    try {
        engine::Log::Info("PlayerSave: Save() Value = SavedDataManager.PlayerSave");
        // The snapshot: the file's bytes and the store's changes, taken here; the rest is written
        // and synced on the writer thread, in the order of a save on this one.
        SaveWriter::Job job;
        if (state.playerSave) {
            if (state.playerCoreData)
                state.playerCoreData->CopyInto(state.playerSave->record());
            if (!PlayerSaveFile::Frame(state.playerSave->record(), job.bytes)) {
                SaveErrorReporter::Report("save file not written: the record could not be encoded");
                job.bytes.clear();
                handedOver = false;
            }
            job.path = state.playerSavePath;
        }
        if (state.playerCoreData) {
            state.playerCoreData->WriteToStore();
            job.stores.push_back(engine::PlayerPrefs::Backend().TakeCommit());
        }
        state.writer->Submit(std::move(job));
    } catch (const std::exception& error) {
        SaveErrorReporter::Report(error.what());
        handedOver = false;
    } catch (...) {
        SaveErrorReporter::Report("the save failed with an unknown exception");
        handedOver = false;
    }
    if (!handedOver)
        state.lastSaveFailed = true;
    return handedOver && earlierWritten;
}

bool SavedDataManager::SaveNow() {
    State& state = Current();
    bool saved = true;
    try {
        engine::Log::Info("PlayerSave: Save() Value = SavedDataManager.PlayerSave");
        if (state.playerSave) {
            if (state.playerCoreData)
                state.playerCoreData->CopyInto(state.playerSave->record());
            std::string error;
            if (!PlayerSaveFile(state.playerSavePath).Write(state.playerSave->record(), error)) {
                SaveErrorReporter::Report("save file not written: " + error);
                saved = false;
            }
        }
        // The counters live in another store; they are committed even when the file failed.
        if (state.playerCoreData && !state.playerCoreData->Save()) {
            SaveErrorReporter::Report("core counters not committed");
            saved = false;
        }
    } catch (const std::exception& error) {
        SaveErrorReporter::Report(error.what());
        saved = false;
    } catch (...) {
        SaveErrorReporter::Report("the save failed with an unknown exception");
        saved = false;
    }
    state.lastSaveFailed = !saved;
    return saved;
}

bool SavedDataManager::LastSaveFailed() {
    CollectWriteOutcomes();
    return Current().lastSaveFailed;
}

void SavedDataManager::ClearPlayerSave() {
    FinishWrites();
    // Every copy in both directories goes: a backup or the other directory's file left behind would
    // bring the cleared player back on the next load.
    const Directories directories = ProvidedDirectories();
    bool anything = false;
    for (const std::filesystem::path& directory :
         {directories.internalFilesPath, directories.persistentDataPath}) {
        if (directory.empty())
            continue;
        const PlayerSaveFile file(SaveFileIn(directory));
        for (const std::string& copy : {file.path(), file.BackupPath(), file.CheckPath()})
            anything = FileUtils::CheckFileExist(copy) || anything;
        if (!file.DeleteAllCopies())
            SaveErrorReporter::Report("the save in " + directory.string() +
                                      " could not be cleared completely");
    }
    if (!anything)
        engine::Log::Info("already clear: persistentFolderPath");
}
