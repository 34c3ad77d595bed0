// Prize lines in the whole game headless: tiers from counts and paid tier limits and the upgrade level
// they write, what survives a restart, the stored drop queue and its drops, bought and video-earned
// drops, and the lines that cannot start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/host/Platform.h"
#include "data/config/DataManager.h"
#include "data/progression/PlayerStats.h"
#include "data/progression/Progression.h"
#include "data/save/PlayerSave.h"
#include "data/save/SavedDataManager.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "prizes/lines/PrizeHooks.h"
#include "prizes/lines/PrizeManager.h"
#include "prizes/lines/PrizelineSpawnEffect.h"
#include "prizes/lines/PrizelineSpawnPremiumItem.h"
#include "tests/support/MachineGame.h"

namespace {

using Entry = PrizelineSpawnEffect::Entry;

// Checks in the running game how prize counts and paid limits make a line's tier, and how drops
// are queued, stored and played. Each start of the game makes new managers, so Bind fetches them
// again and subscribes again to the spawn event. Tests change counts, currency or the queue, let
// time pass, and compare the spawned ids and the save data. The list of spawned ids is not cleared
// by a restart, so it covers every run of one test.
class PrizeLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        Bind();
    }
    /// Quits and starts again on the same data, until the returning player's start-up is done.
    void Restart() {
        game.Restart();
        game.RunFrames(120);
        // Binding comes after the start-up frames, so prizes that the start-up itself puts back
        // are not recorded as spawns.
        Bind();
    }
    /// Finds the managers of the current run and listens to its spawns.
    void Bind() {
        prizes = PrizeManager::Instance();
        ASSERT_NE(prizes, nullptr);
        camera = prizes->find_collection_by_identifier("Camera");
        ASSERT_NE(camera, nullptr);
        // One handler per run: the queue test finds each id once after restarts, which holds only
        // if the earlier handler is gone by then.
        PrizeManager::OnPrizeSpawnedEvent.Add([this](Prize* prize) { spawned.push_back(prize->DataID()); });
    }
    // Sets absolute counts, not differences, so a later step can also lower them.
    void SetCounts(Collection* line, std::array<int, 4> counts) {
        for (int i = 0; i < 4; ++i)
            line->set_prize_count(i, counts[static_cast<size_t>(i)], false);
    }
    static int UpgradeLevel(UpgradeType type) {
        const auto& levels = SavedDataManager::playerSave()->record().playerupgradelevelnogc();
        const auto it = levels.find(static_cast<int>(type));
        // -1 means that no level is stored, which keeps a missing entry apart from a stored level
        // 0.
        return it == levels.end() ? -1 : it->second;
    }
    // Looked up on each call, so it stays right across a restart without help from Bind.
    static PrizelineSpawnEffect* Drops() { return PrizelineSpawnEffect::Instance(); }

    MachineGame game{3};
    PrizeManager* prizes = nullptr;
    Collection* camera = nullptr;
    std::vector<std::string> spawned;
};

