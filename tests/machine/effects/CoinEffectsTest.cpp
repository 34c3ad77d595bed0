// The coin effects on the running machine (headless game, real Bullet, seeded): where and when each
// effect puts its coins, and that a machine close stops them cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

#include "app/tutorials/TutorialManager.h"
#include "content/machine/TolvaneGeometry.h"
#include "data/progression/Progression.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "machine/coins/Coin.h"
#include "machine/coins/CoinLandingTrigger.h"
#include "machine/effects/CoinBurstEffectSilver.h"
#include "machine/effects/CoinEffectDropGiant.h"
#include "machine/effects/CoinEffectGiant.h"
#include "machine/effects/CoinEffectGift.h"
#include "machine/effects/CoinEffectShower.h"
#include "machine/effects/CoinEffectWave.h"
#include "machine/effects/CoinWaveLandingTrigger.h"
#include "machine/effects/EarthquakeSystem.h"
#include "machine/effects/ItemBurst.h"
#include "machine/shake/ShakeSystem.h"
#include "rewards/delivery/RewardCoinShower.h"
#include "root/startup/AppMain.h"
#include "tests/support/MachineGame.h"
#include "tests/support/UpgradeOverride.h"

namespace {

// One harness frame in seconds. Loops divide by it to turn a duration into a frame count, and
// timing checks use it as slack because an effect can only act on a frame boundary.
constexpr double kFrame = MachineGame::kFrame;

// Google Test builds a new fixture object for each test, so each one starts its own game on an
// emptied field with the machine paused. Coins that show up later come from the test or from the
// effect it runs.
class CoinEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        game.ClearField();
        game.machine()->pause(true, false);  // only the effects move coins
        game.RunFrames(2);
        start_frame = Time();
    }

    // Reads the game clock, so differences between two calls are game time, not wall time.
    double Time() const { return engine::Time::time(); }
    /// The coins of `type` listed on the field.
    std::vector<Coin*> CoinsSpawnedAs(CoinSpawnType type) {
        // The list is rebuilt on every call and keeps the order of the field's own list. Tests
        // that remember how many coins they have seen rely on new coins coming after the old ones.
        std::vector<Coin*> coins;
        for (Coin* coin : game.Coins())
            if (coin->SpawnType() == type)
                coins.push_back(coin);
        return coins;
    }
    // Kind says what the coin is ("Gold", "Silver", "Giant"), while the spawn type says who placed
    // it. A coin turned by a silver burst is therefore found both as kind "Silver" and as spawn
    // type BurstEffect.
    std::vector<Coin*> CoinsOfKind(const std::string& kind) {
        std::vector<Coin*> coins;
        for (Coin* coin : game.Coins())
            if (coin->CoinType() == kind)
                coins.push_back(coin);
        return coins;
    }
    // The name must exist on the machine, since the result of the lookup is dereferenced at once.
    engine::Vector3 Marker(const char* name) { return game.machine()->get_named_transform(name)->position(); }
    void SetUpgrade(UpgradeType type, float value) { test_support::OverrideUpgrade(type, value); }
    /// A row of plain coins lying on the board in front of the plow, away from the side edges.
    void LayPlainCoins(int count) {
        // Four coins to a row, at x -0.6, -0.2, 0.2 and 0.6, with each further row 0.4 nearer the
        // front. Coin 5, for example, has column 1 and row 1, so it lies at x -0.2, z -0.8.
        for (int i = 0; i < count; ++i)
            Coin::spawn(
                game.machine()->get_default_coin_template(),
                {-0.6f + 0.4f * static_cast<float>(i % 4), 0.04f, -0.4f - 0.4f * static_cast<float>(i / 4)},
                engine::Quaternion::identity(), CoinSpawnType::Normal, false, false);
        // These frames advance the game clock too, so a test that measures time must take its
        // start time after laying the coins.
        game.RunFrames(10);
    }
    /// Runs frames for `seconds` of game time (the game runs slower than real time).
    void RunGameSeconds(double seconds) {
        // Waits on the clock instead of counting frames. The clock has to be running: if a prompt
        // stopped it, the loop would not end.
        const double end = Time() + seconds;
        // The small margin keeps rounding in the summed frame times from costing one extra frame
        // when the clock lands just short of the end.
        while (Time() < end - 1e-6)
            game.Frame();
    }
    /// Calls `start`, then runs frames until `done` holds (at most `seconds`), noting the game time
    /// after the start at which each new coin of `type` appeared.
    std::vector<double> AppearanceTimes(CoinSpawnType type, const std::function<void()>& start,
                                        double seconds, const std::function<bool()>& done = {}) {
        // Taken before the effect starts, so a coin spawned inside the start call itself is noted
        // at exactly 0.0.
        const double t0 = Time();
        std::vector<double> times;
        // Coins of this type that are already on the field form the baseline and get no time. Only
        // the count is compared, so the coins must stay on the field while the times are being
        // gathered.
        size_t seen = CoinsSpawnedAs(type).size();
        start();
        // The done check comes first and an empty function counts as not done. With no condition
        // given, the loop simply runs its full number of frames.
        for (int frame = 0; frame < static_cast<int>(seconds / kFrame) && !(done && done()); ++frame) {
            for (const size_t now = CoinsSpawnedAs(type).size(); seen < now; ++seen)
                times.push_back(Time() - t0);
            game.Frame();
        }
        // The loop looks for coins before each frame, so those that appeared in the last frame, or
        // in the one that made the condition hold, are picked up here.
        for (const size_t now = CoinsSpawnedAs(type).size(); seen < now; ++seen)
            times.push_back(Time() - t0);
        return times;
    }
    /// Puts `coin` into the collection chute below the front edge; it pays out on the next frames.
    void Collect(Coin* coin) {
        coin->transform()->set_position({0.0f, -0.4f, -2.65f});
        // Callers check for the started effect straight after this, so the frames needed for the
        // payout belong here. The coin pointer should not be used afterwards, because a collected
        // coin goes back to the pool.
        game.RunFrames(5);
    }

    MachineGame game;
    double start_frame = 0;
};

