// Runs the real load path of the player's save (directory choice, check file, backup, move-aside)
// on arbitrary files, then saves and loads again: nothing may crash, and whatever was loaded must
// be written so that it loads back.
//
// The input is split on the separator below into up to four files: the save file of the persistent
// data directory, its backup, its check file and a save file in the internal files directory. A part
// that is not there is a missing file; a real save file alone is a valid input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <vector>

#include "data/save/PlayerSaveFile.h"
#include "data/save/SavedDataManager.h"
#include "engine/platform/MemoryPreferences.h"
#include "engine/platform/PlayerPrefs.h"
#include "fuzz/FuzzSupport.h"

namespace {

constexpr std::string_view kSeparator = "\xFF\xFE\xFD\xFC";

std::vector<std::string_view> SplitInput(std::string_view input) {
    std::vector<std::string_view> parts;
    while (parts.size() < 3) {
        const std::size_t at = input.find(kSeparator);
        if (at == std::string_view::npos)
            break;
        parts.push_back(input.substr(0, at));
        input.remove_prefix(at + kSeparator.size());
    }
    parts.push_back(input);
    return parts;
}

SavedDataManager::Directories Directories() {
    const auto& root = fuzz::ScratchDirectory();
    return {root / "files", root};
}

void ResetDirectories() {
    const auto& root = fuzz::ScratchDirectory();
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(root, ignored))
        std::filesystem::remove_all(entry.path(), ignored);
    std::filesystem::create_directories(root / "files", ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    SavedDataManager::SetPathProvider(Directories);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::MemoryPreferences prefs;
    engine::PlayerPrefs::Bind(&prefs);
    prefs.DeleteAll();
    ResetDirectories();

    const std::vector<std::string_view> parts =
        SplitInput(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string main = (Directories().persistentDataPath / SavedDataManager::kSaveFileName).string();
    const PlayerSaveFile file(main);
    const std::string targets[] = {
        main, file.BackupPath(), file.CheckPath(),
        (Directories().internalFilesPath / SavedDataManager::kSaveFileName).string()};
    for (std::size_t i = 0; i < parts.size(); ++i)
        fuzz::WriteFile(targets[i], parts[i]);

    try {
        SavedDataManager::LoadPlayerData();
    } catch (const SaveLoadError&) {
        SavedDataManager::Unload();
        return 0;  // an unreadable file is left alone; nothing else to check
    }
    if (!SavedDataManager::playerSave())
        std::abort();
    const bool saved = SavedDataManager::SavePlayerData();
    const std::string written = SavedDataManager::playerSavePath();
    SavedDataManager::Unload();
    if (saved) {
        // What the game wrote must load as a save of its own, not as a damaged file.
        const PlayerSaveFile::LoadResult again = PlayerSaveFile(written).Load();
        if (again.source != PlayerSaveFile::Source::Main)
            std::abort();
    }
    engine::PlayerPrefs::Bind(nullptr);
    return 0;
}