TEST_F(PrizeLineTest, TiersFollowTheCountsUpToThePaidLimit) {
    // Camera's tiers require (1,1,1,1), (3,3,2,1), (6,5,4,2), (10,8,6,4); its upgrade is ShakePower.
    ASSERT_EQ(camera->NumTiers(), 4);
    EXPECT_EQ(camera->Tier(), 0);
    EXPECT_EQ(UpgradeLevel(UpgradeType::ShakePower), 0);
    struct Step {
        std::array<int, 4> counts;
        bool pay;
        int tier, limit;
        bool next_available;
    };
    // Each row starts from the limit the row before left behind, so the order matters. The tier is
    // the smaller of the tiers met and the tiers paid: (3,3,2,1) meets two, but with a limit of 1
    // the tier stays 1 and a payment is on offer.
    const Step steps[] = {
        {{1, 1, 0, 1}, false, 0, 0, false},  // the first tier is not met
        {{1, 1, 1, 1}, false, 0, 0, true},   // met, not paid
        {{1, 1, 1, 1}, true, 1, 1, false},   // paid
        {{3, 3, 2, 1}, false, 1, 1, true},   // the second tier is met, the limit holds the tier
        {{3, 3, 1, 1}, false, 1, 1, false},  // fewer again
        {{3, 3, 2, 1}, true, 2, 2, false},  {{10, 8, 6, 4}, true, 3, 3, true},
        {{10, 8, 6, 4}, true, 4, 4, false},  // every tier met and paid: no next tier
    };
    for (const Step& s : steps) {
        SetCounts(camera, s.counts);
        // One payment raises the limit by one step, even if more tiers are met: with (10,8,6,4) it
        // goes from 2 to 3, and a second call is needed for 4.
        if (s.pay)
            camera->unlock_available_tiers();
        EXPECT_EQ(camera->Tier(), s.tier) << s.counts[0] << s.counts[1] << s.counts[2] << s.counts[3];
        EXPECT_EQ(camera->TierLimit(), s.limit);
        EXPECT_EQ(camera->is_tier_limit_increase_available(), s.next_available);
        // The stored upgrade level follows the tier, not the limit or the counts alone.
        EXPECT_EQ(UpgradeLevel(UpgradeType::ShakePower), s.tier);
    }
    // The tier raises the line's tuning value: ShakePower at level 4.
    EXPECT_FLOAT_EQ(Progression::Instance()->GetUpgradePropertyByType(UpgradeType::ShakePower), 1.8f);
    EXPECT_EQ(prizes->NumTierAvailableCollection(), 0);
}

TEST_F(PrizeLineTest, CountsAndPaidTiersSurviveARestart) {
    // 2055 comes twice, giving counts of 2, 1, 1, 1. That meets the first tier but not the second,
    // which needs 3 of the first prize.
    for (const char* id : {"2055", "2056", "2057", "2058", "2055"})
        camera->modify_prize_count(id, +1);
    // 1 - 5 would be -4. The whole change is refused, not clamped to 0, so the count is still 1
    // after the restart.
    camera->modify_prize_count("2057", -5);  // below 0: ignored
    camera->modify_prize_count("9999", +1);  // not the line's: ignored
    camera->unlock_available_tiers();
    ASSERT_EQ(camera->Tier(), 1);
    Restart();
    // Here camera is the new run's object, set by Bind, so these values come from saved data and
    // not from memory.
    EXPECT_EQ(camera->get_prize_count(0), 2);
    EXPECT_EQ(camera->get_prize_count(2), 1);
    EXPECT_EQ(camera->TierLimit(), 1);
    EXPECT_EQ(camera->Tier(), 1);
    EXPECT_EQ(camera->get_total_prizes_ever_collected(0), 2);
    EXPECT_EQ(camera->get_highest_tier_ever_completed(), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("collectable.Camera.0", -1), 2);
}

TEST_F(PrizeLineTest, ALineUnlocksByLevelWithItsDropOffer) {
    Collection* ring = prizes->find_collection_by_identifier("Ring");
    ASSERT_TRUE(ring->IsLocked());
    EXPECT_FALSE(ring->IsPrizeSpawnOfferActive());
    // Unlocking needs no frame to pass: the lock, the offer and the badge are checked right after
    // the level change.
    Progression::Instance()->DebugIncreaseLevel(1);  // to level 2, Ring's unlock level
    EXPECT_FALSE(ring->IsLocked());
    EXPECT_TRUE(ring->IsPrizeSpawnOfferActive());
    EXPECT_TRUE(ring->ShowNewBadge());
    EXPECT_EQ(prizes->CandidateCount(PrizeLineType::Treasure | Rarity::Common), 1);
    Restart();
    EXPECT_TRUE(prizes->find_collection_by_identifier("Ring")->IsPrizeSpawnOfferActive());
}

