/*
 * Drives the player save through starts, saves, restarts and damage, and checks what survives. A
 * test stages files or preferences in a SaveTestEnvironment, calls LoadPlayerData, changes the
 * record through Save() and the counters through Core(), then calls SavePlayerData. The two halves
 * live apart: the record goes to a file with a backup beside it, the counters go to the preference
 * store, so a failure in one is checked against the other. A Restart followed by another load
 * shows what was really durable, and env.reports shows which failures were announced.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

#include "SaveTestEnvironment.h"
#include "data/save/PlayerSaveFile.h"
#include "engine/core/Log.h"
#include "engine/platform/MemoryPreferences.h"

namespace {

namespace fs = std::filesystem;
using savetest::SaveTestEnvironment;
using PlayerSave = SavedDataManager::PlayerSave;
using Record = PlayerSave::Record;
using engine::PlayerPrefs;

// Stages a file behind the manager's back, so that the next load finds it as if an earlier run had
// left it. The assertion returns from this helper only: when encoding fails the test is marked
// failed, but the caller carries on without the file.
void WriteRecord(const fs::path& path, const Record& record) {
    std::string bytes;
    ASSERT_TRUE(PlayerSaveFile::Encode(record, bytes));
    fs::create_directories(path.parent_path());
    SaveTestEnvironment::WriteBytes(path, bytes);
}

// Throws instead of returning null, which GoogleTest turns into a failure of the running test
// rather than a crash. The tests fetch the save again after a restart and do not carry a reference
// across it.
PlayerSave& Save() {
    PlayerSave* save = SavedDataManager::playerSave();
    if (save == nullptr)
        throw std::logic_error("no save loaded");
    return *save;
}

// The counterpart of Save() for the counters. Record and counters can hold different values for
// the same thing, so the choice between Save().record() and Core() decides which store a test
// examines.
SavedDataManager::PlayerCoreData& Core() {
    SavedDataManager::PlayerCoreData* core = SavedDataManager::playerCoreData();
    if (core == nullptr)
        throw std::logic_error("no counters loaded");
    return *core;
}

// ---- First and later starts ----

TEST(SaveStart, FirstStartCreatesTheFileWithNewPlayerValues) {
    SaveTestEnvironment env;
    int notificationsSwitchedOn = 0;
    // Counts only the calls that switch on, so the expected 1 means switched on exactly once. The
    // later tests count calls of either kind, where 0 means the switch was not touched.
    PlayerSave::SetNotificationSwitch([&](bool on) { notificationsSwitchedOn += on ? 1 : 0; });
    EXPECT_EQ(SavedDataManager::playerSave(), nullptr);

    SavedDataManager::LoadPlayerData();

    EXPECT_EQ(SavedDataManager::playerSavePath(), env.saveFile().string());
    // Nothing in this test calls SavePlayerData, so a readable file at this point proves that the
    // load itself stored the new record.
    const auto onDisk = SaveTestEnvironment::ReadRecord(env.saveFile());
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->primarycurrencyamount(), 45);
    EXPECT_EQ(onDisk->spinwheelspins(), 1);
    EXPECT_EQ(onDisk->upgradepoints(), 1);
    EXPECT_EQ(onDisk->coinwallstate(), 3);
    EXPECT_EQ(onDisk->specialdropcounter(), 2);
    EXPECT_EQ(onDisk->lastregencalculationtime(), "0");
    EXPECT_TRUE(onDisk->sfxon() && onDisk->vibrationon() && onDisk->musicon());
    EXPECT_EQ(onDisk->playerupgradelevelnogc_size(), static_cast<int>(kAllUpgradeTypes.size()));
    EXPECT_EQ(notificationsSwitchedOn, 1);

    const auto& core = Core();
    EXPECT_EQ(core.primaryCurrencyAmount, 45);
    EXPECT_EQ(core.slotMachineSpins, 1);
    EXPECT_EQ(core.lotteryTokens, 1);
    EXPECT_EQ(core.usedThemeID, 1);
    EXPECT_EQ(core.premiumCurrencyAmount, 0);
    // The spelling of this key is part of the stored data: the same text is used below to read the
    // value back, and a respelled key would no longer find what is already stored.
    EXPECT_EQ(core.SaveKeys[27], "PlayerCoreDta::UsedThemeID");
    EXPECT_TRUE(env.reports.empty());

    // The markers and counters are durable: a new process sees them.
    env.Restart();
    // The default passed to these reads is 0, so a key that was not committed fails the check
    // instead of matching by accident.
    EXPECT_EQ(PlayerPrefs::GetInt("TransferPlayerCoreData_v4.1", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("optimize_PlayerUpgradeLevel", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerCoreData::Primary", 0), 45);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerCoreDta::UsedThemeID", 0), 1);
}

// One SavePlayerData has to persist both halves. The chosen values differ from those of a new
// player (1234 against 45, 9 spins against 1, sound off against on), so a load that started over
// would show up.
TEST(SaveStart, SecondStartReadsWhatTheFirstSaved) {
    SaveTestEnvironment env;
    SavedDataManager::LoadPlayerData();
    Core().primaryCurrencyAmount = 1234;
    Core().isBadgStarsFirstStageClaimed = true;
    Core().scratchOffTokens = 5;
    Save().record().set_spinwheelspins(9);
    Save().record().set_sfxon(false);
    Save().set_int("quest::done", 3);
    ASSERT_TRUE(SavedDataManager::SavePlayerData());

    env.Restart();
    int notifications = 0;
    PlayerSave::SetNotificationSwitch([&](bool) { ++notifications; });
    SavedDataManager::LoadPlayerData();
    EXPECT_FALSE(Save().isNewRecord());
    EXPECT_EQ(Core().primaryCurrencyAmount, 1234);
    EXPECT_TRUE(Core().isBadgStarsFirstStageClaimed);
    EXPECT_EQ(Core().scratchOffTokens, 5);
    EXPECT_EQ(Save().record().spinwheelspins(), 9);
    EXPECT_FALSE(Save().record().sfxon());
    EXPECT_EQ(Save().get_int("quest::done", 0), 3);
    EXPECT_EQ(notifications, 0);
    // A bool counter is kept as an int in the preference store, true as 1.
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerCoreData::BadgeFirstClaimed", 0), 1);
}

// The record has an int entry but no text entry, so missing text must not be taken as the sign of
// a new player.
TEST(SaveStart, AReturningPlayerWithoutTextEntriesKeepsTheirValues) {
    SaveTestEnvironment env;
    Record returning;
    returning.set_primarycurrencyamount(10);
    // A new player gets 1 for spins and for upgrade points. Zeros here show that a load keeps a
    // returning player's zero and does not fill it up as if it were unset.
    returning.set_spinwheelspins(0);
    returning.set_upgradepoints(0);
    returning.set_specialdropcounter(7);
    returning.set_coinwallstate(1);
    returning.set_freecoinstarttime(555);
    returning.set_sfxon(false);
    (*returning.mutable_int_save_data())["k"] = 1;
    WriteRecord(env.saveFile(), returning);
    int notifications = 0;
    PlayerSave::SetNotificationSwitch([&](bool) { ++notifications; });

    SavedDataManager::LoadPlayerData();

    const Record& r = Save().record();
    EXPECT_EQ(r.primarycurrencyamount(), 10);
    EXPECT_EQ(r.spinwheelspins(), 0);
    EXPECT_EQ(r.upgradepoints(), 0);
    EXPECT_EQ(r.specialdropcounter(), 7);
    EXPECT_EQ(r.coinwallstate(), 1);
    EXPECT_EQ(r.freecoinstarttime(), 555);
    EXPECT_FALSE(r.sfxon());
    EXPECT_EQ(notifications, 0);
}

// The existence of the directory is not enough to choose it. First "files" is empty and the
// persistent file is read; then both places hold a file and the internal one wins. The amounts 1
// and 2 tell which file was read.
TEST(SaveStart, TheInternalFilesDirectoryIsUsedOnlyWhenItHoldsTheFile) {
    SaveTestEnvironment env;
    Record persistent;
    persistent.set_premiumcurrencyamount(1);
    WriteRecord(env.saveFile(), persistent);
    fs::create_directories(env.directory() / "files");
    SavedDataManager::LoadPlayerData();
    EXPECT_EQ(SavedDataManager::playerSavePath(), env.saveFile().string());
    EXPECT_EQ(Save().record().premiumcurrencyamount(), 1);

    Record internal;
    internal.set_premiumcurrencyamount(2);
    WriteRecord(env.directory() / "files" / "PlayerSave.data", internal);
    env.Restart();
    SavedDataManager::LoadPlayerData();
    EXPECT_EQ(SavedDataManager::playerSavePath(), (env.directory() / "files" / "PlayerSave.data").string());
    EXPECT_EQ(SavedDataManager::GetInternalPath(), (env.directory() / "files").string());
    EXPECT_EQ(Save().record().premiumcurrencyamount(), 2);
}

TEST(SaveStart, AMissingDataDirectoryIsCreatedByTheFirstSave) {
    SaveTestEnvironment env;
    const fs::path nested = env.directory() / "not" / "yet";
    // Both "not" and "yet" are absent, so the save made during the load has to create more than
    // one level before it can write.
    SavedDataManager::SetPathProvider([&] {
        return SavedDataManager::Directories{nested / "files", nested};
    });
    SavedDataManager::LoadPlayerData();
    EXPECT_TRUE(SaveTestEnvironment::ReadRecord(nested / "PlayerSave.data"));
    EXPECT_TRUE(env.reports.empty());
}

// With no record in memory there is nothing to store, and that counts as success: the result is
// true, no report is made, and no empty file appears that a later start could take for a save.
TEST(SaveStart, ASaveBeforeTheFirstLoadWritesNothing) {
    SaveTestEnvironment env;
    EXPECT_TRUE(SavedDataManager::SavePlayerData());
    EXPECT_FALSE(fs::exists(env.saveFile()));
    EXPECT_TRUE(env.reports.empty());
}

TEST(SaveStart, ClearPlayerSaveDeletesTheFile) {
    SaveTestEnvironment env;
    SavedDataManager::LoadPlayerData();
    ASSERT_TRUE(fs::exists(env.saveFile()));
    SavedDataManager::ClearPlayerSave();
    EXPECT_FALSE(fs::exists(env.saveFile()));
    // The capture starts after the first clear, so the message has to come from the second one.
    // Clearing with no file present is a logged no-op, not an error.
    engine::LogCapture log;
    SavedDataManager::ClearPlayerSave();
    EXPECT_TRUE(log.Contains("already clear: persistentFolderPath"));
}

// ---- One-time transfer and conversion ----

Record LegacyRecord() {
    // A record as it stands before the one-time steps: the counters sit in record fields, and the
    // upgrade levels sit in playerupgradelevel while playerupgradelevelnogc is still empty.
    Record r;
    (*r.mutable_string_save_data())["startup_date"] = "0";
    r.set_primarycurrencyamount(100);
    r.set_premiumcurrencyamount(3);
    r.set_playerlevel(12);
    r.set_isdashpointsecondstageclaimed(true);
    r.set_slotmachinespins(4);
    r.set_currentbasebadgestarscount(19);
    (*r.mutable_playerupgradelevel())[static_cast<int>(UpgradeType::CoinDouble)] = 4;
    (*r.mutable_playerupgradelevel())[static_cast<int>(UpgradeType::PrizeAppearFrequency)] = 2;
    return r;
}

TEST(SaveTransfer, CountersComeOnceFromTheRecordAndUnreadOnesSurvive) {
    SaveTestEnvironment env;
    WriteRecord(env.saveFile(), LegacyRecord());
    // Counters that have no legacy field, stored before the transfer runs.
    PlayerPrefs::SetInt("PlayerCoreData::ScratchOffTokens", 7);
    PlayerPrefs::SetInt("PlayerCoreData::craftingItemRare", 3);
    // A new player has 1 lottery token and theme 1. The stored 9 and 2 must come through instead,
    // so defaults may fill only counters that have no stored value.
    PlayerPrefs::SetInt("PlayerCoreData::LotteryTokens", 9);
    PlayerPrefs::SetInt("PlayerCoreDta::UsedThemeID", 2);

    SavedDataManager::LoadPlayerData();

    const auto& core = Core();
    EXPECT_EQ(core.primaryCurrencyAmount, 100);
    EXPECT_EQ(core.premiumCurrencyAmount, 3);
    EXPECT_EQ(core.PlayerLevel, 12);
    EXPECT_TRUE(core.isDashPointSecondStageClaimed);
    EXPECT_EQ(core.slotMachineSpins, 4);
    EXPECT_EQ(core.currentBaseBadgeStarsCount, 19);
    EXPECT_EQ(core.scratchOffTokens, 7);
    EXPECT_EQ(core.craftingItemRare, 3);
    EXPECT_EQ(core.lotteryTokens, 9);
    EXPECT_EQ(core.usedThemeID, 2);
    // Checks the store and not just memory: the transfer must not write a zero over a counter for
    // which the record has no field.
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerCoreData::ScratchOffTokens", 0), 7);

    // Later starts keep the counters, whatever the legacy fields say.
    Core().primaryCurrencyAmount = 5;
    ASSERT_TRUE(SavedDataManager::SavePlayerData());
    env.Restart();
    SavedDataManager::LoadPlayerData();
    // The record still says 100. If the transfer ran on this start as well, it would bring 100
    // back and the player's 5 would be lost.
    EXPECT_EQ(Core().primaryCurrencyAmount, 5);
    EXPECT_EQ(Save().record().primarycurrencyamount(), 100);  // kept and written back unchanged
}

TEST(SaveTransfer, UpgradeLevelsAreCopiedOnceAndEveryTypeIsPresent) {
    SaveTestEnvironment env;
    WriteRecord(env.saveFile(), LegacyRecord());
    SavedDataManager::LoadPlayerData();
    const auto& levels = Save().record().playerupgradelevelnogc();
    EXPECT_EQ(levels.at(static_cast<int>(UpgradeType::CoinDouble)), 4);
    EXPECT_EQ(levels.at(static_cast<int>(UpgradeType::PrizeAppearFrequency)), 2);
    for (UpgradeType type : kAllUpgradeTypes) {
        // The legacy record names two types, yet both maps must end up with an entry for each
        // listed type, so that later lookups with at() find one.
        EXPECT_TRUE(levels.contains(static_cast<int>(type)));
        EXPECT_TRUE(Save().record().playerupgradelevel().contains(static_cast<int>(type)));
    }
    // The fill is limited to the listed types. The clamping test uses 22 too, as the type that is
    // not found.
    EXPECT_FALSE(levels.contains(22));

    (*Save().record().mutable_playerupgradelevelnogc())[static_cast<int>(UpgradeType::CoinDouble)] = 8;
    // Sets up two cases for the next load. CoinDouble is 8 here but 4 in the old map, so reading 8
    // afterwards shows the copy did not run again. ShakePower is missing, and must be filled with
    // 0 even though the copy is over.
    Save().record().mutable_playerupgradelevelnogc()->erase(static_cast<int>(UpgradeType::ShakePower));
    ASSERT_TRUE(SavedDataManager::SavePlayerData());
    env.Restart();
    SavedDataManager::LoadPlayerData();
    EXPECT_EQ(Save().record().playerupgradelevelnogc().at(static_cast<int>(UpgradeType::CoinDouble)), 8);
    EXPECT_EQ(Save().record().playerupgradelevelnogc().at(static_cast<int>(UpgradeType::ShakePower)), 0);
}

// Works on a bare PlayerSave without manager or file. GetPlayerUpgradeLevel limits the level to
// the range 0 to maxValue and also writes the limited value back to the map, so a bad stored level
// is repaired by reading it.
TEST(SaveTransfer, UpgradeLevelsAreClampedAndStoredBack) {
    PlayerSave save{Record()};
    auto& levels = *save.record().mutable_playerupgradelevelnogc();
    levels[1] = 12;
    levels[2] = -3;
    levels[3] = 4;
    struct Case {
        int type;
        int maxValue;
        bool found;
        int result;
    };
    // With a maximum of 10, a stored 12 gives 10, -3 gives 0 and 4 stays 4. Type 22 has no entry:
    // the call returns false and still sets the result to 0.
    const Case cases[] = {{1, 10, true, 10}, {2, 10, true, 0}, {3, 10, true, 4}, {22, 10, false, 0}};
    for (const Case& c : cases) {
        // Starts at a value that no case expects, so a call that leaves its output untouched is
        // noticed.
        int result = -1;
        EXPECT_EQ(save.GetPlayerUpgradeLevel(static_cast<UpgradeType>(c.type), c.maxValue, result), c.found);
        EXPECT_EQ(result, c.result) << c.type;
    }
    EXPECT_EQ(levels.at(1), 10);
    EXPECT_EQ(levels.at(2), 0);
}

// ---- Crash safety and damaged files ----

TEST(SaveSafety, ASaveCutShortBeforeTheRenameLeavesTheOldFile) {
    SaveTestEnvironment env;
    SavedDataManager::LoadPlayerData();
    Save().record().set_questtokens(1);
    ASSERT_TRUE(SavedDataManager::SavePlayerData());

    Save().record().set_questtokens(2);
    // Fails at the moment when the temporary file is complete but the real one has not been
    // replaced. The injector is given the name of the target file, and the comparison lets writes
    // of other files pass.
    FileUtils::SetFaultInjector([&](std::string_view stage, const std::string& file) {
        if (stage == "temporary-written" && file == env.saveFile().string())
            throw std::runtime_error("power lost");
    });
    EXPECT_FALSE(SavedDataManager::SavePlayerData());
    // An empty function removes the injector. Left in place, it would break the saves made after
    // the restart as well.
    FileUtils::SetFaultInjector({});

    // The temporary file with 2 is left behind while the real file still holds 1. The load after
    // the restart must ignore the leftover and read 1.
    EXPECT_TRUE(fs::exists(env.directory() / "PlayerSave.data.tmp"));
    const auto onDisk = SaveTestEnvironment::ReadRecord(env.saveFile());
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->questtokens(), 1);
    ASSERT_EQ(env.reports.size(), 1u);
    EXPECT_EQ(env.reports[0], "Error|SaveData|power lost");

    env.Restart();
    SavedDataManager::LoadPlayerData();
    EXPECT_EQ(Save().record().questtokens(), 1);
}

TEST(SaveSafety, AWriteThatThrowsAnythingIsReportedAndTheNextSaveWorks) {
    SaveTestEnvironment env;
    SavedDataManager::LoadPlayerData();
    Save().record().set_questtokens(1);
    // An int is not a std::exception, so only a catch-all handler stops it, and with no message to
    // pass on the report uses a fixed text.
    FileUtils::SetFaultInjector([](std::string_view, const std::string&) { throw 7; });
    EXPECT_FALSE(SavedDataManager::SavePlayerData());
    EXPECT_TRUE(SavedDataManager::LastSaveFailed());
    ASSERT_FALSE(env.reports.empty());
    EXPECT_EQ(env.reports.back(), "Error|SaveData|the save failed with an unknown exception");
    FileUtils::SetFaultInjector({});
    // The failure must not stick: once the injector is gone the next save succeeds, clears
    // LastSaveFailed and stores the current value, 2.
    Save().record().set_questtokens(2);
    EXPECT_TRUE(SavedDataManager::SavePlayerData());
    EXPECT_FALSE(SavedDataManager::LastSaveFailed());
    EXPECT_EQ(SaveTestEnvironment::ReadRecord(env.saveFile())->questtokens(), 2);
}

TEST(SaveSafety, ATruncatedFileFallsBackToTheBackup) {
    SaveTestEnvironment env;
    SavedDataManager::LoadPlayerData();
    Save().record().set_questtokens(1);
    ASSERT_TRUE(SavedDataManager::SavePlayerData());
    Save().record().set_questtokens(2);
    // The long text makes the file well over 200 bytes, so cutting off 50 cannot underflow the
    // length and leaves a real partial file.
    Save().set_string("long", std::string(200, 'x'));
    ASSERT_TRUE(SavedDataManager::SavePlayerData());
    // A save keeps the file it replaces as the backup: after saving 1 and then 2, the backup holds
    // 1. That is why falling back costs the player one save and no more.
    EXPECT_EQ(SaveTestEnvironment::ReadRecord(env.backupFile())->questtokens(), 1);

    const std::string full = SaveTestEnvironment::ReadBytes(env.saveFile());
    const std::string truncated = full.substr(0, full.size() - 50);
    SaveTestEnvironment::WriteBytes(env.saveFile(), truncated);
    env.Restart();
    SavedDataManager::LoadPlayerData();

    EXPECT_EQ(Save().record().questtokens(), 1);
    EXPECT_EQ(SaveTestEnvironment::ReadBytes(env.corruptFile()), truncated);
    EXPECT_EQ(SaveTestEnvironment::ReadRecord(env.saveFile())->questtokens(), 1);  // restored at once
    ASSERT_FALSE(env.reports.empty());
    // Searching with rfind at position 0 tests for a prefix, which leaves the rest of the message
    // free to vary.
    EXPECT_EQ(env.reports[0].rfind("Error|SaveData|", 0), 0u);
}

TEST(SaveSafety, ADamagedFileWithoutBackupIsKeptAsideAndANewPlayerStarts) {
    SaveTestEnvironment env;
    SavedDataManager::LoadPlayerData();
    Core().primaryCurrencyAmount = 300;
    ASSERT_TRUE(SavedDataManager::SavePlayerData());
    SavedDataManager::Unload();
    const std::string garbage = "\x0a\xff\xff\xff\x0f not a record";
    SaveTestEnvironment::WriteBytes(env.saveFile(), garbage);
    // Two saves have happened, so a backup exists. It has to go, or the load would recover from it
    // instead of starting over.
    fs::remove(env.backupFile());
    env.Restart();
    env.reports.clear();

    SavedDataManager::LoadPlayerData();

    // The damaged bytes are kept aside, byte for byte; the game plays on with a new record while the
    // counters of the preference store are untouched.
    EXPECT_TRUE(Save().isNewRecord());
    EXPECT_EQ(SaveTestEnvironment::ReadBytes(env.corruptFile()), garbage);
    EXPECT_EQ(SaveTestEnvironment::ReadRecord(env.saveFile())->primarycurrencyamount(), 45);
    // The new record says 45 while the counter stays at 300. The one-time transfer ran on the
    // first load, so a replacement record must not be transferred over the player's counters.
    EXPECT_EQ(Core().primaryCurrencyAmount, 300);
    // Two reports in a fixed order: first why the file was refused, then what follows from it.
    ASSERT_EQ(env.reports.size(), 2u);
    EXPECT_EQ(env.reports[0].rfind("Error|SaveData|save file unusable: ", 0), 0u) << env.reports[0];
    EXPECT_EQ(env.reports[1],
              "Error|SaveData|neither the save file nor its backup can be read; a new player starts");

    // The next start reads the new player's file normally.
    Save().record().set_questtokens(4);
    ASSERT_TRUE(SavedDataManager::SavePlayerData());
    env.Restart();
    SavedDataManager::LoadPlayerData();
    EXPECT_FALSE(Save().isNewRecord());
    EXPECT_EQ(Save().record().questtokens(), 4);
    // A healthy start leaves the copy that was set aside as it is.
    EXPECT_EQ(SaveTestEnvironment::ReadBytes(env.corruptFile()), garbage);
}

TEST(SaveSafety, DamagedFileAndBackupAreBothKeptAsideUnderFreshNames) {
    SaveTestEnvironment env;
    const fs::path backupAside = env.directory() / "PlayerSave.data.bak.corrupt";
    const fs::path secondAside = env.directory() / "PlayerSave.data.corrupt.1";
    // Occupies the usual aside name. The newly damaged file must then take the suffix ".1" instead
    // of overwriting the older copy, while the backup's own aside name is free and needs no
    // number.
    SaveTestEnvironment::WriteBytes(env.corruptFile(), "an older damaged save");
    SaveTestEnvironment::WriteBytes(env.saveFile(), "\xff damaged file");
    SaveTestEnvironment::WriteBytes(env.backupFile(), "\xff damaged backup");

    SavedDataManager::LoadPlayerData();

    EXPECT_TRUE(Save().isNewRecord());
    EXPECT_EQ(SaveTestEnvironment::ReadBytes(env.corruptFile()), "an older damaged save");
    EXPECT_EQ(SaveTestEnvironment::ReadBytes(secondAside), "\xff damaged file");
    EXPECT_EQ(SaveTestEnvironment::ReadBytes(backupAside), "\xff damaged backup");
    // The damaged backup is moved, not copied, so it cannot be tried again on a later start.
    EXPECT_FALSE(fs::exists(env.backupFile()));
    EXPECT_EQ(SaveTestEnvironment::ReadRecord(env.saveFile())->primarycurrencyamount(), 45);
}

TEST(SaveSafety, ADamagedBackupAloneIsKeptAsideAndANewPlayerStarts) {
    SaveTestEnvironment env;
    // There is a backup but no save file. This must not pass for a plain first start, as the first
    // saves would then overwrite the only remains of the old save.
    SaveTestEnvironment::WriteBytes(env.backupFile(), "\xff damaged backup");
    SavedDataManager::LoadPlayerData();
    EXPECT_TRUE(Save().isNewRecord());
    EXPECT_EQ(SaveTestEnvironment::ReadBytes(env.directory() / "PlayerSave.data.bak.corrupt"),
              "\xff damaged backup");
}

TEST(SaveSafety, AFileThatCannotBeReadIsLeftAlone) {
    SaveTestEnvironment env;
    fs::create_directories(env.saveFile() / "inner");  // exists, but is no readable file
    // Failing to read is treated differently from reading bad contents: the file may still be
    // good, so without a backup the load throws and neither replaces nor moves anything.
    EXPECT_THROW(SavedDataManager::LoadPlayerData(), SaveLoadError);
    EXPECT_TRUE(fs::is_directory(env.saveFile() / "inner"));
    EXPECT_FALSE(env.reports.empty());

    // A read fault may pass, so the game refuses rather than start over, on every start until then.
    env.Restart();
    EXPECT_THROW(SavedDataManager::LoadPlayerData(), SaveLoadError);
    EXPECT_TRUE(fs::is_directory(env.saveFile() / "inner"));
    EXPECT_FALSE(fs::exists(env.corruptFile()));
}

// Sets up the same obstacle as the test before, but a good backup changes the outcome: play can go
// on, so the unreadable entry is moved away whole and a new file is written in its place.
TEST(SaveSafety, AnUnreadableFileWithAGoodBackupIsMovedAsideAndTheBackupUsed) {
    SaveTestEnvironment env;
    SavedDataManager::LoadPlayerData();
    Save().record().set_questtokens(6);
    // One save would not do, because the backup would then hold the record from before the 6. The
    // second save moves the 6 into the backup.
    ASSERT_TRUE(SavedDataManager::SavePlayerData());
    ASSERT_TRUE(SavedDataManager::SavePlayerData());  // the backup now holds the same record
    fs::remove(env.saveFile());
    fs::create_directories(env.saveFile() / "inner");
    env.Restart();

    SavedDataManager::LoadPlayerData();

    EXPECT_EQ(Save().record().questtokens(), 6);
    EXPECT_TRUE(fs::is_directory(env.corruptFile() / "inner"));
    EXPECT_EQ(SaveTestEnvironment::ReadRecord(env.saveFile())->questtokens(), 6);
}

// No bytes must not be accepted as a record full of zeros. The amount of 45 in the rewritten file
// shows that the new player values were applied.
TEST(SaveSafety, AnEmptyFileWithoutBackupStartsANewPlayer) {
    SaveTestEnvironment env;
    SaveTestEnvironment::WriteBytes(env.saveFile(), "");
    SavedDataManager::LoadPlayerData();
    EXPECT_TRUE(Save().isNewRecord());
    EXPECT_EQ(SaveTestEnvironment::ReadRecord(env.saveFile())->primarycurrencyamount(), 45);
}

TEST(SaveSafety, AWriteFailureIsReportedAndTheCountersAreStillCommitted) {
    SaveTestEnvironment env;
    SavedDataManager::LoadPlayerData();
    const std::string before = SaveTestEnvironment::ReadBytes(env.saveFile());
    // A directory that is not empty sits under the temporary file's name, so the save can neither
    // open that name for writing nor simply remove it.
    fs::create_directories(env.directory() / "PlayerSave.data.tmp" / "blocker");
    Core().primaryCurrencyAmount = 77;
    Save().record().set_questtokens(5);

    EXPECT_FALSE(SavedDataManager::SavePlayerData());

    ASSERT_EQ(env.reports.size(), 1u);
    EXPECT_EQ(env.reports[0].rfind("Error|SaveData|save file not written: ", 0), 0u) << env.reports[0];
    EXPECT_EQ(SaveTestEnvironment::ReadBytes(env.saveFile()), before);
    env.Restart();
    // The file write failed but the counters were committed all the same. Stopping at the first
    // error would lose the 77 together with the record change.
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerCoreData::Primary", 0), 77);
}

/// Preferences whose commit always fails.
class FailingPreferences final : public engine::PreferenceBackend {
public:
    int GetInt(std::string_view key, int d) const override { return m_memory.GetInt(key, d); }
    void SetInt(std::string_view key, int v) override { m_memory.SetInt(key, v); }
    float GetFloat(std::string_view key, float d) const override { return m_memory.GetFloat(key, d); }
    void SetFloat(std::string_view key, float v) override { m_memory.SetFloat(key, v); }
    std::string GetString(std::string_view key, std::string_view d) const override {
        return m_memory.GetString(key, d);
    }
    void SetString(std::string_view key, std::string_view v) override { m_memory.SetString(key, v); }
    bool HasKey(std::string_view key) const override { return m_memory.HasKey(key); }
    void DeleteKey(std::string_view key) override { m_memory.DeleteKey(key); }
    void DeleteAll() override { m_memory.DeleteAll(); }
    // The setters above reach a working store, so reads return what was written and the failure
    // shows only at the commit.
    bool Save() override { return false; }

private:
    engine::MemoryPreferences m_memory;
};

TEST(SaveSafety, ACounterCommitFailureIsReported) {
    SaveTestEnvironment env;
    SavedDataManager::LoadPlayerData();
    FailingPreferences failing;
    // Swapped in after the load, so that the start itself works with the normal store and the
    // failing commit belongs to the one save below.
    PlayerPrefs::Bind(&failing);
    env.reports.clear();
    EXPECT_FALSE(SavedDataManager::SavePlayerData());
    ASSERT_EQ(env.reports.size(), 1u);
    EXPECT_EQ(env.reports[0], "Error|SaveData|core counters not committed");
    EXPECT_TRUE(fs::exists(env.saveFile()));
    // The store is a local object that dies with this test, so PlayerPrefs must let go of its
    // pointer first.
    PlayerPrefs::Bind(nullptr);
}

TEST(SaveSafety, RandomCorruptionsNeverCrashTheLoad) {
    SaveTestEnvironment env;
    SavedDataManager::LoadPlayerData();
    // Fills maps, a repeated number and a nested message, so that the random edits land in
    // differently encoded parts of the file.
    Save().set_string("text", "value");
    Save().set_float("f", 1.5f);
    Save().record().add_prizetospawn(3);
    auto* reward = Save().record().add_leveluprewards();
    reward->set_rewardid("r");
    reward->set_rewardamount(4);
    ASSERT_TRUE(SavedDataManager::SavePlayerData());
    const std::string valid = SaveTestEnvironment::ReadBytes(env.saveFile());
    const fs::path checkFile = env.directory() / "PlayerSave.data.check";
    // Loads and saves rewrite the check file, so its contents for the valid save are kept here and
    // put back in each round.
    const std::string check = SaveTestEnvironment::ReadBytes(checkFile);  // knows `valid`
    ASSERT_GT(valid.size(), 40u);

    // A fixed seed makes a failing round repeatable. The standard fixes the generator's output but
    // not the mapping of the distribution, so another standard library may produce other edits.
    std::mt19937 random(20240310);
    // Gives an index from 0 to n - 1. The argument must be at least 1, since 0 - 1 would wrap to a
    // huge bound; the edit loop therefore stops once the bytes are empty.
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    int loaded = 0;
    int startedOver = 0;
    for (int round = 0; round < 300; ++round) {
        std::string bytes = valid;
        const int edits = 1 + static_cast<int>(pick(4));
        for (int e = 0; e < edits && !bytes.empty(); ++e) {
            switch (pick(4)) {
                case 0:
                    // The mask is 1 to 255 and not 0, as an XOR with 0 would leave the byte
                    // unchanged.
                    bytes[pick(bytes.size())] ^= static_cast<char>(1 + pick(255));
                    break;
                case 1:
                    // The new length is below the old one, so this is a real cut, possibly down to
                    // nothing.
                    bytes.resize(pick(bytes.size()));
                    break;
                case 2:
                    bytes.insert(pick(bytes.size()), 1, static_cast<char>(pick(256)));
                    break;
                default:
                    // Asks for 1 to 8 bytes; erase stops at the end of the string when fewer
                    // remain.
                    bytes.erase(pick(bytes.size()), 1 + pick(8));
                    break;
            }
        }
        // Even rounds get a good backup, which makes 150 of the 300.
        const bool withBackup = round % 2 == 0;
        SavedDataManager::Unload();
        fs::remove(env.backupFile());
        // Aside copies from earlier rounds would push this round's damaged file to a numbered
        // name, and the comparison with corruptFile() would then read old bytes.
        for (const auto& entry : fs::directory_iterator(env.directory())) {
            if (entry.path().filename().string().starts_with("PlayerSave.data.corrupt"))
                fs::remove(entry.path());
        }
        if (withBackup)
            SaveTestEnvironment::WriteBytes(env.backupFile(), valid);
        // The load of the round before saved a record of its own, so the check file has to
        // describe the valid save again before the damaged bytes are judged against it.
        SaveTestEnvironment::WriteBytes(checkFile, check);
        SaveTestEnvironment::WriteBytes(env.saveFile(), bytes);
        SavedDataManager::LoadPlayerData();
        ASSERT_NE(SavedDataManager::playerSave(), nullptr);
        ASSERT_NE(SavedDataManager::playerCoreData(), nullptr);
        // A record that is not new means that the round continued from stored data, the only
        // acceptable result when a backup was there.
        if (!Save().isNewRecord()) {
            ++loaded;
            continue;
        }
        ASSERT_FALSE(withBackup) << "a good backup must always load (round " << round << ")";
        // A damaged file is never lost: its bytes are kept aside (an empty one holds nothing).
        if (!bytes.empty()) {
            ASSERT_EQ(SaveTestEnvironment::ReadBytes(env.corruptFile()), bytes) << "round " << round;
        }
        ++startedOver;
    }
    // Every edit changes the bytes, so no damaged file passes its check: each round with a backup
    // continues from it and each round without one starts over, with the damaged file kept aside.
    EXPECT_EQ(loaded, 150);
    EXPECT_EQ(startedOver, 150);
}

}  // namespace
