// What the save keeps when its check file, its framing, the preference store or the values in
// them cannot be trusted, and what a planted link or a doubled file name cannot make it do: through
// the real load and save paths.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>

#include "SaveTestEnvironment.h"
#include "data/save/PlayerSaveFile.h"

namespace {

namespace fs = std::filesystem;
using savetest::SaveTestEnvironment;
using Record = coinpusher::save::PlayerSave;

// The pointer is looked up anew on each call, because env.Restart() unloads the data and a
// reference kept from before it must not be used. With nothing loaded the throw fails the running
// test with a message instead of dereferencing null.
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

// Searches for a substring in the joined text title|name|value that the environment's sink builds,
// so `part` may come from any of the three pieces.
bool Reported(const SaveTestEnvironment& env, std::string_view part) {
    for (const std::string& report : env.reports)
        if (report.find(part) != std::string::npos)
            return true;
    return false;
}

std::string AllReports(const SaveTestEnvironment& env) {
    std::string all;
    for (const std::string& report : env.reports)
        all += report + "\n";
    return all;
}

/// Two saves: quest tokens 1 then 2 (the current file), 200 coins, level 7 with 30 XP.
void PlayTwoSaves(SaveTestEnvironment& env) {
    // Nothing is loaded in a new environment, so this first load has to come before Core() and
    // Save() are used.
    SavedDataManager::LoadPlayerData();
    // The counters are set before the first save and not touched again, so both saves carry 200
    // coins and only the quest tokens tell the current file from its backup.
    Core().primaryCurrencyAmount = 200;
    Core().PlayerLevel = 7;
    Core().PlayerXp = 30;
    Save().record().set_questtokens(1);
    // A failed ASSERT leaves only this helper, not the calling test, which then goes on with
    // whatever state was reached.
    ASSERT_TRUE(SavedDataManager::SavePlayerData());
    Save().record().set_questtokens(2);
    ASSERT_TRUE(SavedDataManager::SavePlayerData());
    // Nothing is loaded after this, so a caller can damage the files first and must call
    // LoadPlayerData itself before using Save() or Core().
    env.Restart();
    env.reports.clear();
}

/// The longest proper prefix of `bytes` that still decodes: a write cut on a field boundary.
std::string CutOnAFieldBoundary(const std::string& bytes) {
    // Going down from one byte short of the whole, the first prefix that decodes is the longest.
    // Length 0 is left out because protobuf decodes empty input as an empty message, which would
    // pass for a hit.
    for (std::size_t length = bytes.size() - 1; length > 0; --length) {
        Record record;
        if (record.ParseFromString(bytes.substr(0, length)))
            return bytes.substr(0, length);
    }
    throw std::logic_error("no prefix decodes");
}

fs::path CheckFile(const SaveTestEnvironment& env) {
    return env.directory() / "PlayerSave.data.check";
}

// Looks for ".corrupt" anywhere in a name, so corruptFile() is found and so is a variant with a
// further suffix. Subdirectories are not searched.
bool AnythingSetAside(const SaveTestEnvironment& env) {
    for (const auto& entry : fs::directory_iterator(env.directory()))
        if (entry.path().filename().string().find(".corrupt") != std::string::npos)
            return true;
    return false;
}

// ---- The end mark decides when the check cannot ----

TEST(SaveFraming, WithoutAUsableCheckOnlyAWholeFileIsTaken) {
    struct Case {
        const char* name;
        std::function<void(SaveTestEnvironment&)> damage;
        int questTokens;  ///< what the next start holds
        // Whether the load reports anything at all; the wording is not checked here.
        bool reported;
    };
    // The shortened file still decodes, so a successful parse alone cannot show that its tail is
    // gone.
    const auto cut = [](SaveTestEnvironment& env) {
        SaveTestEnvironment::WriteBytes(env.saveFile(),
                                        CutOnAFieldBoundary(SaveTestEnvironment::ReadBytes(env.saveFile())));
    };
    const auto loseCheck = [](SaveTestEnvironment& env) { fs::remove(CheckFile(env)); };
    // Leaves a check file that exists but cannot be used, which the cases keep apart from a
    // missing one: with a whole save file the missing check passes silently, the unusable one is
    // reported.
    const auto spoilCheck = [](SaveTestEnvironment& env) {
        SaveTestEnvironment::WriteBytes(CheckFile(env), "not a check\n");
    };
    // Token 2 means that the current file was taken, token 1 that the load fell back to the
    // backup. A cut file is expected to lose to the backup whether its check is missing or
    // unusable.
    const Case cases[] = {
        {"check missing, file whole", loseCheck, 2, false},
        {"check missing, file cut on a field boundary",
         [&](SaveTestEnvironment& env) {
             loseCheck(env);
             cut(env);
         },
         1, true},
        {"check unusable, file whole", spoilCheck, 2, true},
        {"check unusable, file cut on a field boundary",
         [&](SaveTestEnvironment& env) {
             spoilCheck(env);
             cut(env);
         },
         1, true},
    };
    // Each case gets its own environment, so the damage done by one cannot reach the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveTestEnvironment env;
        PlayTwoSaves(env);
        c.damage(env);
        SavedDataManager::LoadPlayerData();
        EXPECT_EQ(Save().record().questtokens(), c.questTokens);
        // Both saves were made with 200 coins, so the wallet must hold whichever file is taken.
        EXPECT_EQ(Core().primaryCurrencyAmount, 200);
        EXPECT_EQ(!env.reports.empty(), c.reported) << AllReports(env);
    }
}

