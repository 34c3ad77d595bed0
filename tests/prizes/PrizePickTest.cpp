// The choice of a prize in the whole game headless: the candidates of the unlocked lines by kind and
// rarity, the scripted first prize of a new save, the forced queue, seeded weighted picks, weights that
// add up to nothing and the free prize offered for a video.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/host/Platform.h"
#include "data/save/PlayerSave.h"
#include "data/save/SavedDataManager.h"
#include "engine/core/Log.h"
#include "engine/platform/Random.h"
#include "machine/core/MachineManager.h"
#include "prizes/lines/PrizeHooks.h"
#include "prizes/lines/PrizeManager.h"
#include "tests/support/MachineGame.h"

namespace {

using SpawnType = PrizeManager::PrizeSpawnType;
// Every line type at once, used as the type mask wherever a test does not care which kind of line
// the prize comes from.
constexpr int kAll = PrizeManager::ALL_PRIZE_TYPES;

// Each test gets its own started game and picks on the Tolvane machine. The prize manager belongs
// to that game, so the pointer is fetched after Start and checked before a test uses it.
class PrizePickTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        prizes = PrizeManager::Instance();
        ASSERT_NE(prizes, nullptr);
    }
    // Returns the data id of the picked prize, or an empty string when the manager finds none, so
    // tests can compare picks as plain text. A rarity mask of 0 does not narrow the pick: the
    // weighted test below gets all eight candidates through this default.
    std::string Pick(int types = kAll, int rarities = 0) {
        const Prize* prize = prizes->get_random_prize("Tolvane", types, rarities);
        return prize ? prize->DataID() : std::string();
    }
    // Hands out the live template, not a copy, so a weight written through it changes later picks
    // in the same game. The line must exist and the index must be in range, since neither is
    // checked here.
    Prize* Template(const char* line, int index) {
        return prizes->find_collection_by_identifier(line)->ItemTemplates[static_cast<size_t>(index)].get();
    }

    MachineGame game{9};
    PrizeManager* prizes = nullptr;
};

// A candidate key is a line type combined with a rarity by bitwise or. The four Prize rows add up
// to the eight candidates that the weighted picks further down count on.
TEST_F(PrizePickTest, ANewSaveOffersTheLinesOfLevelOneByKindAndRarity) {
    // Camera and Car unlock at level 1; the treasure lines and the rest later.
    struct Case {
        int key;
        int count;
    };
    for (const Case& c :
         {Case{PrizeLineType::Prize | Rarity::Common, 2}, Case{PrizeLineType::Prize | Rarity::Uncommon, 2},
          Case{PrizeLineType::Prize | Rarity::Rare, 2}, Case{PrizeLineType::Prize | Rarity::SuperRare, 2},
          Case{PrizeLineType::Treasure | Rarity::Common, 0},
          Case{PrizeLineType::Treasure | Rarity::SuperRare, 0}})
        EXPECT_EQ(prizes->CandidateCount(c.key), c.count)
            << PrizeManager::convert_type_rarity_int_to_string(c.key);
    // The mask 15 sets the four lowest bits (8 + 4 + 2 + 1), so rarity does not rule anything out
    // and the answer hangs on the line type alone: true with all types, false with the still
    // locked treasure lines.
    EXPECT_TRUE(prizes->has_available_prizes_for_specification(kAll, 15));
    EXPECT_FALSE(
        prizes->has_available_prizes_for_specification(static_cast<int>(PrizeLineType::Treasure), 15));
    // The key splits into its two parts: 1028 is 1024 + 4 and reads as Prize and Rare, while 2056
    // is 2048 + 8 and reads as Treasure and SuperRare. The text overload parses the number first
    // and gives an empty string for text that is not a number.
    EXPECT_EQ(PrizeManager::convert_type_rarity_int_to_string(1028), "Prize:Rare");
    EXPECT_EQ(PrizeManager::convert_type_rarity_int_to_string("2056"), "Treasure:SuperRare");
    EXPECT_EQ(PrizeManager::convert_type_rarity_int_to_string("x"), "");
}

// The order of the three spawns matters. The giant coin goes first to show that it neither
// receives nor uses up the scripted prize, then one normal spawn takes it, and a second normal
// spawn shows that the script is spent.
TEST_F(PrizePickTest, TheFirstNormalSpawnOfANewSaveIsTheScriptedPrize) {
    std::vector<std::pair<SpawnType, int>> spawned;
    // The returned prize does not tell how it was chosen, so the type and index reported by the
    // spawn event are recorded as well.
    PrizeManager::on_prize_spawned_event.Add(
        [&](std::string, SpawnType type, int index) { spawned.emplace_back(type, index); });
    // The giant coin never takes the scripted prize.
    ASSERT_NE(prizes->spawn_random_prize("Tolvane", SpawnType::GiantCoinPrizeLineBonus, PrizeLineType::Prize,
                                         static_cast<Rarity>(0), false),
              nullptr);
    Prize* first = prizes->spawn_random_prize_within_limits("Tolvane", SpawnType::Normal);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->DataID(), "2055");
    ASSERT_NE(prizes->spawn_random_prize_within_limits("Tolvane", SpawnType::Normal), nullptr);
    ASSERT_EQ(spawned.size(), 3u);
    EXPECT_EQ(spawned[0], std::make_pair(SpawnType::GiantCoinPrizeLineBonus, -1));
    // The caller asked for Normal, but the event reports the scripted spawn as FTUE with its
    // position in the script, 0. The ordinary spawns on either side carry -1 for the index.
    EXPECT_EQ(spawned[1], std::make_pair(SpawnType::FTUE, 0));
    EXPECT_EQ(spawned[2], std::make_pair(SpawnType::Normal, -1));
}

