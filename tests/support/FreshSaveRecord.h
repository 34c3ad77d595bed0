#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "data/save/SavedDataManager.h"

/// A fresh player's save record in a temporary data directory, dropped again at the end.
class FreshSaveRecord {
public:
    FreshSaveRecord() {
        std::string pattern = (std::filesystem::temp_directory_path() / "coinpusher-save-XXXXXX").string();
        m_dir = mkdtemp(pattern.data()) ? pattern : std::string();
        SavedDataManager::SetPathProvider([this] {
            return SavedDataManager::Directories{m_dir / "files", m_dir};
        });
        SavedDataManager::LoadPlayerData();
    }
    ~FreshSaveRecord() {
        SavedDataManager::Unload();
        SavedDataManager::SetPathProvider({});
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
    FreshSaveRecord(const FreshSaveRecord&) = delete;
    FreshSaveRecord& operator=(const FreshSaveRecord&) = delete;

    /// The record with its typed key-value store.
    SavedDataManager::PlayerSave& store() { return *SavedDataManager::playerSave(); }
    /// The record's numbered fields.
    SavedDataManager::PlayerSave::Record& record() { return store().record(); }

private:
    std::filesystem::path m_dir;
};
