// Prizes on the field of the whole game headless with real physics: the cap of prizes on the field,
// a prize falling over the front edge and counted into its line, a prize lost out of the cabinet (as
// into a gutter), rescued from there, discarded, and removed outside the field's box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/save/PlayerSave.h"
#include "data/save/SavedDataManager.h"
#include "engine/physics/Rigidbody.h"
#include "machine/effects/CoinEffectGiant.h"
#include "machine/field/ItemCollector.h"
#include "prizes/lines/PrizeManager.h"
#include "rewards/boosts/BoostManager.h"
#include "rewards/boosts/TimedBoostBonusMode.h"
#include "rewards/delivery/PendingRewardManager.h"
#include "root/startup/AppMain.h"
#include "tests/support/MachineGame.h"

namespace {

using SpawnType = PrizeManager::PrizeSpawnType;

// Plays the whole game through MachineGame and checks each way a prize enters or leaves the field.
// SetUp starts the game and hooks the static collected and guttered events, whose handlers append
// prize ids to the fixture's vectors. A test places a prize, lets frames or seconds pass, then
// compares those vectors with the line's counts and with the number of prizes in storage. The
// handlers capture the fixture itself, so they are valid only while it lives.
class PrizeFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        prizes = PrizeManager::Instance();
        ASSERT_NE(prizes, nullptr);
        // Both vectors grow together, so rescued_flags[i] belongs to collected[i].
        PrizeManager::on_prize_collected_event.Add([this](ItemCollectable* item, int, bool rescued) {
            collected.push_back(item->DataID());
            rescued_flags.push_back(rescued);
        });
        PrizeManager::on_prize_guttered_event.Add(
            [this](ItemCollectable* item) { guttered.push_back(item->DataID()); });
    }

    int OnField() { return game.storage()->count_items("Prize"); }
    Collection* Line(const char* id) { return prizes->find_collection_by_identifier(id); }
    /// Prize `index` of `line`, moved to `at` and at rest.
    engine::GameObject* PrizeAt(const char* line, int index, const engine::Vector3& at) {
        // A spawn may give the prize its own place and speed, as the slide-in test shows for
        // Normal, so PrizeAt overwrites both before a frame runs. It returns null when nothing was
        // spawned, and callers assert on that.
        engine::GameObject* prize = prizes->spawn_specific_prize(line, index, SpawnType::Debug, false);
        if (!prize)
            return nullptr;
        prize->transform()->set_position(at);
        prize->GetComponent<engine::Rigidbody>()->set_velocity(engine::Vector3::zero());
        return prize;
    }

    MachineGame game{5};
    // Fetched once in SetUp and not refreshed by game.Restart(), so a test that restarts must look
    // the manager up again before using it.
    PrizeManager* prizes = nullptr;
    std::vector<std::string> collected;
    std::vector<bool> rescued_flags;
    std::vector<std::string> guttered;
};

TEST_F(PrizeFieldTest, TheFieldTakesOneMorePrizeThanItsLimitAndNoMore) {
    // The field's limit is the upgrade value 3; a field holding exactly 3 still takes a fourth.
    ASSERT_FLOAT_EQ(prizes->PrizeLimit(), 3.0f);
    for (int i = 0; i < 4; ++i) {
        // Asked with 0, 1, 2 and 3 prizes present, and true each time. No frame runs inside the
        // loop, so a spawn has to show in the count at once.
        EXPECT_TRUE(prizes->CanSpawnPrize()) << i;
        EXPECT_NE(prizes->spawn_random_prize_within_limits("Tolvane", SpawnType::Debug), nullptr) << i;
        EXPECT_EQ(OnField(), i + 1);
    }
    EXPECT_FALSE(prizes->CanSpawnPrize());
    // A refusal is a null result that leaves the count at 4.
    EXPECT_EQ(prizes->spawn_random_prize_within_limits("Tolvane", SpawnType::Debug), nullptr);
    EXPECT_EQ(OnField(), 4);
    // The giant coin's prize and specific drops are not capped.
    EXPECT_NE(prizes->spawn_random_prize("Tolvane", SpawnType::GiantCoinPrizeLineBonus,
                                         PrizeLineType::Prize | PrizeLineType::Treasure,
                                         static_cast<Rarity>(0), false),
              nullptr);
    EXPECT_EQ(OnField(), 5);
}

TEST_F(PrizeFieldTest, APrizeOverTheFrontEdgeIsCountedIntoItsLine) {
    Collection* car = Line("Car");
    ASSERT_NE(car, nullptr);
    ASSERT_EQ(car->get_prize_count(1), 0);
    // At z = -2.65 the prize starts beyond the edge and above it, so gravity alone brings it down
    // within the two seconds.
    ASSERT_NE(PrizeAt("Car", 1, {0.0f, 0.35f, -2.65f}), nullptr);
    game.RunSeconds(2.0);
    // This has to be an ASSERT: front() on an empty vector is undefined, so the test must stop
    // here if no prize arrived. Index 1 of Car has the id 2023.
    ASSERT_EQ(collected, std::vector<std::string>{"2023"});
    EXPECT_FALSE(rescued_flags.front());
    EXPECT_EQ(car->get_prize_count(1), 1);
    EXPECT_EQ(car->NumCollectedPrizes(), 1);
    EXPECT_EQ(OnField(), 0);
    EXPECT_TRUE(SavedDataManager::playerSave()->record().firsttimecollectprize());
    EXPECT_TRUE(guttered.empty());
}