// Queued prizes come before the weighted choice, but only if they are candidates at that moment.
// An entry that does not qualify is passed over without being dropped and without blocking those
// behind it.
TEST_F(PrizePickTest, TheForcedQueueGivesItsFirstCandidateAndKeepsTheRest) {
    prizes->queue_specific_prize("Ring", 0);  // a locked line: not a candidate
    prizes->queue_specific_prize("Car", 2);
    prizes->queue_specific_prize("Nowhere", 0);  // an unknown line queues nothing
    ASSERT_EQ(prizes->NumPendingForcedSpawns(), 2);
    // Ring stands first in the queue but is locked, so the pick moves on to Car's entry at index
    // 2, whose data id is 2024, and removes just that entry.
    EXPECT_EQ(Pick(), "2024");
    EXPECT_EQ(prizes->NumPendingForcedSpawns(), 1);
    // With Ring alone left, nothing in the queue qualifies and the pick falls back to the weighted
    // choice. Its result depends on the random state, so the test can only say which prize it is
    // not.
    const std::string next = Pick();
    EXPECT_NE(next, "2012");  // the locked Ring stays queued
    EXPECT_EQ(prizes->NumPendingForcedSpawns(), 1);
    // A machine set empties the queue.
    MachineManager::onPostMachineSetEvent.Raise(game.machine(), "Tolvane");
    EXPECT_EQ(prizes->NumPendingForcedSpawns(), 0);
}

TEST_F(PrizePickTest, SeededPicksAreRepeatableAndFollowTheWeights) {
    // Reseeds the shared default generator and then tallies n picks by data id. The seed has to be
    // set before the first pick, because earlier picks and the game's start may already have drawn
    // from that generator.
    auto run = [&](unsigned seed, int n) {
        engine::Random::Default().InitState(seed);
        std::map<std::string, int> counts;
        for (int i = 0; i < n; ++i)
            ++counts[Pick()];
        return counts;
    };
    // Equal maps mean the same prizes with the same counts; the order of the picks is not
    // compared.
    EXPECT_EQ(run(42, 200), run(42, 200));
    // Eight candidates of weight 10 each: about an eighth apiece.
    const std::map<std::string, int> even = run(7, 8000);
    // A candidate that is never picked would have no entry in the map, so the size check proves
    // that all eight came up before their counts are looked at.
    ASSERT_EQ(even.size(), 8u);
    for (const auto& [id, count] : even) {
        // The expected count is 8000 / 8 = 1000 with a standard deviation of about 30, so a margin
        // of 150 is roughly five deviations wide.
        EXPECT_GT(count, 850) << id;
        EXPECT_LT(count, 1150) << id;
    }
    // A heavier prize is picked in proportion: 40 of 110 in all.
    Template("Car", 3)->m_base_weight = 40.0f;
    // Seven prizes of weight 10 and one of 40 make 110, so 11000 picks should give the heavy one
    // 11000 * 40 / 110 = 4000. The deviation is about 50, which leaves the limits of 300 either
    // way far out.
    const std::map<std::string, int> heavy = run(8, 11000);
    EXPECT_GT(heavy.at("2025"), 3700);
    EXPECT_LT(heavy.at("2025"), 4300);
}

TEST_F(PrizePickTest, WeightsThatAddUpToNothingGiveNoPrizeAndNoSpawn) {
    // These two lines with four templates each are all the candidates of a new save, so zeroing
    // them brings the total weight to 0 while the candidate list itself stays full.
    for (const char* line : {"Camera", "Car"})
        for (int i = 0; i < 4; ++i)
            Template(line, i)->m_base_weight = 0.0f;
    EXPECT_EQ(Pick(), "");
    EXPECT_EQ(prizes->spawn_random_prize("Tolvane", SpawnType::Debug, PrizeLineType::Prize,
                                         static_cast<Rarity>(0), false),
              nullptr);
    // A refused spawn must leave no trace in the storage either, not just return null.
    EXPECT_EQ(game.storage()->count_items("Prize"), 0);
}