// Tests FramingOf directly on each proper prefix instead of going through a load. It needs the raw
// bytes as well as the decoded record. A prefix that does not parse is skipped, since the parser
// already turns it down.
TEST(SaveFraming, EveryPrefixOfASaveWithoutItsCheckIsRefused) {
    SaveTestEnvironment env;
    PlayTwoSaves(env);
    const std::string whole = SaveTestEnvironment::ReadBytes(env.saveFile());
    int refused = 0;
    int decodable = 0;
    for (std::size_t length = 1; length < whole.size(); ++length) {
        const std::string prefix = whole.substr(0, length);
        Record probe;
        if (!probe.ParseFromString(prefix))
            continue;
        ++decodable;
        // Any answer other than Whole counts as a refusal, so the test does not depend on which
        // kind of damage is named.
        if (PlayerSaveFile::FramingOf(probe, prefix) != PlayerSaveFile::Framing::Whole)
            ++refused;
    }
    // Without this the comparison below would pass as 0 == 0 if no prefix had decoded, and nothing
    // would have been tested.
    EXPECT_GT(decodable, 0);
    EXPECT_EQ(refused, decodable);
    // The counterpart to the loop: the full bytes must be accepted, or a FramingOf that refused
    // everything would pass.
    Record record;
    ASSERT_TRUE(record.ParseFromString(whole));
    EXPECT_EQ(PlayerSaveFile::FramingOf(record, whole), PlayerSaveFile::Framing::Whole);
}

TEST(SaveFraming, AnOlderBuildsSaveWithoutMarkOrCheckStillLoads) {
    SaveTestEnvironment env;
    Record older;
    older.set_questtokens(9);
    (*older.mutable_string_save_data())["name"] = "older";
    std::string bytes;
    ASSERT_TRUE(PlayerSaveFile::Encode(older, bytes));  // no marks: what an older build wrote
    SaveTestEnvironment::WriteBytes(env.saveFile(), bytes);
    SavedDataManager::LoadPlayerData();
    // Shows that the record came from the file and that the load did not start a new one in its
    // place.
    EXPECT_FALSE(Save().isNewRecord());
    EXPECT_EQ(Save().record().questtokens(), 9);
    EXPECT_TRUE(env.reports.empty()) << AllReports(env);
    // Saved again it is framed, and the framing never reaches the record in memory.
    ASSERT_TRUE(SavedDataManager::SavePlayerData());
    EXPECT_EQ(Save().record().startmark(), 0u);
    EXPECT_EQ(Save().record().endmark(), 0u);
}

