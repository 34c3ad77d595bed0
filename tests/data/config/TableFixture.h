/*
 * Redirects table loading to a temporary folder, so that tests can supply their own files. SetUp
 * points the reader there, binds in-memory preferences and unloads the tables; a test then writes
 * files and loads them. TearDown undoes this, since the state is shared by the whole process.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "data/config/DataManager.h"
#include "data/config/DataReader.h"
#include "engine/platform/MemoryPreferences.h"
#include "engine/platform/PlayerPrefs.h"

/// A temporary asset root with a Data/ folder that tests fill with table files; preferences in memory.
class TableFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The random suffix keeps test processes that run at the same time out of each other's
        // files.
        root = std::filesystem::temp_directory_path() /
               ("coinpusher_tables_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(root / "Data");
        DataReader::SetAssetRoot(root);
        previous_prefs = engine::PlayerPrefs::Bind(&prefs);
        DataManager::Unload();
        DataManager::SetServices({});
    }
    void TearDown() override {
        DataManager::Unload();
        DataManager::SetServices({});
        engine::PlayerPrefs::Bind(previous_prefs);
        DataReader::SetAssetRoot(std::filesystem::path(COINPUSHER_SOURCE_DIR) / "assets");
        // The error_code overload keeps a failed clean-up from throwing.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    void WriteTable(const std::string& name, const std::string& text) {
        // Binary mode keeps line ends as given, and the temporary stream closes the file at the
        // end of the statement.
        std::ofstream(root / "Data" / (name + ".csv"), std::ios::binary) << text;
    }

    std::filesystem::path root;
    engine::MemoryPreferences prefs;
    engine::PreferenceBackend* previous_prefs = nullptr;
};