TEST_F(PrizePickTest, AGroupPickNamesAPrizeOfTheLineOrNone) {
    const Prize* rare =
        prizes->get_random_prize_template_for_group("Camera", SpawnType::Normal, Rarity::Rare);
    ASSERT_NE(rare, nullptr);
    EXPECT_EQ(rare->DataID(), "2057");
    EXPECT_EQ(prizes->get_random_prize_template_for_group("Nowhere", SpawnType::Normal, Rarity::Rare),
              nullptr);
    // Rarity 0 matches nothing in a group pick, unlike in get_random_prize, where 0 leaves the
    // rarity open.
    EXPECT_EQ(
        prizes->get_random_prize_template_for_group("Camera", SpawnType::Normal, static_cast<Rarity>(0)),
        nullptr);
    // The display lookup goes by data id and gives an object on layer 18, or null when no prize
    // has that id.
    const engine::GameObject* display = prizes->GetPrizeTemplateForDisplay("2057");
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->layer(), 18);
    EXPECT_EQ(prizes->GetPrizeTemplateForDisplay("9999"), nullptr);
}

TEST_F(PrizePickTest, AFailedFreePrizeVideoKeepsTheQueuedPrize) {
    std::vector<std::string> toasts;
    PrizeHooks::show_toast = [&](const std::string& id) { toasts.push_back(id); };
    // The video hook does nothing, so the offer stays open until the test itself calls the
    // platform's fail or success handler.
    PrizeHooks::show_video = [](int, const std::string&) {};
    // Queuing a known prize makes the offer predictable: Car's entry at index 1 has the data id
    // 2023.
    prizes->queue_specific_prize("Car", 1);
    prizes->WatchVideoGetFreePrize();
    EXPECT_EQ(prizes->OfferedFreePrizeId(), "2023");
    ASSERT_TRUE(Platform::OnVideoAdsFailEventOnce);
    Platform::OnVideoAdsFailEventOnce();
    // The offer has only looked at the queue so far. The entry is removed on success, so a failed
    // video costs the player nothing and the same prize can be offered again.
    EXPECT_EQ(prizes->NumPendingForcedSpawns(), 1);
    EXPECT_EQ(toasts, std::vector<std::string>{"8"});
    // The next offer's video completes: the prize is pending and leaves the queue.
    prizes->WatchVideoGetFreePrize();
    ASSERT_TRUE(Platform::OnVideoAdsSuccessEventOnce);
    Platform::OnVideoAdsSuccessEventOnce();
    EXPECT_EQ(prizes->NumPendingForcedSpawns(), 0);
    // It went to the pending rewards, which deliver it onto the field.
    game.RunSeconds(1.5);
    EXPECT_TRUE(SavedDataManager::playerSave()->record().pendingrewardprize().empty());
    EXPECT_EQ(game.storage()->count_items("Prize", "Car", "2023"), 1);
}

// Built without the fixture because the templates must be altered before the game starts, which
// the before_start hook allows.
TEST(PrizeTemplates, ARepeatedDataIdIsReportedAndTheStartUpGoesOn) {
    GameHarnessOptions options;
    options.with_host = false;
    options.show_debug_log = false;
    options.add_systems = [](engine::Engine& engine) { engine.AddSystem<engine::PhysicsSystem>(); };
    options.before_start = [](engine::Scene&) {
        // Car's first prize takes Camera's first prize's data id.
        PrizeManager* prizes = PrizeManager::Instance();
        // Start-up has not yet looked the templates up by id at this point, so the duplicate is
        // met during the normal start. Changing the id afterwards would not exercise that check.
        for (const auto& line : prizes->m_collections)
            if (line->PrizeLineIdentifier() == "Car")
                line->ItemTemplates[0]->set_DataID("2055");
    };
    std::vector<std::string> errors;
    // The sink collects error texts in a local vector, so it is installed before the game starts
    // and the previous one is put back before any assertion can leave the test early.
    auto previous = engine::Log::SetSink([&](const engine::LogEntry& e) {
        if (e.level == engine::LogLevel::Error)
            errors.push_back(e.text);
    });
    GameHarness game(options);
    game.Start();
    game.RunFrames(3);
    engine::Log::SetSink(previous);
    PrizeManager* prizes = PrizeManager::Instance();
    ASSERT_NE(prizes, nullptr);
    ASSERT_TRUE(prizes->IsInitialized());
    // The line that held the id first keeps it: 2055 still leads to Camera, and Car's renamed
    // prize does not replace it.
    EXPECT_EQ(prizes->GetPrizeTemplateByDataID("2055")->GroupId(), "Camera");
    EXPECT_NE(prizes->GetPrizeTemplateByDataID("2023"), nullptr);  // the rest of the lines are there
    bool reported = false;
    // Other errors may be logged during the start, so the search just asks for one that mentions
    // the repeated id and does not depend on its wording.
    for (const std::string& e : errors)
        reported = reported || e.find("2055") != std::string::npos;
    EXPECT_TRUE(reported);
}

}  // namespace
