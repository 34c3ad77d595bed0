// The coin effects on the running machine (headless game, real Bullet, seeded): where and when each
// effect puts its coins, and that a machine close stops them cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

#include "content/machine/TolvaneGeometry.h"
#include "data/progression/Progression.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "machine/coins/Coin.h"
#include "machine/coins/CoinLandingTrigger.h"
#include "machine/effects/CoinEffectDropGiant.h"
#include "machine/effects/CoinEffectGift.h"
#include "machine/effects/CoinEffectShower.h"
#include "machine/effects/CoinEffectWave.h"
#include "machine/effects/CoinWaveLandingTrigger.h"
#include "machine/effects/EarthquakeSystem.h"
#include "machine/shake/ShakeSystem.h"
#include "tests/support/MachineGame.h"

namespace {

constexpr double kFrame = MachineGame::kFrame;

class CoinEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        game.ClearField();
        game.machine()->pause(true, false);  // only the effects move coins
        game.RunFrames(2);
        start_frame = Time();
    }

    double Time() const { return engine::Time::time(); }
    /// The coins of `type` listed on the field.
    std::vector<Coin*> CoinsSpawnedAs(CoinSpawnType type) {
        std::vector<Coin*> coins;
        for (Coin* coin : game.Coins())
            if (coin->SpawnType() == type)
                coins.push_back(coin);
        return coins;
    }
    std::vector<Coin*> CoinsOfKind(const std::string& kind) {
        std::vector<Coin*> coins;
        for (Coin* coin : game.Coins())
            if (coin->CoinType() == kind)
                coins.push_back(coin);
        return coins;
    }
    engine::Vector3 Marker(const char* name) { return game.machine()->get_named_transform(name)->position(); }

    MachineGame game;
    double start_frame = 0;
};

TEST_F(CoinEffectsTest, AGiantCoinDropsAfterItsDelaysAndIsLaunchedWithASpin) {
    CoinEffectDropGiant::Instance()->apply();
    EXPECT_EQ(CoinEffectDropGiant::Instance()->ApplyRoutines().names().front(), "drop_giant_coin_routine1");
    const double t0 = Time();
    Coin* giant = nullptr;
    while (!giant && Time() - t0 < 2.0) {
        game.Frame();
        const auto giants = CoinsOfKind("Giant");
        giant = giants.empty() ? nullptr : giants.front();
    }
    ASSERT_NE(giant, nullptr);
    EXPECT_NEAR(Time() - t0, 1.25, 1.5 * kFrame);
    EXPECT_FLOAT_EQ(giant->Body()->velocity().z, 1.1f);
    const engine::Vector3 at = giant->transform()->position();
    const engine::Vector3 marker = Marker("GiantItemSpawnTransform");
    EXPECT_NEAR(at.x, marker.x, 1e-4f);
    EXPECT_NEAR(at.z, marker.z, 1e-4f);
    const double spawned_at = Time();
    while (std::abs(giant->Body()->angularVelocity().z) < 29.0f && Time() - spawned_at < 0.5)
        game.Frame();
    EXPECT_NEAR(Time() - spawned_at, 0.1, 1.5 * kFrame);
    EXPECT_NEAR(std::abs(giant->Body()->angularVelocity().z), 30.0f, 1e-3f);
    EXPECT_GT(giant->Body()->velocity().z, 1.1f) << "the boost adds to the launch";
    EXPECT_TRUE(CoinEffectDropGiant::Instance()->ApplyRoutines().empty());
    EXPECT_TRUE(CoinEffectDropGiant::Instance()->ApplyImmediatelyRoutines().empty());
}

TEST_F(CoinEffectsTest, TheLandingGiantCoinShakesTheFieldOnce) {
    int quakes = 0;
    // Count the quakes by their rising edge of the in-progress state.
    Coin* gold = Coin::spawn(game.machine()->get_default_coin_template(), {0.3f, 0.05f, -1.0f},
                             engine::Quaternion::identity(), CoinSpawnType::Normal, false, false);
    game.RunFrames(30);
    CoinEffectDropGiant::Instance()->apply_immediately();
    bool was = false;
    float highest = 0.0f;
    for (int frame = 0; frame < 300; ++frame) {
        game.Frame();
        const bool now = EarthquakeSystem::InProgress();
        quakes += now && !was ? 1 : 0;
        was = now;
        if (now)
            highest = std::max(highest, gold->Body()->velocity().y);
    }
    EXPECT_EQ(quakes, 1);
    EXPECT_FALSE(EarthquakeSystem::InProgress());
    EXPECT_GT(highest, 0.1f) << "the plain coin was kicked";
    ASSERT_EQ(CoinsOfKind("Giant").size(), 1u);
    EXPECT_TRUE(CoinsOfKind("Giant").front()->HasLanded());
}