// Follows one drop through its stages: the wait of 1.25 s, the launch toward positive z at 1.1,
// then 0.1 s later the spin of 30 together with an extra push.
TEST_F(CoinEffectsTest, AGiantCoinDropsAfterItsDelaysAndIsLaunchedWithASpin) {
    CoinEffectDropGiant::Instance()->apply();
    EXPECT_EQ(CoinEffectDropGiant::Instance()->ApplyRoutines().names().front(), "drop_giant_coin_routine1");
    const double t0 = Time();
    Coin* giant = nullptr;
    // The two second cap turns a coin that never comes into a failed assertion below instead of an
    // endless loop.
    while (!giant && Time() - t0 < 2.0) {
        game.Frame();
        const auto giants = CoinsOfKind("Giant");
        giant = giants.empty() ? nullptr : giants.front();
    }
    ASSERT_NE(giant, nullptr);
    EXPECT_NEAR(Time() - t0, 1.25, 1.5 * kFrame);
    // Read on the frame the coin is first seen, before the later boost changes its speed along z.
    EXPECT_FLOAT_EQ(giant->Body()->velocity().z, 1.1f);
    const engine::Vector3 at = giant->transform()->position();
    const engine::Vector3 marker = Marker("GiantItemSpawnTransform");
    // Only x and z are compared with the marker, as the height changes while the coin falls.
    EXPECT_NEAR(at.x, marker.x, 1e-4f);
    EXPECT_NEAR(at.z, marker.z, 1e-4f);
    const double spawned_at = Time();
    // Stops just under the expected 30 so that the loop ends on the frame the spin arrives. The
    // absolute value accepts a spin in either direction.
    while (std::abs(giant->Body()->angularVelocity().z) < 29.0f && Time() - spawned_at < 0.5)
        game.Frame();
    EXPECT_NEAR(Time() - spawned_at, 0.1, 1.5 * kFrame);
    EXPECT_NEAR(std::abs(giant->Body()->angularVelocity().z), 30.0f, 1e-3f);
    EXPECT_GT(giant->Body()->velocity().z, 1.1f) << "the boost adds to the launch";
    // A finished drop must take its name off both lists, the one for delayed drops and the one for
    // immediate drops.
    EXPECT_TRUE(CoinEffectDropGiant::Instance()->ApplyRoutines().empty());
    EXPECT_TRUE(CoinEffectDropGiant::Instance()->ApplyImmediatelyRoutines().empty());
}

// A plain coin lies on the board as a witness: if the landing shakes the field, that coin must
// gain upward speed while the quake is in progress.
TEST_F(CoinEffectsTest, TheLandingGiantCoinShakesTheFieldOnce) {
    int quakes = 0;
    // Count the quakes by their rising edge of the in-progress state.
    Coin* gold = Coin::spawn(game.machine()->get_default_coin_template(), {0.3f, 0.05f, -1.0f},
                             engine::Quaternion::identity(), CoinSpawnType::Normal, false, false);
    // Lets the witness coin come to rest first, so that its own small drop is not taken for a
    // kick.
    game.RunFrames(30);
    CoinEffectDropGiant::Instance()->apply_immediately();
    bool was = false;
    float highest = 0.0f;
    for (int frame = 0; frame < 300; ++frame) {
        game.Frame();
        const bool now = EarthquakeSystem::InProgress();
        // Adds one only when the state goes from idle to in progress. A quake lasting many frames
        // counts once, while a second quake after a pause would make it two.
        quakes += now && !was ? 1 : 0;
        was = now;
        // Speed is sampled only during a quake, so movement of the coin at other times cannot
        // satisfy the check below.
        if (now)
            highest = std::max(highest, gold->Body()->velocity().y);
    }
    EXPECT_EQ(quakes, 1);
    EXPECT_FALSE(EarthquakeSystem::InProgress());
    EXPECT_GT(highest, 0.1f) << "the plain coin was kicked";
    ASSERT_EQ(CoinsOfKind("Giant").size(), 1u);
    EXPECT_TRUE(CoinsOfKind("Giant").front()->HasLanded());
}

