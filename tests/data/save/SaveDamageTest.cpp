// What the player keeps when the files, the preference store or the text they hold are damaged,
// through the real load path: one table of cases, each damaging a player's data between two runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "SaveTestEnvironment.h"
#include "data/rows/UpgradeType.h"
#include "data/save/PlayerSaveFile.h"

namespace {

namespace fs = std::filesystem;
using savetest::SaveTestEnvironment;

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

int CoinDoubleLevel() {
    const auto& levels = Save().record().playerupgradelevelnogc();
    const auto it = levels.find(static_cast<int>(UpgradeType::CoinDouble));
    return it == levels.end() ? -1 : it->second;
}

/// Two saves of a playing player: the first with 1 quest token, the second (the current file) with
/// 2; 200 coins and upgrade level 4 in both.
void PlayTwoSaves(SaveTestEnvironment& env) {
    SavedDataManager::LoadPlayerData();
    Core().primaryCurrencyAmount = 200;
    (*Save().record().mutable_playerupgradelevelnogc())[static_cast<int>(UpgradeType::CoinDouble)] = 4;
    Save().record().set_questtokens(1);
    Save().set_string("name", "first");
    ASSERT_TRUE(SavedDataManager::SavePlayerData());
    Save().record().set_questtokens(2);
    Save().set_string("name", "second");
    ASSERT_TRUE(SavedDataManager::SavePlayerData());
    env.Restart();
    env.reports.clear();
}

/// The longest prefix of `bytes` that still decodes as a record: a write cut on a field boundary.
std::string CutOnAFieldBoundary(const std::string& bytes) {
    for (std::size_t length = bytes.size() - 1; length > 0; --length) {
        coinpusher::save::PlayerSave record;
        if (record.ParseFromString(bytes.substr(0, length)))
            return bytes.substr(0, length);
    }
    throw std::logic_error("no prefix decodes");
}

struct Case {
    const char* name;
    std::function<void(SaveTestEnvironment&)> damage;
    int questTokens;  ///< what the record holds after the next start (0: a new player)
    int coins;        ///< what the core counters hold after the next start
    int coinDouble;   ///< the upgrade level after the next start
    bool reported;    ///< whether the loss or recovery was reported
};

TEST(SaveDamage, WhatThePlayerKeepsAfterEachKindOfDamage) {
    const Case cases[] = {
        {"nothing damaged", [](SaveTestEnvironment&) {}, 2, 200, 4, false},
        {"file cut on a field boundary",
         [](SaveTestEnvironment& env) {
             const std::string bytes = SaveTestEnvironment::ReadBytes(env.saveFile());
             SaveTestEnvironment::WriteBytes(env.saveFile(), CutOnAFieldBoundary(bytes));
         },
         1, 200, 4, true},
        {"file cut inside a field",
         [](SaveTestEnvironment& env) {
             std::string bytes = SaveTestEnvironment::ReadBytes(env.saveFile());
             bytes.resize(bytes.size() / 2);
             coinpusher::save::PlayerSave probe;
             if (probe.ParseFromString(bytes))
                 bytes.pop_back();
             SaveTestEnvironment::WriteBytes(env.saveFile(), bytes);
         },
         1, 200, 4, true},
        {"file overwritten with garbage",
         [](SaveTestEnvironment& env) {
             SaveTestEnvironment::WriteBytes(env.saveFile(), "\xff\xfe garbage");
         },
         1, 200, 4, true},
        {"empty file", [](SaveTestEnvironment& env) { SaveTestEnvironment::WriteBytes(env.saveFile(), ""); },
         1, 200, 4, true},
        {"a directory in place of the file",
         [](SaveTestEnvironment& env) {
             fs::remove(env.saveFile());
             fs::create_directories(env.saveFile() / "inner");
         },
         1, 200, 4, true},
        {"file deleted beside its backup", [](SaveTestEnvironment& env) { fs::remove(env.saveFile()); }, 1,
         200, 4, true},
        {"an empty stray save in files/",
         [](SaveTestEnvironment& env) {
             fs::create_directories(env.directory() / "files");
             SaveTestEnvironment::WriteBytes(env.directory() / "files" / "PlayerSave.data", "");
         },
         2, 200, 4, false},
        {"a damaged stray save in files/",
         [](SaveTestEnvironment& env) {
             fs::create_directories(env.directory() / "files");
             SaveTestEnvironment::WriteBytes(env.directory() / "files" / "PlayerSave.data", "\xff stray");
         },
         2, 200, 4, false},
        {"damaged preference store",
         [](SaveTestEnvironment& env) {
             env.ReopenPreferencesAfter([&] {
                 SaveTestEnvironment::WriteBytes(env.directory() / "prefs.sqlite3",
                                                 std::string(4096, '\x5A'));
             });
         },
         2, 200, 4, true},
        {"lost preference store", [](SaveTestEnvironment& env) { env.LosePreferences(); }, 2, 200, 4, true},
        {"lost preference store and its backup",
         [](SaveTestEnvironment& env) {
             env.ReopenPreferencesAfter([&] {
                 fs::remove(env.directory() / "prefs.sqlite3");
                 fs::remove(env.directory() / "prefs.sqlite3.bak");
             });
         },
         // The counters come back from the record's copy of them, and the player is told.
         2, 200, 4, true},
        {"cleared save",
         [](SaveTestEnvironment&) {
             SavedDataManager::LoadPlayerData();
             SavedDataManager::ClearPlayerSave();
             SavedDataManager::Unload();
         },
         0, 200, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveTestEnvironment env;
        PlayTwoSaves(env);
        c.damage(env);
        env.reports.clear();

        SavedDataManager::LoadPlayerData();

        EXPECT_EQ(Save().record().questtokens(), c.questTokens);
        EXPECT_EQ(Core().primaryCurrencyAmount, c.coins);
        EXPECT_EQ(CoinDoubleLevel(), c.coinDouble);
        EXPECT_EQ(!env.reports.empty(), c.reported) << (env.reports.empty() ? "" : env.reports[0]);
        // What was loaded is on disk again and loads on the start after, without a report.
        ASSERT_TRUE(SavedDataManager::SavePlayerData());
        env.Restart();
        env.reports.clear();
        SavedDataManager::LoadPlayerData();
        EXPECT_EQ(Save().record().questtokens(), c.questTokens);
        EXPECT_TRUE(env.reports.empty()) << env.reports[0];
    }
}

TEST(SaveDamage, TextThatIsNotUtf8NeverCostsTheFile) {
    SaveTestEnvironment env;
    PlayTwoSaves(env);
    SavedDataManager::LoadPlayerData();

    // Through the typed store: refused where it enters, the earlier value stays.
    Save().set_string("name", "broken \xC3(");
    Save().set_string("\xFF key", "value");
    Save().set_int("\xC0\xAF", 1);
    EXPECT_EQ(Save().get_string("name", ""), "second");
    EXPECT_FALSE(Save().has_key("\xFF key", SaveKeyType::Other));
    ASSERT_TRUE(SavedDataManager::SavePlayerData());

    // Straight into a field: the encoded bytes would not decode, so the file is not replaced.
    Save().record().set_questtokens(3);
    Save().record().set_version("6.9_\xFF");
    EXPECT_FALSE(SavedDataManager::SavePlayerData());
    ASSERT_FALSE(env.reports.empty());
    EXPECT_NE(env.reports[0].find("does not decode"), std::string::npos) << env.reports[0];

    env.Restart();
    env.reports.clear();
    SavedDataManager::LoadPlayerData();
    EXPECT_EQ(Save().record().questtokens(), 2);
    EXPECT_EQ(Save().get_string("name", ""), "second");
    EXPECT_TRUE(env.reports.empty());
}

TEST(SaveDamage, AFileThatFailsItsCheckNeverBecomesTheBackup) {
    SaveTestEnvironment env;
    PlayTwoSaves(env);
    // The file is cut on a field boundary while the game runs on (its record is in memory).
    SavedDataManager::LoadPlayerData();
    const std::string bytes = SaveTestEnvironment::ReadBytes(env.saveFile());
    const std::string backup = SaveTestEnvironment::ReadBytes(env.backupFile());
    SaveTestEnvironment::WriteBytes(env.saveFile(), CutOnAFieldBoundary(bytes));
    Save().record().set_questtokens(5);
    FileUtils::SetFaultInjector([&](std::string_view, const std::string& file) {
        if (file == env.saveFile().string())
            throw std::runtime_error("killed");
    });
    EXPECT_FALSE(SavedDataManager::SavePlayerData());
    FileUtils::SetFaultInjector({});
    EXPECT_EQ(SaveTestEnvironment::ReadBytes(env.backupFile()), backup);

    env.Restart();
    SavedDataManager::LoadPlayerData();
    EXPECT_EQ(Save().record().questtokens(), 1);  // the backup, never the cut file
}

}  // namespace