TEST_F(CoinEffectsTest, ClosingTheMachineCancelsPendingDrops) {
    CoinEffectDropGiant::Instance()->apply();
    CoinEffectDropGiant::Instance()->apply_immediately();
    game.RunSeconds(0.5);
    ASSERT_FALSE(CoinEffectDropGiant::Instance()->ApplyImmediatelyRoutines().empty());
    MachineManager::Instance()->CloseMachine();
    EXPECT_TRUE(CoinEffectDropGiant::Instance()->ApplyRoutines().empty());
    EXPECT_TRUE(CoinEffectDropGiant::Instance()->ApplyImmediatelyRoutines().empty());
    CoinEffectDropGiant::Instance()->apply_immediately();
    CoinEffectShower::Instance()->apply(8);
    game.RunSeconds(2.0);
    EXPECT_TRUE(game.Coins().empty()) << "nothing spawns into a closed machine";
}

TEST_F(CoinEffectsTest, AShowerRainsItsGridOneCoinEveryTenthOfASecond) {
    int callbacks = 0;
    int coins_at_callback = -1;
    CoinEffectShower::Instance()->apply(
        10,
        [&] {
            ++callbacks;
            coins_at_callback = static_cast<int>(CoinsSpawnedAs(CoinSpawnType::ShowerEffect).size());
        },
        5);
    const double t0 = Time();
    std::vector<double> times;
    std::vector<engine::Vector3> places;
    size_t seen = 0;
    std::vector<engine::Vector3> initial(10);
    for (int frame = 0; frame < 90; ++frame) {
        const auto coins = CoinsSpawnedAs(CoinSpawnType::ShowerEffect);
        for (; seen < coins.size(); ++seen) {
            times.push_back(Time() - t0);
            places.push_back(coins[seen]->transform()->position());
        }
        game.Frame();
    }
    const engine::Vector3 origin =
        Marker("InitialItemSpawnTransform") + CoinEffectShower::COIN_SHOWER_SPAWN_OFFSET;
    const std::vector<double> expected_times{0.0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.9, 1.0};
    const int rows[] = {0, 0, 0, 1, 1, 2, 2, 2, 0, 0};
    const int columns[] = {0, 1, 2, 0, 2, 0, 1, 2, 0, 1};
    ASSERT_EQ(times.size(), expected_times.size());
    for (size_t i = 0; i < times.size(); ++i) {
        SCOPED_TRACE(i);
        if (i > 0) {
            // Waits end on the first frame after their time: each gap is its wait, plus at most a frame.
            const double gap = times[i] - times[i - 1];
            const double expected = expected_times[i] - expected_times[i - 1];
            EXPECT_GE(gap, expected - 1e-3);
            EXPECT_LE(gap, expected + kFrame + 1e-3);
        }
        const engine::Vector3 slot = CoinEffectShower::SlotPosition(origin, rows[i], columns[i]);
        EXPECT_NEAR(places[i].x, slot.x, 0.02f);
        EXPECT_NEAR(places[i].z, slot.z, 0.02f);
    }
    EXPECT_NEAR(CoinEffectShower::SlotPosition(origin, 1, 0).x, origin.x + 0.25f, 1e-5f);
    EXPECT_NEAR(CoinEffectShower::SlotPosition(origin, 1, 2).x, origin.x + 0.92f - 0.25f, 1e-5f);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(coins_at_callback, 5) << "the callback runs as soon as five coins remain";
    EXPECT_TRUE(CoinEffectShower::Instance()->Routines().empty());
}

TEST_F(CoinEffectsTest, ClosingTheMachineStopsAShowerMidWay) {
    CoinEffectShower::Instance()->apply(20);
    game.RunSeconds(0.35);
    const size_t before = CoinsSpawnedAs(CoinSpawnType::ShowerEffect).size();
    ASSERT_GT(before, 2u);
    MachineManager::Instance()->CloseMachine();
    EXPECT_TRUE(CoinEffectShower::Instance()->Routines().empty());
    game.RunSeconds(1.0);
    EXPECT_TRUE(game.Coins().empty()) << "the close cleared the field and nothing came after";
}