/// The record as a build without the fields of this one knows it: the same schema with the
/// counters' copy and both marks taken out.
class OlderReader {
public:
    // Copies the compiled schema into an editable FileDescriptorProto, removes what the older
    // build lacks and builds the rest in a pool of its own, apart from the generated types. The
    // pool starts empty, so a schema that imported another file would not build here.
    OlderReader() {
        google::protobuf::FileDescriptorProto file;
        Record::descriptor()->file()->CopyTo(&file);
        for (auto& message : *file.mutable_message_type()) {
            if (message.name() != "PlayerSave")
                continue;
            auto* fields = message.mutable_field();
            // Runs backwards, because DeleteSubrange moves the later fields down and a forward
            // loop would skip the one after each deletion.
            for (int i = fields->size() - 1; i >= 0; --i)
                if (fields->Get(i).number() >= 2045)
                    fields->DeleteSubrange(i, 1);
            auto* nested = message.mutable_nested_type();
            // Protobuf generates this entry type for the counters' map field; it goes together
            // with the field, so that no part of the map stays in the older schema.
            for (int i = nested->size() - 1; i >= 0; --i)
                if (nested->Get(i).name() == "CoreCountersEntry")
                    nested->DeleteSubrange(i, 1);
        }
        // BuildFile answers nullptr when the edited schema is not valid. Built() passes that on,
        // and Read() then answers nullptr too.
        m_file = m_pool.BuildFile(file);
    }
    /// Decodes `bytes`; nullptr when they do not decode.
    std::unique_ptr<google::protobuf::Message> Read(const std::string& bytes) {
        if (m_file == nullptr)
            return nullptr;
        const auto* type = m_pool.FindMessageTypeByName("coinpusher.save.PlayerSave");
        // The prototype belongs to the factory, while the message from New() belongs to the
        // caller. It still uses the factory's type data, so it must be destroyed before this
        // reader.
        std::unique_ptr<google::protobuf::Message> message(m_factory.GetPrototype(type)->New());
        return message->ParseFromString(bytes) ? std::move(message) : nullptr;
    }
    bool Built() const { return m_file != nullptr; }

private:
    // Declared before the factory so that it is destroyed after it: dynamic messages and their
    // factory refer to descriptors that the pool owns.
    google::protobuf::DescriptorPool m_pool;
    google::protobuf::DynamicMessageFactory m_factory;
    // Owned by m_pool, so it is never deleted here.
    const google::protobuf::FileDescriptor* m_file = nullptr;
};

TEST(SaveFraming, ABuildWithoutTheMarksReadsTheSaveAndWritesThemBack) {
    SaveTestEnvironment env;
    PlayTwoSaves(env);
    const std::string framed = SaveTestEnvironment::ReadBytes(env.saveFile());

    // Declared before `read`, so the message is destroyed first, as the factory behind it
    // requires.
    OlderReader older;
    ASSERT_TRUE(older.Built());
    // Makes sure that field 2047 is really gone from the older schema; otherwise it would be read
    // as a known field and the test would show nothing about unknown ones.
    ASSERT_EQ(older.Read(framed)->GetDescriptor()->FindFieldByNumber(2047), nullptr);
    const std::unique_ptr<google::protobuf::Message> read = older.Read(framed);
    ASSERT_NE(read, nullptr);
    const auto* tokens = read->GetDescriptor()->FindFieldByName("questTokens");
    ASSERT_NE(tokens, nullptr);
    // A dynamic message has no generated accessors, so the value is read through reflection with
    // the field's descriptor.
    EXPECT_EQ(read->GetReflection()->GetInt32(*read, tokens), 2);

    // What that build writes back keeps the marks and the counters' copy as unknown fields, after
    // its own: this build still finds it whole and its counters in it.
    const std::string rewritten = read->SerializeAsString();
    Record again;
    ASSERT_TRUE(again.ParseFromString(rewritten));
    EXPECT_EQ(PlayerSaveFile::FramingOf(again, rewritten), PlayerSaveFile::Framing::Whole);
    // The copy is keyed by the same name as the wallet's row in the preference store, and 200 is
    // the amount set in PlayTwoSaves.
    EXPECT_EQ(again.corecounters().at("PlayerCoreData::Primary"), 200);
    EXPECT_EQ(again.questtokens(), 2);
}

