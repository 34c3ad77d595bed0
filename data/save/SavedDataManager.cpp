#include "data/save/SavedDataManager.h"

#include <exception>
#include <utility>

#include "data/save/FileUtils.h"
#include "data/save/PlayerSaveCounters.h"
#include "data/save/PlayerSaveFile.h"
#include "data/save/SaveErrorReporter.h"
#include "engine/core/Log.h"
#include "engine/platform/DataPaths.h"

namespace {

struct State {
    std::unique_ptr<SavedDataManager::PlayerSave> playerSave;
    std::unique_ptr<SavedDataManager::PlayerCoreData> playerCoreData;
    std::string playerSavePath;
    SavedDataManager::PathProvider pathProvider;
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

void SavedDataManager::Unload() {
    Current().playerCoreData.reset();
    Current().playerSave.reset();
    Current().playerSavePath.clear();
}

std::string SavedDataManager::ChooseSavePath() {
    const Directories directories = ProvidedDirectories();
    const std::string internal = SaveFileIn(directories.internalFilesPath);
    if (!directories.internalFilesPath.empty() && FileUtils::CheckFileExist(internal))
        return internal;
    return SaveFileIn(directories.persistentDataPath);
}

void SavedDataManager::LoadPlayerData() {
    State& state = Current();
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
    if (isNewPlayer)
        SavePlayerData();

    state.playerCoreData = std::make_unique<PlayerCoreData>();
    state.playerCoreData->Load();
}

bool SavedDataManager::SavePlayerData() {
    State& state = Current();
    bool saved = true;
    try {
        engine::Log::Info("PlayerSave: Save() Value = SavedDataManager.PlayerSave");
        if (state.playerSave) {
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
    }
    return saved;
}

void SavedDataManager::ClearPlayerSave() {
    const std::string& path = Current().playerSavePath;
    if (!path.empty() && FileUtils::CheckFileExist(path))
        FileUtils::DeleteFile(path);
    else
        engine::Log::Info("already clear: persistentFolderPath");
}