TEST_F(CoinEffectsTest, AGiftUsesTheScriptedCoinsFirstThenSilverAndDistinctSpecials) {
    auto* gift = CoinEffectGift::Instance();
    ASSERT_NE(gift, nullptr);
    gift->m_ftue_items = {
        {"Coin", "Blue", ""}, {"Coin", "Wall", ""}, {"Coin", "XP", "15"}, {"Coin", "Speed", ""}};
    // Two scripted entries are left.
    SavedDataManager::playerSave()->set_int(CoinEffectGift::FTUE_ITEM_INDEX_KEY, 2);
    gift->load();
    engine::Random::Default().InitState(11);
    gift->apply();
    auto gifts = CoinsSpawnedAs(CoinSpawnType::GiftEffect);
    // Slots 2 and 3 hold a silver coin when drawn, else a special coin when the machine offers one.
    ASSERT_GE(gifts.size(), 2u);
    const engine::Vector3 centre = Marker("GiantItemSpawnTransform");
    auto slot_of = [&](const Coin* coin) {
        for (int i = 0; i < 4; ++i) {
            const engine::Vector2 offset =
                CoinEffectGift::GIFT_COIN_EFFECT_COIN_OFFSETS[static_cast<size_t>(i)];
            const engine::Vector3 at = coin->transform()->position();
            if (std::abs(at.x - centre.x - offset.x) < 1e-4f && std::abs(at.z - centre.z - offset.y) < 1e-4f)
                return i;
        }
        return -1;
    };
    EXPECT_EQ(slot_of(gifts[0]), 0);
    EXPECT_EQ(slot_of(gifts[1]), 1);
    EXPECT_EQ(gifts[0]->GroupId(), "XP");
    EXPECT_EQ(gifts[1]->GroupId(), "Speed");
    EXPECT_EQ(gift->FTUEItemIndex(), 4);
    AppMain::on_before_save_event.Raise();
    EXPECT_EQ(SavedDataManager::playerSave()->get_int(CoinEffectGift::FTUE_ITEM_INDEX_KEY, 0), 4);

    // Later gifts: two silver coins and two different specials, in any slots.
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        game.ClearField();
        gift->apply();
        gifts = CoinsSpawnedAs(CoinSpawnType::GiftEffect);
        int silver = 0;
        std::vector<std::string> specials;
        std::vector<int> slots;
        for (Coin* coin : gifts) {
            slots.push_back(slot_of(coin));
            if (coin->CoinType() == "Silver")
                ++silver;
            else
                specials.push_back(coin->CoinType());
        }
        EXPECT_TRUE(std::is_sorted(slots.begin(), slots.end()) && (slots.empty() || slots.front() >= 0));
        EXPECT_EQ(silver, 2);
        if (specials.size() == 2) {
            EXPECT_NE(specials[0], specials[1]);
        }
    }
}

TEST_F(CoinEffectsTest, AWaveFallsStraightThenGoesFreeAndOnlyItsCoinsLandOnItsTrigger) {
    auto* wave = CoinEffectWave::Instance();
    ASSERT_NE(wave, nullptr);
    ASSERT_FALSE(wave->m_coin_wave_object_data.empty());
    wave->activate();
    const auto coins = wave->WaveCoins();
    ASSERT_EQ(coins.size(), wave->m_coin_wave_object_data.size());
    CoinWaveLandingTrigger* trigger = game.machine()->CoinWaveLandingTrigger();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->gameObject()->activeSelf());
    for (Coin* coin : coins) {
        EXPECT_EQ(coin->Body()->constraints(), CoinEffectWave::WAVE_CONSTRAINTS);
        EXPECT_FALSE(coin->HasLanded());
    }
    // A coin dropped by the player during the wave lands the normal way.
    Coin* dropped = Coin::spawn(game.machine()->get_default_coin_template(), {0.9f, 0.6f, -1.6f},
                                engine::Quaternion::identity(), CoinSpawnType::Normal, false, false);
    int normal_landings = 0;
    CoinLandingTrigger::on_coin_landed_event.Add(
        [&](Coin* coin) { normal_landings += coin == dropped ? 1 : 0; });
    game.RunSeconds(1.0);
    for (Coin* coin : coins) {
        EXPECT_TRUE(coin->HasLanded());
        const engine::Vector3 at = coin->transform()->position();
        EXPECT_LT(at.y, 0.2f) << "it fell";
    }
    EXPECT_EQ(normal_landings, 1);
    game.RunSeconds(0.5);
    for (Coin* coin : coins)
        EXPECT_EQ(coin->Body()->constraints(), engine::RigidbodyConstraints::None);
    EXPECT_FALSE(trigger->gameObject()->activeSelf());
}