// ---- A check that knows neither file ----

TEST(SaveCheck, ACheckThatMatchesNeitherOfTwoWholeFilesIsTheDamagedOne) {
    struct Case {
        const char* name;
        std::function<void(SaveTestEnvironment&)> damage;
        // In each case the value in the current file, which must win over the backup although the
        // check vouches for neither.
        int questTokens;
    };
    const Case cases[] = {
        {"a check of other saves",
         [](SaveTestEnvironment& env) {
             // Only the check is replaced. Both files stay as PlayTwoSaves left them, so the
             // current one with token 2 is expected.
             SaveTestEnvironment::WriteBytes(
                 CheckFile(env), "coinpusher save check 1\n12 0123456789abcdef\n40 00000000deadbeef\n");
         },
         2},
        {"older saves restored by hand beside a newer check",
         [](SaveTestEnvironment& env) {
             // Replaces both files but leaves the check written for the earlier saves. The two
             // token values differ, so the result shows which file was read.
             for (const auto& [path, tokens] :
                  {std::pair{env.saveFile(), 5}, std::pair{env.backupFile(), 4}}) {
                 Record older;
                 older.set_questtokens(tokens);
                 std::string bytes;
                 // Frame writes the marks into the bytes; the next case uses Encode, which leaves
                 // them out, so the same rule is tested with and without framing.
                 ASSERT_TRUE(PlayerSaveFile::Frame(older, bytes));
                 SaveTestEnvironment::WriteBytes(path, bytes);
             }
         },
         5},
        {"an older build's saves restored by hand, no marks",
         [](SaveTestEnvironment& env) {
             for (const auto& [path, tokens] :
                  {std::pair{env.saveFile(), 6}, std::pair{env.backupFile(), 3}}) {
                 Record older;
                 older.set_questtokens(tokens);
                 std::string bytes;
                 ASSERT_TRUE(PlayerSaveFile::Encode(older, bytes));
                 SaveTestEnvironment::WriteBytes(path, bytes);
             }
         },
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveTestEnvironment env;
        PlayTwoSaves(env);
        c.damage(env);
        SavedDataManager::LoadPlayerData();
        EXPECT_FALSE(Save().isNewRecord());
        EXPECT_EQ(Save().record().questtokens(), c.questTokens);
        EXPECT_TRUE(Reported(env, "matches neither the save file nor its backup")) << AllReports(env);
        // A mismatch must not cost a file: neither the save nor its backup may be renamed away as
        // corrupt.
        EXPECT_FALSE(AnythingSetAside(env));
        // The check now knows the files: the next start is quiet.
        ASSERT_TRUE(SavedDataManager::SavePlayerData());
        env.Restart();
        // Drops the mismatch reported by the first start, so the last check sees only what the
        // second start says.
        env.reports.clear();
        SavedDataManager::LoadPlayerData();
        EXPECT_EQ(Save().record().questtokens(), c.questTokens);
        EXPECT_TRUE(env.reports.empty()) << AllReports(env);
    }
}

// ---- The core counters outlive the preference store ----

void RunSql(const fs::path& store, const std::string& sql) {
    // Opens its own connection to the file, so the preference store must be closed first;
    // ReopenPreferencesAfter sees to that. sqlite3_open creates a missing file, so a wrong path
    // shows up only when the statement finds no table.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // EXPECT and not ASSERT, so that the error text is freed and the connection closed even when
    // the statement fails. sqlite3_free accepts the null left by a success.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

TEST(SaveCounters, WhatTheCountersHoldWhenTheStoreCannotBeTrusted) {
    struct Case {
        const char* name;
        std::function<void(SaveTestEnvironment&)> damage;
        int coins;               ///< the wallet after the next start
        const char* reportPart;  ///< a part of the report that says so
    };
    const fs::path storeName = "prefs.sqlite3";
    // Makes a damage step from a statement. The returned function copies the statement and the
    // store name, since it runs long after this call has ended; the inner lambda may capture by
    // reference because it runs at once.
    const auto inStore = [&](const std::string& sql) {
        return [=](SaveTestEnvironment& env) {
            env.ReopenPreferencesAfter([&] { RunSql(env.directory() / storeName, sql); });
        };
    };
    // Spoils the backup in the same way, which leaves the copy inside the save file as the only
    // good source of the wallet.
    const auto inStoreAndBackup = [&](const std::string& sql) {
        return [=](SaveTestEnvironment& env) {
            env.ReopenPreferencesAfter([&] {
                RunSql(env.directory() / storeName, sql);
                RunSql(env.directory() / "prefs.sqlite3.bak", sql);
            });
        };
    };
    // Changes the stored kind along with the value, so the row itself says that it is not a
    // number.
    const std::string asText =
        "UPDATE prefs SET kind = 2, value = 'lots' WHERE key = 'PlayerCoreData::Primary'";
    // This is the largest signed 64-bit value, far above the 2147483647 that fits in 32 bits. The
    // kind is left alone, so only the range gives it away.
    const std::string beyondInt =
        "UPDATE prefs SET value = 9223372036854775807 WHERE key = 'PlayerCoreData::Primary'";
    // The expected reports show the order of rescue: a whole backup of the store is used first,
    // and the copy in the save file only when the backup is spoilt or lost as well.
    const Case cases[] = {
        {"store and its backup lost",
         [](SaveTestEnvironment& env) {
             env.ReopenPreferencesAfter([&] {
                 fs::remove(env.directory() / "prefs.sqlite3");
                 fs::remove(env.directory() / "prefs.sqlite3.bak");
             });
         },
         200, "restored from the save file: "},
        {"wallet as text, backup whole", inStore(asText), 200, "took the values of its backup"},
        {"wallet beyond 32 bits, backup whole", inStore(beyondInt), 200, "took the values of its backup"},
        {"wallet as text in the store and its backup", inStoreAndBackup(asText), 200,
         "restored from the save file: Primary = 200"},
        {"wallet beyond 32 bits in the store and its backup", inStoreAndBackup(beyondInt), 200,
         "restored from the save file: Primary = 200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveTestEnvironment env;
        PlayTwoSaves(env);
        c.damage(env);
        // Drops anything reported while the damaged store was reopened, so the expected part has
        // to come from the load itself.
        env.reports.clear();
        SavedDataManager::LoadPlayerData();
        EXPECT_EQ(Core().primaryCurrencyAmount, c.coins);
        EXPECT_EQ(Core().PlayerLevel, 7);
        EXPECT_EQ(Core().PlayerXp, 30);
        // PlayTwoSaves never sets this counter, so it covers one that the test did not touch.
        EXPECT_EQ(Core().lotteryTokens, 1);
        EXPECT_EQ(Save().record().questtokens(), 2);
        EXPECT_TRUE(Reported(env, c.reportPart)) << AllReports(env);
        // Repaired in the store: the start after is quiet.
        ASSERT_TRUE(SavedDataManager::SavePlayerData());
        env.Restart();
        env.reports.clear();
        SavedDataManager::LoadPlayerData();
        EXPECT_EQ(Core().primaryCurrencyAmount, c.coins);
        EXPECT_TRUE(env.reports.empty()) << AllReports(env);
    }
}

// ---- Values the typed store never writes ----

TEST(SaveValues, ANumberThatIsNoNumberCostsOnlyItsOwnKey) {
    SaveTestEnvironment env;
    SavedDataManager::LoadPlayerData();
    // The typed setters store two good values, one in the same float map as the bad ones, to show
    // that neighbours survive.
    Save().set_float("kept", 1.5f);
    Save().set_int("count", 3);
    // Writes straight into the record's maps, past the typed setters, to get values there that are
    // not finite.
    auto& floats = *Save().record().mutable_float_save_data();
    floats["nan"] = std::numeric_limits<float>::quiet_NaN();
    floats["inf"] = std::numeric_limits<float>::infinity();
    (*Save().record().mutable_double_save_data())["minus inf"] = -std::numeric_limits<double>::infinity();
    ASSERT_TRUE(SavedDataManager::SavePlayerData());
    env.Restart();
    env.reports.clear();

    SavedDataManager::LoadPlayerData();
    // The fallback 0 differs from the stored 1.5, so a lost key cannot look like a kept one.
    EXPECT_EQ(Save().get_float("kept", 0.0f), 1.5f);
    EXPECT_EQ(Save().get_int("count", 0), 3);
    EXPECT_FALSE(Save().has_key("nan", SaveKeyType::Other));
    EXPECT_FALSE(Save().has_key("inf", SaveKeyType::Other));
    EXPECT_FALSE(Save().has_key("minus inf", SaveKeyType::Other));
    // Two floats and one double make 3: both maps are counted in a single report.
    EXPECT_TRUE(Reported(env, "3 values that are no number")) << AllReports(env);
}

// ---- Temporary files ----

TEST(SaveTemporaries, APlantedLinkIsNeverFollowed) {
    // Each name is where one of the writes could put its temporary file: the save, its check, its
    // backup and the backup of the preference store.
    for (const char* name : {"PlayerSave.data.tmp", "PlayerSave.data.check.tmp", "PlayerSave.data.bak.tmp",
                             "prefs.sqlite3.bak.tmp"}) {
        SCOPED_TRACE(name);
        SaveTestEnvironment env;
        PlayTwoSaves(env);
        SavedDataManager::LoadPlayerData();
        const fs::path victim = env.directory() / "victim.txt";
        SaveTestEnvironment::WriteBytes(victim, "keep me");
        // Opening this name for writing in the ordinary way would follow the link and overwrite
        // the victim.
        fs::create_symlink(victim, env.directory() / name);

        // Both the record and the wallet change, so the save file and the preference store each
        // have something new to write.
        Save().record().set_questtokens(3);
        Core().primaryCurrencyAmount = 300;
        EXPECT_TRUE(SavedDataManager::SavePlayerData()) << AllReports(env);

        EXPECT_EQ(SaveTestEnvironment::ReadBytes(victim), "keep me");
        // symlink_status looks at the name itself, while exists on the path would follow the link
        // to the victim. Neither the link nor a leftover temporary may remain.
        EXPECT_FALSE(fs::exists(fs::symlink_status(env.directory() / name)));
        env.Restart();
        env.reports.clear();
        SavedDataManager::LoadPlayerData();
        EXPECT_EQ(Save().record().questtokens(), 3);
        EXPECT_EQ(Core().primaryCurrencyAmount, 300);
        EXPECT_TRUE(env.reports.empty()) << AllReports(env);
    }
}

TEST(SaveTemporaries, ABackupThatIsAlreadyTheFileLeavesNoTemporary) {
    SaveTestEnvironment env;
    PlayTwoSaves(env);
    SavedDataManager::LoadPlayerData();
    // What a save that failed after keeping its backup leaves: two names of one file.
    fs::remove(env.backupFile());
    // The old backup had to go first, as a hard link cannot be made over an existing name. POSIX
    // rename does nothing when both names already are the same file, so a temporary linked to the
    // save and renamed onto this backup would stay behind.
    fs::create_hard_link(env.saveFile(), env.backupFile());
    Save().record().set_questtokens(3);
    ASSERT_TRUE(SavedDataManager::SavePlayerData());
    EXPECT_FALSE(fs::exists(env.directory() / "PlayerSave.data.bak.tmp"));
    // The two names shared one file before the save. Writing the new record in place would have
    // changed both to 3, so the 2 shows that they were separated.
    EXPECT_EQ(SaveTestEnvironment::ReadRecord(env.backupFile())->questtokens(), 2);
    EXPECT_EQ(SaveTestEnvironment::ReadRecord(env.saveFile())->questtokens(), 3);
}

}  // namespace