TEST_F(PrizeLineTest, TheStoredQueueTextRoundTrips) {
    struct Case {
        const char* text;
        std::deque<Entry> queue;
    };
    // The flag is read without regard to case, while the name keeps its own. A missing or unknown
    // flag counts as false, and empty pieces between commas are skipped, so ",,Car:false," gives
    // one entry.
    const Case cases[] = {
        {"", {}},
        {"Camera:True,Car:False", {{"Camera", true}, {"Car", false}}},
        {"camera:TRUE", {{"camera", true}}},
        {"Car", {{"Car", false}}},
        {",,Car:false,", {{"Car", false}}},
        {"Car:maybe", {{"Car", false}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrizelineSpawnEffect::ParseQueue(c.text), c.queue) << c.text;
    EXPECT_EQ(PrizelineSpawnEffect::QueueText({{"Camera", true}, {"Car", false}}), "Camera:True,Car:False");
}

TEST_F(PrizeLineTest, AQueuedDropIsReplayedAfterARestartAndNotRepeated) {
    // The stored choice is an index into the line: 2 picks Camera's third prize, 2057. It is used
    // by entries queued with true; an entry with false drops all four prizes.
    SavedDataManager::playerSave()->record().add_prizetospawn(2);
    Drops()->add_prizeline_to_spawn_list("Camera", true);
    Drops()->add_prizeline_to_spawn_list("Nowhere", false);  // names no line: dropped without effect
    Drops()->add_prizeline_to_spawn_list("Car", false);
    Restart();
    ASSERT_EQ(Drops()->Queue().size(), 3u);
    Drops()->start_spawn();
    Drops()->start_spawn();  // a second start while dropping does nothing
    game.RunSeconds(0.2);
    EXPECT_TRUE(spawned.empty());  // the first prize waits 0.5 s of game time
    // The first entry left the stored queue as its drop began.
    EXPECT_EQ(SavedDataManager::playerSave()->get_string(
                  PrizelineSpawnEffect::PRIZELINES_TO_SPAWN_QUEUE_SAVE_KEY, ""),
              "Nowhere:False,Car:False");
    game.RunSeconds(0.5);
    EXPECT_EQ(spawned, std::vector<std::string>{"2057"});  // the chosen prize of the one-prize drop
    Restart();                                             // in the middle of the drops
    ASSERT_EQ(Drops()->Queue().size(), 2u);                // Camera is not repeated
    EXPECT_EQ(Drops()->Queue().front().line_id, "Nowhere");
    Drops()->start_spawn();
    // Long enough for the entry without a line to be passed over and for Car's four prizes to fall
    // one after another.
    game.RunSeconds(4.0);
    // 2057 is left from the run before; the other four are Car's prizes in index order.
    EXPECT_EQ(spawned, (std::vector<std::string>{"2057", "2022", "2023", "2024", "2025"}));
    EXPECT_TRUE(Drops()->Queue().empty());
    EXPECT_FALSE(Drops()->IsSpawning());
}

TEST_F(PrizeLineTest, AStoredPrizeChoiceOutsideTheLineDropsItsFirstPrize) {
    // Car has indexes 0 to 3, so 7 falls back to index 0, which is 2022.
    SavedDataManager::playerSave()->record().add_prizetospawn(7);
    Drops()->add_prizeline_to_spawn_list("Car", true);
    Drops()->start_spawn();
    game.RunSeconds(1.5);
    EXPECT_EQ(spawned, std::vector<std::string>{"2022"});
}

TEST_F(PrizeLineTest, BuyingADropChargesItsPriceAndQueuesFourPrizes) {
    std::vector<std::string> toasts;
    PrizeHooks::show_toast = [&](const std::string& id) { toasts.push_back(id); };
    camera->set_IsPrizeSpawnOfferActive(true);
    // One short of the price, so the purchase must fail with a toast and leave the callback, the
    // queue and the offer alone.
    PlayerStats::SetAmount(PlayerResourceType::PremiumCurrency, camera->PrizelineSpawnPremiumCost() - 1);
    bool succeeded = false;
    camera->on_prizeline_spawn_purchase([&] { succeeded = true; });
    EXPECT_EQ(toasts, std::vector<std::string>{"2"});
    EXPECT_FALSE(succeeded);
    EXPECT_TRUE(Drops()->Queue().empty());
    PlayerStats::SetAmount(PlayerResourceType::PremiumCurrency, 20);
    camera->on_prizeline_spawn_purchase([&] { succeeded = true; });
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(Drops()->Queue(), (std::deque<Entry>{{"Camera", false}}));
    // The price is read from the line, so the check holds if the configured cost changes, as long
    // as 20 covers it.
    EXPECT_EQ(PlayerStats::GetAmount(PlayerResourceType::PremiumCurrency),
              20 - camera->PrizelineSpawnPremiumCost());
    EXPECT_FALSE(camera->IsPrizeSpawnOfferActive());
    // The refused attempt is not counted as an activation.
    EXPECT_EQ(PrizelineSpawnPremiumItem::Find()->ActivationsLifetime(), 1);
}

TEST_F(PrizeLineTest, AVideoEarnedDropGoesToTheLineThatAskedForIt) {
    // Shows nothing and reports nothing, so the test decides when the video succeeds by calling
    // the success event itself.
    PrizeHooks::show_video = [](int, const std::string&) {};
    Collection* car = prizes->find_collection_by_identifier("Car");
    camera->set_IsPrizeSpawnOfferActive(true);
    car->set_IsPrizeSpawnOfferActive(true);
    camera->on_prizeline_spawn_watch_video();
    // Another line's purchase while the video plays.
    PlayerStats::SetAmount(PlayerResourceType::PremiumCurrency, 20);
    // A null callback is accepted here. This purchase finishes while Camera's request is still
    // waiting.
    car->on_prizeline_spawn_purchase(nullptr);
    ASSERT_TRUE(Platform::OnVideoAdsSuccessEventOnce);
    Platform::OnVideoAdsSuccessEventOnce();
    // Car comes first because its purchase was completed first. Camera's entry carries true, so a
    // video earns one chosen prize where a purchase earns four.
    EXPECT_EQ(Drops()->Queue(), (std::deque<Entry>{{"Car", false}, {"Camera", true}}));
    EXPECT_FALSE(camera->IsPrizeSpawnOfferActive());
}

TEST_F(PrizeLineTest, ALineWithoutItsOwnSaveKeyWordStaysClosed) {
    auto row = DataManager::GetCollectionDataByID("Car");
    ASSERT_TRUE(row);
    // The test edits the configuration row itself, so the good key is kept here and put back after
    // the loop.
    const int key = row->save_key;
    std::vector<std::string> errors;
    // Collects errors instead of printing them. The sink refers to a local vector, so the previous
    // one must be restored before the test returns.
    auto previous = engine::Log::SetSink([&](const engine::LogEntry& e) {
        if (e.level == engine::LogLevel::Error)
            errors.push_back(e.text);
    });
    for (int bad : {0, 18, -3}) {
        row->save_key = bad;
        engine::GameObject* object = game.scene().CreateGameObject("BadLine");
        auto* line = object->AddComponent<Collection>();
        line->m_prize_line_identifier = "Car";
        EXPECT_FALSE(line->init()) << bad;
        EXPECT_FALSE(line->IsAvailable()) << bad;
        // A line that failed init ignores count changes, even for an id that belongs to Car.
        line->modify_prize_count("2022", +1);
        EXPECT_EQ(line->NumCollectedPrizes(), 0);
        engine::Object::Destroy(object);
    }
    row->save_key = key;
    engine::Log::SetSink(previous);
    EXPECT_FALSE(errors.empty());
    // Counts are saved under keys such as collectable.Camera.0; a closed line must not leave one
    // behind with the name part blank.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("collectable..0"));
}

}  // namespace