TEST_F(PrizeFieldTest, APrizeThatLeavesTheCabinetIsLostUncounted) {
    // x = 2.3 is well past the 1.3 that the box test below accepts, so the prize drops beside the
    // field. The loss must be reported exactly once, and no count may change.
    ASSERT_NE(PrizeAt("Camera", 0, {2.3f, 0.6f, -1.0f}), nullptr);
    game.RunSeconds(3.0);
    EXPECT_EQ(guttered, std::vector<std::string>{"2055"});
    EXPECT_TRUE(collected.empty());
    EXPECT_EQ(Line("Camera")->NumCollectedPrizes(), 0);
    EXPECT_EQ(OnField(), 0);
}

TEST_F(PrizeFieldTest, APrizeRescuedFromTheGutterIsCountedAsRescued) {
    // Added beside the handler from SetUp, so one loss is both recorded and rescued. The rescue
    // runs inside the event, while the item pointer is being handed out.
    PrizeManager::on_prize_guttered_event.Add(
        [this](ItemCollectable* item) { prizes->process_rescued_prize_from_gutter(item); });
    ASSERT_NE(PrizeAt("Camera", 2, {-2.3f, 0.6f, -1.0f}), nullptr);
    game.RunSeconds(3.0);
    EXPECT_EQ(guttered, std::vector<std::string>{"2057"});
    // The same id appears in both lists: the rescue does not cancel the gutter report, it adds a
    // collection with the rescued flag set.
    ASSERT_EQ(collected, std::vector<std::string>{"2057"});
    EXPECT_TRUE(rescued_flags.front());
    EXPECT_EQ(Line("Camera")->get_prize_count(2), 1);
    EXPECT_EQ(OnField(), 0);
}

TEST_F(PrizeFieldTest, ADiscardedPrizeLeavesTheFieldUncounted) {
    engine::GameObject* prize = PrizeAt("Car", 0, {0.0f, 0.05f, -1.5f});
    ASSERT_NE(prize, nullptr);
    game.RunFrames(2);
    ItemCollector::Instance()->discard_item(prize->GetComponent<Prize>());
    // Frames pass before the count is read, so the test does not depend on the discard removing
    // the object immediately.
    game.RunFrames(2);
    EXPECT_EQ(OnField(), 0);
    EXPECT_EQ(Line("Car")->NumCollectedPrizes(), 0);
    EXPECT_TRUE(collected.empty());
    EXPECT_TRUE(guttered.empty());
}

TEST_F(PrizeFieldTest, APrizeOutsideTheFieldBoxIsRemoved) {
    struct Case {
        float x;
        bool removed;
    };
    // The limit itself is still inside: 1.3 stays and 1.31 goes, and the same holds on the
    // negative side. Height and depth are fixed, so x alone decides.
    for (const Case& c : {Case{1.3f, false}, Case{1.31f, true}, Case{-1.3f, false}, Case{-1.31f, true}}) {
        engine::GameObject* object = prizes->spawn_specific_prize("Car", 0, SpawnType::Debug, false);
        ASSERT_NE(object, nullptr);
        object->transform()->set_position({c.x, 0.2f, -1.0f});
        auto* prize = object->GetComponent<Prize>();
        EXPECT_EQ(prizes->destroy_if_out_of_bounds(prize), c.removed) << c.x;
        game.RunFrames(1);
        EXPECT_EQ(OnField(), c.removed ? 0 : 1) << c.x;
        // A kept prize is discarded by hand so the next case starts with an empty field. The
        // pointer must not be used after a removal, because the object may already be gone.
        if (!c.removed)
            ItemCollector::Instance()->discard_item(prize);
        game.RunFrames(1);
        ASSERT_EQ(OnField(), 0);
    }
}

TEST_F(PrizeFieldTest, ASpawnedPrizeSlidesInLightThenTakesItsOwnMassAndDrag) {
    const Prize* source = Line("Car")->get_template(0);
    // Read from the line's template, which is not the spawned body, so the light spawn mass cannot
    // leak into the expected value.
    const float mass = source->GetComponent<engine::Rigidbody>()->mass();
    engine::GameObject* object = prizes->spawn_specific_prize("Car", 0, SpawnType::Normal, false);
    ASSERT_NE(object, nullptr);
    auto* body = object->GetComponent<engine::Rigidbody>();
    EXPECT_FLOAT_EQ(body->mass(), PrizeManager::SPAWN_MASS);
    EXPECT_FLOAT_EQ(body->velocity().z, PrizeManager::SPAWN_VELOCITY_Z);
    EXPECT_LE(std::fabs(object->transform()->position().x), PrizeManager::SPAWN_X_SPREAD);
    game.RunSeconds(1.1);  // 0.9 s of game time at the game's speed, and a little more
    EXPECT_FLOAT_EQ(body->mass(), mass);
    EXPECT_TRUE(SavedDataManager::playerSave()->get_int(PrizeManager::GOT_PRIZE_ONCE_KEY, 0) == 1);
    EXPECT_TRUE(prizes->HasSpawnedBefore());
}