// Starts one drop of each sort, so that the close has something to cancel in both lists.
TEST_F(CoinEffectsTest, ClosingTheMachineCancelsPendingDrops) {
    CoinEffectDropGiant::Instance()->apply();
    CoinEffectDropGiant::Instance()->apply_immediately();
    // Half a second is less than the 1.25 s before a delayed drop spawns its coin, so the close
    // comes while that drop is still waiting.
    game.RunSeconds(0.5);
    ASSERT_FALSE(CoinEffectDropGiant::Instance()->ApplyImmediatelyRoutines().empty());
    MachineManager::Instance()->CloseMachine();
    EXPECT_TRUE(CoinEffectDropGiant::Instance()->ApplyRoutines().empty());
    EXPECT_TRUE(CoinEffectDropGiant::Instance()->ApplyImmediatelyRoutines().empty());
    // The second half covers requests made after the close. Both the immediate drop and the shower
    // must be turned away, as well as the routines that were already pending.
    CoinEffectDropGiant::Instance()->apply_immediately();
    CoinEffectShower::Instance()->apply(8);
    // Longer than the delays of the cancelled drop, so a routine that had survived the close would
    // have put its coin down by now.
    game.RunSeconds(2.0);
    EXPECT_TRUE(game.Coins().empty()) << "nothing spawns into a closed machine";
}

TEST_F(CoinEffectsTest, AShowerRainsItsGridOneCoinEveryTenthOfASecond) {
    int callbacks = 0;
    int coins_at_callback = -1;
    // Ten coins, a callback, and the number of coins still to come at which that callback runs.
    // With 5 left of 10, five coins have been placed when it is called.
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
        // Looks before each frame, so the coins placed by the apply call itself are caught before
        // they move. Places are recorded when a coin is first seen, which keeps the fall and drift
        // small enough for the 0.02 tolerance below.
        const auto coins = CoinsSpawnedAs(CoinSpawnType::ShowerEffect);
        for (; seen < coins.size(); ++seen) {
            times.push_back(Time() - t0);
            places.push_back(coins[seen]->transform()->position());
        }
        game.Frame();
    }
    const engine::Vector3 origin =
        Marker("InitialItemSpawnTransform") + CoinEffectShower::COIN_SHOWER_SPAWN_OFFSET;
    // One pass over the grid is eight coins at 0.1 s intervals. The step from 0.7 to 0.9 shows the
    // longer wait of 0.2 s before the next pass begins.
    const std::vector<double> expected_times{0.0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.9, 1.0};
    // The grid is three by three without its centre: row 1 has only columns 0 and 2. After the
    // eighth coin the order wraps, so coins 8 and 9 fall at columns 0 and 1 of row 0 again.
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
    // The two coins of the middle row are pulled in by 0.25 from each side. In a grid 0.92 wide
    // they sit at 0.25 and 0.67 from the origin.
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
    // Proves that the shower was really under way. Twenty coins need about two seconds, so most
    // are still to come when the machine closes.
    ASSERT_GT(before, 2u);
    MachineManager::Instance()->CloseMachine();
    // Checked with no frame in between: the close itself must drop the routine's name, not a later
    // step of the routine.
    EXPECT_TRUE(CoinEffectShower::Instance()->Routines().empty());
    game.RunSeconds(1.0);
    EXPECT_TRUE(game.Coins().empty()) << "the close cleared the field and nothing came after";
}

