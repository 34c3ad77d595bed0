// Values in the player's data that no game wrote (levels outside the table, negative XP, a new
// record beside an older store, numbers that are no numbers, an item count out of range), through
// the whole game's start-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "data/config/DataManager.h"
#include "data/progression/Progression.h"
#include "data/save/PlayerSaveFile.h"
#include "data/save/SaveErrorReporter.h"
#include "data/save/SavedDataManager.h"
#include "machine/field/ItemStorage.h"
#include "tests/support/GameHarness.h"

namespace {

namespace fs = std::filesystem;
using Record = coinpusher::save::PlayerSave;

/// Captures the save's reports for its lifetime.
struct Reports {
    Reports() {
        previous = SaveErrorReporter::SetSink(
            [this](std::string_view, std::string_view, std::string_view text) { lines.emplace_back(text); });
    }
    ~Reports() { SaveErrorReporter::SetSink(previous); }
    bool Said(std::string_view part) const {
        for (const std::string& line : lines)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }
    std::vector<std::string> lines;
    SaveErrorReporter::Sink previous;
};

/// The highest level the shipped level table names.
int HighestLevel() {
    int highest = 1;
    for (const auto& row : DataManager::levelDataList)
        highest = std::max(highest, row->level_min);
    return highest;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// Ends the run as a quit does, changes the store's counters, and starts again.
void RestartWithCounters(GameHarness& game, const std::function<void(engine::PreferenceStore&)>& change) {
    game.Quit();
    game.Shutdown();
    {
        engine::PreferenceStore store(game.data_dir() / "prefs.sqlite3");
        change(store);
        ASSERT_TRUE(store.Save());
    }
    game.Start();
    game.RunUntilLoaded();
}

TEST(HostileSave, StoredLevelsAndXpAreTakenWithinTheLevelTable) {
    struct Case {
        const char* name;
        int level;
        int xp;
        bool newRecord;     ///< the save file is gone, the store kept
        int expectedLevel;  ///< 0: the highest level of the table
        bool reported;
    };
    const Case cases[] = {
        {"the largest level", INT_MAX, 0, false, 0, true},
        {"a negative level", -4, 0, false, 1, true},
        {"negative XP", 6, -50, false, 6, true},
        {"a level beside a new record", 6, 5, true, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness game;
        game.Start();
        game.RunUntilLoaded();
        Reports reports;
        RestartWithCounters(game, [&](engine::PreferenceStore& store) {
            store.SetInt("PlayerCoreData::Level", c.level);
            store.SetInt("PlayerCoreData::XP", c.xp);
            if (c.newRecord) {
                for (const char* name : {"PlayerSave.data", "PlayerSave.data.bak", "PlayerSave.data.check"})
                    fs::remove(game.data_dir() / name);
            }
        });
        const Progression* progression = Progression::Instance();
        ASSERT_NE(progression, nullptr);
        EXPECT_EQ(progression->CurrentLevel(), c.expectedLevel != 0 ? c.expectedLevel : HighestLevel());
        EXPECT_GE(progression->CurrentXP(), 0);
        EXPECT_LT(progression->CurrentXP(), progression->NextLevelXPRequirement());
        EXPECT_EQ(reports.Said("outside the level table"), c.reported);
    }
}

TEST(HostileSave, OneBadValueCostsOnlyItsOwnItem) {
    GameHarness game;
    game.Start();
    game.RunUntilLoaded();
    game.RunSeconds(5.0);
    game.Quit();
    game.Shutdown();

    const std::string path = (game.data_dir() / "PlayerSave.data").string();
    Record record;
    ASSERT_TRUE(record.ParseFromString(ReadBytes(path)));
    std::string count_key;
    for (const auto& [key, value] : record.int_save_data())
        if (key.rfind(ItemStorage::NUM_COLLECTABLES_KEY, 0) == 0)
            count_key = key;
    ASSERT_FALSE(count_key.empty());
    const int saved = record.int_save_data().at(count_key);
    ASSERT_GT(saved, 10);
    const std::string machine = count_key.substr(std::string(ItemStorage::NUM_COLLECTABLES_KEY).size());
    auto& floats = *record.mutable_float_save_data();
    floats[machine + ".Item[03]TX"] = std::numeric_limits<float>::quiet_NaN();
    floats[machine + ".Item[04]TY"] = std::numeric_limits<float>::infinity();
    (*record.mutable_int_save_data())[count_key] = INT_MIN;
    record.clear_startmark();
    record.clear_endmark();
    std::string error;
    ASSERT_TRUE(PlayerSaveFile(path).Write(record, error)) << error;

    Reports reports;
    game.Start();
    game.RunUntilLoaded();
    const auto on_field = static_cast<int>(ItemStorage::Instance()->CollectablesOnField().size());
    // Every item but the two with a bad value came back (a few may have been played since).
    EXPECT_GE(on_field, saved - 2 - 5);
    EXPECT_TRUE(reports.Said("values that are no number")) << reports.lines.size();
    EXPECT_TRUE(reports.Said("is out of range"));
}

}  // namespace