TEST_F(PrizeFieldTest, PrizesOnTheFieldAreThereAgainAfterARestart) {
    ASSERT_NE(PrizeAt("Car", 2, {-0.5f, 0.05f, -1.6f}), nullptr);
    // Time to settle, so the position noted next is a resting one.
    game.RunSeconds(1.5);
    ASSERT_EQ(OnField(), 1);
    // Copied by value, because the object it comes from belongs to the run that is about to end.
    const engine::Vector3 before = game.storage()->get_item_by_index(0, "Prize")->transform()->position();
    game.Restart();
    game.RunFrames(120);
    ASSERT_EQ(game.storage()->count_items("Prize"), 1);
    const ItemCollectable* restored = game.storage()->get_item_by_index(0, "Prize");
    EXPECT_EQ(restored->DataID(), "2024");
    // A tolerance instead of equality, since physics has already run on the restored prize for 120
    // frames.
    EXPECT_LT(engine::Vector3::Distance(restored->transform()->position(), before), 0.2f);
}

TEST_F(PrizeFieldTest, BonusModeDoublesTheLimitAndRaisesOnlyRarePrizes) {
    auto* bonus_mode =
        dynamic_cast<TimedBoostBonusMode*>(BoostManager::get_timed_boost(BoostType::TimedBoostBonusMode));
    ASSERT_NE(bonus_mode, nullptr);
    ASSERT_EQ(prizes->BonusMode(), bonus_mode);
    const Collection* camera = Line("Camera");
    EXPECT_FLOAT_EQ(camera->get_template(2)->Weight(), 10.0f);
    bonus_mode->add_seconds(60.0f);
    // Called directly, so the boost is active without running a frame.
    ASSERT_TRUE(bonus_mode->update_is_active());
    const float multiplier = bonus_mode->CurrentFactorMultiplier();
    // The factor is read from the boost, not written here. With a factor of 1, the limit would go
    // from 3 to 6 and the Rare weight from 10 to 40.
    EXPECT_FLOAT_EQ(prizes->PrizeLimit(), 3.0f * 2.0f * multiplier);
    EXPECT_FLOAT_EQ(camera->get_template(2)->Weight(), 10.0f * 4.0f * multiplier);  // Rare
    EXPECT_FLOAT_EQ(camera->get_template(3)->Weight(), 10.0f);  // SuperRare keeps its weight
    EXPECT_FLOAT_EQ(camera->get_template(1)->Weight(), 10.0f);
}

TEST_F(PrizeFieldTest, ACollectedGiantCoinsChanceDropsAPrizeOverTheCap) {
    AppMain::Instance()->testMode = true;  // the chance always comes
    // Specific spawns ignore the cap, so five fit where capped spawning stops at four.
    for (int i = 0; i < 5; ++i)
        prizes->spawn_specific_prize("Car", 0, SpawnType::Debug, true);
    ASSERT_FALSE(prizes->CanSpawnPrize());
    std::vector<SpawnType> types;
    // Hooked after the field is filled, so the list holds just what the coin causes.
    PrizeManager::on_prize_spawned_event.Add(
        [&](std::string, SpawnType type, int) { types.push_back(type); });
    CoinEffectGiant::Instance()->apply();
    EXPECT_EQ(types, std::vector<SpawnType>{SpawnType::GiantCoinPrizeLineBonus});
    EXPECT_EQ(OnField(), 6);
}

TEST_F(PrizeFieldTest, APendingPrizeRewardDropsAtAMarkerWhenTheMainPageHandsItOver) {
    std::vector<SpawnType> types;
    PrizeManager::on_prize_spawned_event.Add(
        [&](std::string, SpawnType type, int) { types.push_back(type); });
    (*SavedDataManager::playerSave()->record().mutable_pendingrewardprize())["2024"] = 1;
    // The listener is already in place and the saved record holds one prize with id 2024. Handing
    // it over must also clear the entry, or the reward would be given again.
    PendingRewardManager::Instance()->HandlePendingRewards();
    game.RunSeconds(1.5);
    EXPECT_EQ(types, std::vector<SpawnType>{SpawnType::DailyQuestReward});
    EXPECT_TRUE(SavedDataManager::playerSave()->record().pendingrewardprize().empty());
    ASSERT_EQ(OnField(), 1);
    EXPECT_EQ(game.storage()->get_item_by_index(0, "Prize")->DataID(), "2024");
}

}  // namespace