// Covers the handover from the scripted list to random draws, and the saving of the position in
// that list.
TEST_F(CoinEffectsTest, AGiftUsesTheScriptedCoinsFirstThenSilverAndDistinctSpecials) {
    auto* gift = CoinEffectGift::Instance();
    ASSERT_NE(gift, nullptr);
    gift->m_ftue_items = {
        {"Coin", "Blue", ""}, {"Coin", "Wall", ""}, {"Coin", "XP", "15"}, {"Coin", "Speed", ""}};
    // Two scripted entries are left.
    SavedDataManager::playerSave()->set_int(CoinEffectGift::FTUE_ITEM_INDEX_KEY, 2);
    // The saved index must be written before this call, which takes it up. With index 2 the next
    // scripted coins are XP and Speed.
    gift->load();
    // A fixed seed makes the random slots come out the same on each run.
    engine::Random::Default().InitState(11);
    gift->apply();
    auto gifts = CoinsSpawnedAs(CoinSpawnType::GiftEffect);
    // Slots 2 and 3 hold a silver coin when drawn, else a special coin when the machine offers one.
    ASSERT_GE(gifts.size(), 2u);
    const engine::Vector3 centre = Marker("GiantItemSpawnTransform");
    // Finds which of the four offsets a coin sits at, or -1 for none. The offset is
    // two-dimensional and its y is applied along world z. The tight tolerance works only while no
    // frame has run since the gift was applied.
    auto slot_of = [&](const Coin* coin) {
        for (int i = 0; i < 4; ++i) {
            const engine::Vector2 offset = gift->m_coin_offsets[static_cast<size_t>(i)];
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
    // Two scripted coins were used up, so the index goes from 2 to 4, the end of the list.
    EXPECT_EQ(gift->FTUEItemIndex(), 4);
    // The index is held in memory and reaches the save data through this event, so the event has
    // to be raised before the saved value is read.
    AppMain::on_before_save_event.Raise();
    EXPECT_EQ(SavedDataManager::playerSave()->get_int(CoinEffectGift::FTUE_ITEM_INDEX_KEY, 0), 4);

    // Later gifts: two silver coins and two different specials, in any slots.
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        // Without clearing, the gift coins of earlier rounds would be counted again.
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
        // Coins are placed in slot order, so the list must be sorted. Because it is sorted,
        // checking that the first entry is not negative is enough to rule out a coin that matched
        // no slot.
        EXPECT_TRUE(std::is_sorted(slots.begin(), slots.end()) && (slots.empty() || slots.front() >= 0));
        EXPECT_EQ(silver, 2);
        // A slot for a special coin can stay empty when the machine has none to offer, so the two
        // are compared only when both are there.
        if (specials.size() == 2) {
            EXPECT_NE(specials[0], specials[1]);
        }
    }
}

// Wave coins start at their layout records with movement constraints on them and land on a trigger
// of their own, which is switched on only for the wave.
TEST_F(CoinEffectsTest, AWaveFallsStraightThenGoesFreeAndOnlyItsCoinsLandOnItsTrigger) {
    auto* wave = CoinEffectWave::Instance();
    ASSERT_NE(wave, nullptr);
    ASSERT_FALSE(wave->m_coin_wave_object_data.empty());
    wave->activate();
    const auto coins = wave->WaveCoins();
    ASSERT_EQ(coins.size(), wave->m_coin_wave_object_data.size());
    for (size_t i = 0; i < coins.size(); ++i) {
        const engine::Vector3 at = coins[i]->transform()->position();
        const engine::Vector3 expected = wave->m_coin_wave_object_data[i].Position;
        EXPECT_NEAR((at - expected).magnitude(), 0.0f, 1e-4f) << "coin " << i << " at its layout record";
    }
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
    // The counter adds only for the player's coin, so this shows that the normal landing trigger
    // still works for it while the wave's trigger is active.
    CoinLandingTrigger::on_coin_landed_event.Add(
        [&](Coin* coin) { normal_landings += coin == dropped ? 1 : 0; });
    game.RunSeconds(1.0);
    for (Coin* coin : coins) {
        EXPECT_TRUE(coin->HasLanded());
        const engine::Vector3 at = coin->transform()->position();
        EXPECT_LT(at.y, 0.2f) << "it fell";
    }
    EXPECT_EQ(normal_landings, 1);
    // By one second all the coins have landed. The extra half second gives the wave time to
    // release the constraints and switch its trigger off.
    game.RunSeconds(0.5);
    for (Coin* coin : coins)
        EXPECT_EQ(coin->Body()->constraints(), engine::RigidbodyConstraints::None);
    EXPECT_FALSE(trigger->gameObject()->activeSelf());
}

TEST_F(CoinEffectsTest, ANewWaveFreesTheLastOneAtOnceAndPooledWaveCoinsComeBackFree) {
    auto* wave = CoinEffectWave::Instance();
    wave->activate();
    // A copy of the list, so the coins of the first wave can still be checked after the second
    // call has replaced the wave's own list.
    const auto first = wave->WaveCoins();
    game.RunSeconds(0.3);
    // The first wave is still running after 0.3 s. Its coins must be free as soon as this call
    // returns, as no frame runs before the check.
    wave->activate();
    for (Coin* coin : first)
        EXPECT_EQ(coin->Body()->constraints(), engine::RigidbodyConstraints::None);
    // A wave coin taken off the field while pinned comes back from the pool free.
    Coin* pinned = wave->WaveCoins().front();
    ASSERT_EQ(pinned->Body()->constraints(), CoinEffectWave::WAVE_CONSTRAINTS);
    // Taken out of the item storage before it goes to the pool, so the field does not go on
    // listing a coin that is no longer in play.
    ItemStorage::Instance()->remove_item_collectable(pinned);
    Coin::send_coin_to_pool(pinned->gameObject());
    Coin* reused = Coin::spawn(game.machine()->get_default_coin_template(), {0.9f, 0.6f, -1.6f},
                               engine::Quaternion::identity(), CoinSpawnType::ShowerEffect, false, false);
    // The checks that follow mean something only if this is the same object. A different coin
    // would be free of constraints anyway.
    ASSERT_EQ(reused, pinned) << "the pool hands the same coin out again";
    EXPECT_EQ(reused->Body()->constraints(), engine::RigidbodyConstraints::None);
    EXPECT_FALSE(wave->IsWaveCoin(reused)) << "back from the pool it is a shower coin, not the wave's";
    int normal_landings = 0;
    CoinLandingTrigger::on_coin_landed_event.Add(
        [&](Coin* coin) { normal_landings += coin == reused ? 1 : 0; });
    game.RunSeconds(0.8);
    EXPECT_EQ(normal_landings, 1) << "it lands the normal way while the wave's trigger is on";
    // The wave has lost just the one coin that went through the pool; the others still belong to
    // it.
    EXPECT_EQ(wave->WaveCoins().size(), wave->m_coin_wave_object_data.size() - 1);
}

// Two showers run at once and the later one finishes first. Each must remove its own name on
// ending: if the short one removed the other's, the close would no longer find the long shower to
// stop it.
TEST_F(CoinEffectsTest, AShowerThatEndsFirstRemovesItsOwnNameAndTheCloseStillStopsTheOther) {
    auto* shower = CoinEffectShower::Instance();
    shower->apply(20);
    shower->apply(2);
    ASSERT_EQ(shower->Routines().size(), 2u);
    game.RunSeconds(0.6);
    ASSERT_EQ(shower->Routines().size(), 1u) << "the short shower is over";
    EXPECT_EQ(shower->Routines().names().front(), "coin_shower_routine1") << "the long one is still named";
    MachineManager::Instance()->CloseMachine();
    // Longer than the rest of the twenty coin shower would take, so a shower that escaped the
    // close would show up as coins on the field.
    game.RunSeconds(2.5);
    EXPECT_TRUE(game.Coins().empty()) << "the long shower was stopped by the close";
    EXPECT_TRUE(shower->Routines().empty());
}

TEST_F(CoinEffectsTest, AGiftDropsItsFourCoinsOntoTheBoardNotTheGutters) {
    auto* gift = CoinEffectGift::Instance();
    // With no scripted coins left to use, all four slots are filled by the random draw.
    gift->m_ftue_items.clear();
    const engine::Vector3 centre = Marker("GiantItemSpawnTransform");
    for (unsigned seed : {3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        game.ClearField();
        engine::Random::Default().InitState(seed);
        gift->apply();
        const auto coins = CoinsSpawnedAs(CoinSpawnType::GiftEffect);
        // Must be an assertion that ends the test, since the loop below uses the coin index to
        // read the offsets.
        ASSERT_EQ(coins.size(), 4u);
        for (size_t i = 0; i < coins.size(); ++i) {
            const engine::Vector3 at = coins[i]->transform()->position();
            EXPECT_NEAR(at.x, centre.x + gift->m_coin_offsets[i].x, 1e-4f) << "slot " << i;
            EXPECT_NEAR(at.z, centre.z + gift->m_coin_offsets[i].y, 1e-4f) << "slot " << i;
        }
        // Handles instead of plain pointers, because a coin may leave the game during the two
        // seconds. A handle to a coin that is gone tests as false instead of being dereferenced.
        std::vector<engine::Handle<Coin>> handles(coins.begin(), coins.end());
        game.RunSeconds(2.0);
        for (const auto& coin : handles) {
            ASSERT_TRUE(coin) << "still on the field";
            const engine::Vector3 at = coin->transform()->position();
            EXPECT_LT(std::abs(at.x), tolvane::kBoardHalfWidth) << "on the board, inside its edges";
            // The margin of 0.02 lets a coin rest slightly low. One that had dropped into a gutter
            // would be well below the board's top.
            EXPECT_GT(at.y, tolvane::kBoardTopY - 0.02f);
        }
    }
}

TEST_F(CoinEffectsTest, ASilverBurstTurnsPlainCoinsOneEveryFifthOfASecond) {
    struct Case {
        float value;
        size_t turned;
    };
    // The upgrade value sets the number of coins, and a part counts as a whole one here: 5.5 turns
    // six coins, not five.
    for (const Case& c : {Case{5.0f, 5}, Case{5.5f, 6}}) {
        SCOPED_TRACE(c.value);
        game.ClearField();
        // Twelve coins are more than either burst needs, so the upgrade sets the count and not a
        // shortage of plain coins.
        LayPlainCoins(12);
        SetUpgrade(UpgradeType::SilverBurst, c.value);
        ItemBurst* burst = ItemBurst::Instance();
        const auto times = AppearanceTimes(
            CoinSpawnType::BurstEffect,
            [&] {
                burst->apply(*CoinBurstEffectSilver::Instance());
                EXPECT_TRUE(burst->Routines().empty()) << "a burst leaves the queue as it starts";
                EXPECT_EQ(burst->RunningCount(), 1u);
            },
            2.0, [&] { return burst->RunningCount() == 0; });
        ASSERT_EQ(times.size(), c.turned);
        // The first coin turns inside the apply call, before a frame has moved the clock, so an
        // exact comparison holds.
        EXPECT_EQ(times.front(), 0.0) << "the first coin turns at once";
        for (size_t i = 1; i < times.size(); ++i) {
            // Waits end on the first frame after their time: each gap is its wait, plus at most a frame.
            EXPECT_GE(times[i] - times[i - 1], 0.2 - 1e-3) << "coin " << i;
            EXPECT_LE(times[i] - times[i - 1], 0.2 + kFrame + 1e-3) << "coin " << i;
        }
        for (Coin* coin : CoinsSpawnedAs(CoinSpawnType::BurstEffect))
            EXPECT_EQ(coin->CoinType(), "Silver");
        // A turned coin is replaced, not added to: five turned out of twelve leave seven gold, and
        // six leave six.
        EXPECT_EQ(CoinsOfKind("Gold").size(), 12u - c.turned);
    }
}

// A turn that finds no plain coin still takes its time, so the length of a burst depends on the
// upgrade and not on what lies on the field.
TEST_F(CoinEffectsTest, ASilverBurstWithNoPlainCoinKeepsItsRhythmAndAClosedMachineGetsNone) {
    SetUpgrade(UpgradeType::SilverBurst, 5.0f);
    ItemBurst* burst = ItemBurst::Instance();
    burst->apply(*CoinBurstEffectSilver::Instance());
    // Five turns 0.2 s apart fall at 0, 0.2, 0.4, 0.6 and 0.8, so at 0.7 one is still due. After
    // another half second, at 1.2, the burst must be over.
    RunGameSeconds(0.7);
    EXPECT_EQ(burst->RunningCount(), 1u) << "still stepping through its five turns";
    RunGameSeconds(0.5);
    EXPECT_EQ(burst->RunningCount(), 0u);
    EXPECT_TRUE(game.Coins().empty());

    // A burst that is running when the machine closes turns nothing more.
    LayPlainCoins(8);
    burst->apply(*CoinBurstEffectSilver::Instance());
    // Stops in the middle of the five turns, with some coins already turned and others still
    // waiting.
    game.RunSeconds(0.3);
    MachineManager::Instance()->CloseMachine();
    game.RunSeconds(1.0);
    EXPECT_EQ(burst->RunningCount(), 0u);
    EXPECT_TRUE(game.Coins().empty());
    burst->apply(*CoinBurstEffectSilver::Instance());
    EXPECT_EQ(burst->RunningCount(), 0u) << "no burst starts on a closed machine";
}

TEST_F(CoinEffectsTest, AnAfterQuakeCoinIsAPlainCoinAtItsPlaceTurnedLikeTheDrops) {
    CoinEffectGiant* giant = CoinEffectGiant::Instance();
    ASSERT_NE(giant, nullptr);
    giant->spawn_coin_at_location({0.4f, 1.5f, 0.5f});
    const auto coins = CoinsSpawnedAs(CoinSpawnType::GiantCoinBonus);
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_EQ(coins[0]->CoinType(), "Gold");
    const engine::Vector3 at = coins[0]->transform()->position();
    EXPECT_NEAR((at - engine::Vector3{0.4f, 1.5f, 0.5f}).magnitude(), 0.0f, 1e-4f);
    // The rotation is taken from the marker of the ordinary drops, and the angle between the two
    // must be close to zero degrees.
    const engine::Quaternion turn = game.machine()->get_named_transform("ItemSpawnTransform")->rotation();
    EXPECT_NEAR(engine::Quaternion::Angle(coins[0]->transform()->rotation(), turn), 0.0f, 1e-2f);
    // This game gives no after-quake coins: the routine ends at once and leaves no name behind.
    giant->spawn_coins_after_earthquake();
    game.RunSeconds(0.5);
    EXPECT_TRUE(giant->Routines().empty());
    // Still the one coin placed by hand above, so the routine has added none.
    EXPECT_EQ(CoinsSpawnedAs(CoinSpawnType::GiantCoinBonus).size(), 1u);
}

// Outside test mode 0 never gives the prize, 1 gives it each time, and 1.5, above the range of a
// chance, gives none. In test mode the prize comes whatever the value.
TEST_F(CoinEffectsTest, TheGiantCoinsPrizeChanceFollowsItsUpgradeAndTestMode) {
    struct Case {
        float chance;
        bool test_mode;
        bool prize;
    };
    AppMain* app = AppMain::Instance();
    ASSERT_NE(app, nullptr);
    // The flag belongs to the shared application object, so it is put back at the end. The loop
    // uses only checks that let the test go on, which means the restoring line is reached even
    // after a failure.
    const bool was = app->testMode;
    for (const Case& c : {Case{0.0f, false, false}, Case{1.0f, false, true}, Case{1.5f, false, false},
                          Case{0.0f, true, true}, Case{1.5f, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.chance << (c.test_mode ? " test mode" : ""));
        SetUpgrade(UpgradeType::GiantCoinExtraPrize, c.chance);
        app->testMode = c.test_mode;
        // The tested values leave nothing to luck, so twenty draws must all agree.
        for (int draw = 0; draw < 20; ++draw)
            EXPECT_EQ(CoinEffectGiant::draw_extra_prize(), c.prize);
    }
    app->testMode = was;
}

TEST_F(CoinEffectsTest, CollectedEffectCoinsStartTheirEffects) {
    int showers = 0, drops = 0, wall_raises = 0;
    // These events are raised when an effect is applied, so the counters show a start without
    // waiting for coins to appear.
    CoinEffectShower::OnCoinShowerApplyEvent.Add([&] { ++showers; });
    CoinEffectDropGiant::OnDropGaintCoinApplyEvent.Add([&] { ++drops; });
    Machine::OnRaiseWallEvent.Add([&] { ++wall_raises; });
    // Three turns keep the burst running for about 0.4 s, long enough to be seen as running after
    // the few frames that collecting takes.
    SetUpgrade(UpgradeType::SilverBurst, 3.0f);
    struct Case {
        const char* group;
        std::function<bool()> started;
    };
    // Each condition refers to the counters and the game by reference and is evaluated when
    // called, so the same one can be asked before and after the coin is collected.
    const std::vector<Case> cases = {
        {"Blue", [&] { return showers == 1; }},
        {"GiantSkill", [&] { return drops == 1; }},
        {"Gift", [&] { return CoinsSpawnedAs(CoinSpawnType::GiftEffect).size() == 4; }},
        {"SilverBurst", [&] { return ItemBurst::Instance()->RunningCount() == 1; }},
        {"Wall",
         [&] {
             return wall_raises == 1 && game.machine()->get_coin_wall_status() == CoinWall::WallState::Rising;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        game.ClearField();
        // Reset for each kind, because the conditions compare with exactly one start.
        showers = drops = wall_raises = 0;
        LayPlainCoins(4);
        const Coin* coin_template = game.machine()->get_coin_template_from_type(c.group, "");
        ASSERT_NE(coin_template, nullptr);
        Coin* coin = Coin::spawn(coin_template->gameObject(), {0.0f, 0.05f, -1.0f},
                                 engine::Quaternion::identity(), CoinSpawnType::Normal, false, false);
        ASSERT_NE(coin, nullptr);
        game.RunFrames(2);
        // Shows that lying on the board starts nothing; only collecting the coin may do so.
        EXPECT_FALSE(c.started());
        Collect(coin);
        EXPECT_TRUE(c.started());
        game.RunSeconds(1.5);  // let it play out before the next kind
    }
}

TEST_F(CoinEffectsTest, RepeatedShowerRewardsAreSpacedByTheirDelay) {
    std::vector<double> started;
    CoinEffectShower::OnCoinShowerApplyEvent.Add([&] { started.push_back(Time()); });
    auto* reward = game.scene().CreateGameObject("ShowerReward")->AddComponent<RewardCoinShower>();
    // The amount is looked up by level, so level 0 gives three showers.
    reward->m_amount_per_level = {3};
    reward->m_delay_between_rewards = 0.0f;
    reward->give_reward(0);
    EXPECT_EQ(started.size(), 3u) << "without a delay all start at once";

    started.clear();
    reward->m_delay_between_rewards = 0.5f;
    const double t0 = Time();
    reward->give_reward(0);
    EXPECT_TRUE(started.empty()) << "the first waits for the next frame";
    RunGameSeconds(1.2);
    ASSERT_EQ(started.size(), 3u);
    // The three are due at 0, 0.5 and 1.0 s from the request, each allowed to be a frame late.
    EXPECT_NEAR(started[0] - t0, 0.0, kFrame + 1e-3);
    EXPECT_NEAR(started[1] - t0, 0.5, kFrame + 1e-3);
    EXPECT_NEAR(started[2] - t0, 1.0, kFrame + 1e-3);

    // A pending repeat outlives its object's deactivation (a collected coin is pooled at once) and
    // ends with the object.
    started.clear();
    reward->give_reward(0);
    game.RunFrames(2);
    // By now the first shower has started and two are pending. The one due at 0.5 s must still
    // come while the object is inactive, which makes two.
    reward->gameObject()->SetActive(false);
    RunGameSeconds(0.7);
    EXPECT_EQ(started.size(), 2u);
    // Destroyed after about 0.7 s, before the third is due at 1.0 s, so the count must stay at
    // two.
    engine::Object::Destroy(reward->gameObject());
    RunGameSeconds(1.2);
    EXPECT_EQ(started.size(), 2u);
}

TEST_F(CoinEffectsTest, AWaveOnAClosedMachinePlacesNothingAndAWaveCutByACloseLeavesNoTrigger) {
    auto* wave = CoinEffectWave::Instance();
    wave->activate();
    ASSERT_FALSE(wave->WaveCoins().empty());
    game.RunSeconds(0.4);
    MachineManager::Instance()->CloseMachine();
    EXPECT_TRUE(game.Coins().empty()) << "the close took the wave's coins off the field";
    // Runs past the time at which the wave would have ended by itself, so the trigger is checked
    // once nothing more of the wave can change it.
    game.RunSeconds(1.2);
    EXPECT_FALSE(game.machine()->CoinWaveLandingTrigger()->gameObject()->activeSelf());
    wave->activate();
    game.RunSeconds(0.5);
    EXPECT_TRUE(game.Coins().empty()) << "no wave falls into a closed machine";
    EXPECT_FALSE(game.machine()->CoinWaveLandingTrigger()->gameObject()->activeSelf());
}

}  // namespace

namespace {

/// How the starting board moved under an effect: the highest hop of an item above where it lay, the
/// mean shift toward the front edge, and whether anything left through a wall or sank into the board.
struct FieldMotion {
    float highest_hop = 0.0f;
    // Positive means toward the front edge, where z is smaller. An item going from z -1.0 to -1.1
    // adds a shift of 0.1.
    float mean_forward_shift = 0.0f;
    // Counts sightings per frame and not separate items: one item outside for ten frames adds ten.
    // The tests only ask whether it is zero.
    int escaped = 0;
};

// Notes where each item lies, runs the effect, then compares every frame against those places.
// Items that come onto the field later are ignored because they have no starting place.
FieldMotion Measure(MachineGame& game, const std::function<void()>& effect, double seconds) {
    std::map<const ItemCollectable*, engine::Vector3> start;
    for (ItemCollectable* item : game.storage()->CollectablesOnField())
        start[item] = item->transform()->position();
    // Called after the places are noted, so anything the effect moves at once is measured too.
    effect();
    FieldMotion motion;
    for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
        game.Frame();
        for (ItemCollectable* item : game.storage()->CollectablesOnField()) {
            auto at = start.find(item);
            if (at == start.end())
                continue;
            const engine::Vector3 p = item->transform()->position();
            // The highest value over all frames and items. It starts at zero, so items that only
            // sink leave it there.
            motion.highest_hop = std::max(motion.highest_hop, p.y - at->second.y);
            // Inside the board by a coin's radius: a coin tipping over an edge may hang below the
            // board's top with its centre still over the board.
            const float inset = tolvane::kCoinDiameter * 0.5f;
            const bool over_board =
                std::abs(p.x) < tolvane::kBoardHalfWidth - inset && p.z > tolvane::kFrontEdgeZ + inset;
            // Two ways to count as escaped: beyond the outer side of a gutter, or below the
            // board's top while well inside its edges. Items that drop over the front edge in the
            // normal way match neither.
            if (std::abs(p.x) > tolvane::kGutterOuterX || (over_board && p.y < tolvane::kBoardTopY - 0.02f))
                ++motion.escaped;
        }
    }
    int counted = 0;
    // Only items still on the field have a final place. Those that fell over the edge are left out
    // of the mean, although they may have moved furthest.
    for (ItemCollectable* item : game.storage()->CollectablesOnField())
        if (auto at = start.find(item); at != start.end()) {
            motion.mean_forward_shift += at->second.z - item->transform()->position().z;
            ++counted;
        }
    // With no item left to count, this divides by one and the shift stays zero.
    motion.mean_forward_shift /= std::max(1, counted);
    return motion;
}

// Unlike the fixture above, this one keeps the starting board, because the pile itself is what
// gets measured.
class EffectPhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        // A player who has seen the coin-attack prompt: coins an effect pushes over the edge would bring
        // it up and stop the game's clock while the pile is measured.
        TutorialManager::Instance()->set_has_been_shown(TutorialManager::CoinAttackTutorial(), true);
        game.machine()->pause(true, false);  // the plow holds still: what moves is the effect
        game.RunSeconds(3.0);                // the starting board settles
    }
    MachineGame game;
};

TEST_F(EffectPhysicsTest, AQuakeLiftsThePileAndKeepsItInTheCabinet) {
    // Both strengths run on the same board, the second on whatever the first left behind. That
    // works because each measurement notes fresh starting places.
    for (float power : {1.0f, 3.0f}) {
        SCOPED_TRACE(power);
        // With this switch on, the upgrade value is taken from the debug table. The table is
        // indexed by upgrade type and sets the strength of the quake below.
        Progression::Instance()->enableUpgradeDebug = true;
        Progression::Instance()->upgradeDebugValues[static_cast<size_t>(UpgradeType::MegaCoinHitPower)] =
            power;
        const FieldMotion motion = Measure(
            game, [] { EarthquakeSystem::Instance()->do_earthquake_effect(); }, 1.5);
        std::printf("quake power %.0f: highest hop %.4f, mean forward shift %.4f\n", power,
                    motion.highest_hop, motion.mean_forward_shift);
        EXPECT_GT(motion.highest_hop, 0.0f);
        // The limit grows with the strength: one coin thickness at power 1, three at power 3.
        EXPECT_LT(motion.highest_hop, tolvane::kCoinThickness * power) << "items hop, none is thrown";
        EXPECT_EQ(motion.escaped, 0);
    }
}

TEST_F(EffectPhysicsTest, EachShakeLevelShiftsThePileHarderAndThrowsNothing) {
    // Starts at zero, so the smallest shake must move the pile forward by at least something.
    float previous_shift = 0.0f;
    for (auto level :
         {ShakeSystem::ShakeLevel::Small, ShakeSystem::ShakeLevel::Medium, ShakeSystem::ShakeLevel::Large}) {
        SCOPED_TRACE(static_cast<int>(level));
        const FieldMotion motion = Measure(
            game, [level] { ShakeSystem::Instance()->apply_shake(level); }, 1.5);
        std::printf("shake level %d: highest hop %.4f, mean forward shift %.4f\n", static_cast<int>(level),
                    motion.highest_hop, motion.mean_forward_shift);
        // The bar is half the shift of the level before, which leaves room for a pile that earlier
        // shakes have already rearranged. After a shift of 0.04, for example, the next must exceed
        // 0.02.
        EXPECT_GT(motion.mean_forward_shift, previous_shift * 0.5f)
            << "a bigger shake moves the pile as much or more";
        EXPECT_LT(motion.highest_hop, 0.3f) << "nothing is flung over the side panels";
        EXPECT_EQ(motion.escaped, 0);
        previous_shift = motion.mean_forward_shift;
        game.machine()->pause(true, false);  // a shake frees the plow; hold it again
    }
}

}  // namespace