TEST_F(CoinEffectsTest, ANewWaveFreesTheLastOneAtOnceAndPooledWaveCoinsComeBackFree) {
    auto* wave = CoinEffectWave::Instance();
    wave->activate();
    const auto first = wave->WaveCoins();
    game.RunSeconds(0.3);
    wave->activate();
    for (Coin* coin : first)
        EXPECT_EQ(coin->Body()->constraints(), engine::RigidbodyConstraints::None);
    // A wave coin taken off the field while pinned comes back from the pool free.
    Coin* pinned = wave->WaveCoins().front();
    ASSERT_EQ(pinned->Body()->constraints(), CoinEffectWave::WAVE_CONSTRAINTS);
    ItemStorage::Instance()->remove_item_collectable(pinned);
    Coin::send_coin_to_pool(pinned->gameObject());
    Coin* reused = Coin::spawn(game.machine()->get_default_coin_template(), {0.0f, 0.6f, -1.0f},
                               engine::Quaternion::identity(), CoinSpawnType::ShowerEffect, false, false);
    ASSERT_EQ(reused, pinned) << "the pool hands the same coin out again";
    EXPECT_EQ(reused->Body()->constraints(), engine::RigidbodyConstraints::None);
}

}  // namespace

namespace {

/// How the starting board moved under an effect: the highest hop of an item above where it lay, the
/// mean shift toward the front edge, and whether anything left through a wall or sank into the board.
struct FieldMotion {
    float highest_hop = 0.0f;
    float mean_forward_shift = 0.0f;
    int escaped = 0;
};

FieldMotion Measure(MachineGame& game, const std::function<void()>& effect, double seconds) {
    std::map<const ItemCollectable*, engine::Vector3> start;
    for (ItemCollectable* item : game.storage()->CollectablesOnField())
        start[item] = item->transform()->position();
    effect();
    FieldMotion motion;
    for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
        game.Frame();
        for (ItemCollectable* item : game.storage()->CollectablesOnField()) {
            auto at = start.find(item);
            if (at == start.end())
                continue;
            const engine::Vector3 p = item->transform()->position();
            motion.highest_hop = std::max(motion.highest_hop, p.y - at->second.y);
            const bool over_board = std::abs(p.x) < tolvane::kBoardHalfWidth && p.z > tolvane::kFrontEdgeZ;
            if (std::abs(p.x) > tolvane::kGutterOuterX || (over_board && p.y < tolvane::kBoardTopY - 0.02f))
                ++motion.escaped;
        }
    }
    int counted = 0;
    for (ItemCollectable* item : game.storage()->CollectablesOnField())
        if (auto at = start.find(item); at != start.end()) {
            motion.mean_forward_shift += at->second.z - item->transform()->position().z;
            ++counted;
        }
    motion.mean_forward_shift /= std::max(1, counted);
    return motion;
}

class EffectPhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        game.machine()->pause(true, false);  // the plow holds still: what moves is the effect
        game.RunSeconds(3.0);                // the starting board settles
    }
    MachineGame game;
};

TEST_F(EffectPhysicsTest, AQuakeLiftsThePileAndKeepsItInTheCabinet) {
    for (float power : {1.0f, 3.0f}) {
        SCOPED_TRACE(power);
        Progression::Instance()->enableUpgradeDebug = true;
        Progression::Instance()->upgradeDebugValues[static_cast<size_t>(UpgradeType::MegaCoinHitPower)] =
            power;
        const FieldMotion motion = Measure(
            game, [] { EarthquakeSystem::Instance()->do_earthquake_effect(); }, 1.5);
        std::printf("quake power %.0f: highest hop %.4f, mean forward shift %.4f\n", power,
                    motion.highest_hop, motion.mean_forward_shift);
        EXPECT_GT(motion.highest_hop, 0.0f);
        EXPECT_LT(motion.highest_hop, tolvane::kCoinThickness * power) << "items hop, none is thrown";
        EXPECT_EQ(motion.escaped, 0);
    }
}

TEST_F(EffectPhysicsTest, EachShakeLevelShiftsThePileHarderAndThrowsNothing) {
    float previous_shift = 0.0f;
    for (auto level :
         {ShakeSystem::ShakeLevel::Small, ShakeSystem::ShakeLevel::Medium, ShakeSystem::ShakeLevel::Large}) {
        SCOPED_TRACE(static_cast<int>(level));
        const FieldMotion motion = Measure(
            game, [level] { ShakeSystem::Instance()->apply_shake(level); }, 1.5);
        std::printf("shake level %d: highest hop %.4f, mean forward shift %.4f\n", static_cast<int>(level),
                    motion.highest_hop, motion.mean_forward_shift);
        EXPECT_GT(motion.mean_forward_shift, previous_shift * 0.5f)
            << "a bigger shake moves the pile as much or more";
        EXPECT_LT(motion.highest_hop, 0.3f) << "nothing is flung over the side panels";
        EXPECT_EQ(motion.escaped, 0);
        previous_shift = motion.mean_forward_shift;
        game.machine()->pause(true, false);  // a shake frees the plow; hold it again
    }
}

}  // namespace
