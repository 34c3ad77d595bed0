// The side walls: their states over game time, the barrier countdown and the machine's pause, the
// save of their state across a restart, and a rising wall pushing a coin through the physics.
#include <gtest/gtest.h>

#include "tests/support/FreshSaveRecord.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "root/startup/AppMain.h"
#include "data/save/SavedDataManager.h"
#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineOriginal.h"
#include "machine/walls/CoinWall.h"
#include "tests/support/PhysicsScene.h"

namespace {

using WallState = CoinWall::WallState;

constexpr double kRealFrame = 1.0 / 60.0;  // 0.015 s of game time at time scale 0.9
constexpr float kGameTimeScale = 0.9f;
constexpr float kBarrier = 20.0f;
constexpr float kLoweredY = -0.25f;
constexpr float kRaisedY = 0.25f;  // a travel of 0.5

/// A machine with two walls at the game's time scale, set up as the machine's start-up does.
class CoinWallTest : public ::testing::Test {
protected:
    void SetUp() override { BuildMachine(); }
    // The walls' save handlers hang on a static event, so they would otherwise still be called in
    // the next test, after their machine is gone.
    void TearDown() override { AppMain::on_before_save_event.Clear(); }

    // Also serves as a restart: called again, it drops the old engine before making a new one and
    // lets the new walls read the same save record. The heights and the wall list must be set
    // before Init, which restores each wall's position from the record.
    void BuildMachine() {
        machine = nullptr;
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        engine::Time::set_timeScale(kGameTimeScale);
        engine::GameObject* root = engine->scene().CreateGameObject("Machine");
        machine = root->AddComponent<MachineOriginal>();
        left = MakeWall(root, "WallLeft", -1.1f);
        right = MakeWall(root, "WallRight", 1.1f);
        machine->walls = {left, nullptr, right};  // empty entries are skipped
        machine->Init(kBarrier);
    }
    // Each wall starts at its lowered height and travels 0.5 upwards.
    CoinWall* MakeWall(engine::GameObject* parent, const std::string& name, float x) {
        engine::GameObject* object = parent->CreateChild(name);
        object->transform()->set_localPosition({x, kLoweredY, 0.0f});
        auto* wall = object->AddComponent<CoinWall>();
        wall->m_active_position_y = kRaisedY;
        wall->m_inactive_position_y = kLoweredY;
        return wall;
    }
    void RunGameSeconds(double seconds) {
        // Turns game time into whole frames of 0.015 s, rounded to the nearest: 0.25 s is 16.7
        // frames, so 17 run and 0.255 s pass. The tolerances of the time checks allow for this.
        engine->RunFrames(static_cast<int>(seconds / (kRealFrame * kGameTimeScale) + 0.5), kRealFrame);
    }
    float Height(const CoinWall* wall) const { return wall->transform()->localPosition().y; }

    // Declared before the engine, so it exists before the first machine is built and is destroyed
    // after the engine, which may still use it.
    FreshSaveRecord save;
    std::unique_ptr<engine::Engine> engine;
    // The machine and walls belong to the engine's scene. Every BuildMachine invalidates these
    // pointers and sets them again.
    Machine* machine = nullptr;
    CoinWall* left = nullptr;
    CoinWall* right = nullptr;
};

TEST_F(CoinWallTest, StartsLoweredAndHiddenFromANewRecord) {
    EXPECT_EQ(left->CoinWallState(), WallState::FullyLowered);
    EXPECT_FALSE(left->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(left->BarrierDuration(), kBarrier);
}

// One moment on the way of a raised wall, with everything that should be seen at that time.
struct TimelineCase {
    double game_seconds;  // since the raise
    WallState state;
    float height;  // normalised
    float remaining;
    bool visible;
};

// Barrier 20 s, travel 0.5: up in 0.5 s, the countdown running from the raise, down at 20 s and hidden
// at 20.5 s.
const TimelineCase kTimeline[] = {
    {0.25, WallState::Rising, 0.5f, 19.75f, true},      {0.6, WallState::FullyRisen, 1.0f, 19.4f, true},
    {19.9, WallState::FullyRisen, 1.0f, 0.1f, true},    {20.25, WallState::Lowering, 0.5f, 0.0f, true},
    {20.6, WallState::FullyLowered, 0.0f, 0.0f, false},
};

TEST_F(CoinWallTest, ARaisedWallRisesHoldsForTheBarrierTimeAndSinks) {
    left->raise();
    EXPECT_EQ(left->CoinWallState(), WallState::Rising);
    EXPECT_TRUE(left->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(left->RemainingTime(), kBarrier);
    double now = 0.0;
    for (const TimelineCase& c : kTimeline) {
        SCOPED_TRACE(std::to_string(c.game_seconds) + " s");
        // The table gives times since the raise, so the difference is run: the second row runs 0.6
        // - 0.25 = 0.35 s more.
        RunGameSeconds(c.game_seconds - now);
        now = c.game_seconds;
        EXPECT_EQ(left->CoinWallState(), c.state);
        EXPECT_NEAR(left->NormalizedTime(), c.height, 0.04f);
        // The height must follow the normalised time exactly: at 0.5 the wall stands at -0.25 +
        // 0.25 = 0.
        EXPECT_NEAR(Height(left), kLoweredY + 0.5f * left->NormalizedTime(), 1e-5f);
        EXPECT_NEAR(left->RemainingTime(), c.remaining, 0.04f);
        EXPECT_EQ(left->gameObject()->activeSelf(), c.visible);
    }
    EXPECT_FLOAT_EQ(Height(left), kLoweredY);
    EXPECT_EQ(right->CoinWallState(), WallState::FullyLowered);  // only the raised wall moved
}

// The same call has three effects: it lifts a lowered wall, lengthens the countdown of a rising or
// risen one, and sends a sinking one up again with a new countdown.
TEST_F(CoinWallTest, FurtherRaisesAddTimeAndARaiseWhileSinkingTurnsTheWallRound) {
    int activated = 0, boosted = 0, lowering = 0;
    CoinWall::coin_wall_activated_event.Add(left, [&] { ++activated; });
    left->coin_walls_time_boosted_event.Add([&] { ++boosted; });
    left->coin_wall_lowering_event.Add([&] { ++lowering; });

    left->raise();
    left->raise();
    EXPECT_FLOAT_EQ(left->RemainingTime(), 2.0f * kBarrier);
    EXPECT_EQ(boosted, 1);
    RunGameSeconds(1.0);
    left->raise();  // fully risen: more time
    // Two raises gave 40 s, one second has passed, and the third adds 20 s, which leaves 59 s.
    EXPECT_NEAR(left->RemainingTime(), 3.0f * kBarrier - 1.0f, 0.02f);
    EXPECT_EQ(boosted, 2);

    // 59 s use up the countdown and the further 0.25 s is half of the sinking time, so the wall is
    // caught about midway.
    RunGameSeconds(3.0 * kBarrier - 1.0 + 0.25);
    ASSERT_EQ(left->CoinWallState(), WallState::Lowering);
    EXPECT_EQ(lowering, 1);
    const float turned_at = left->NormalizedTime();
    EXPECT_GT(turned_at, 0.2f);
    EXPECT_LT(turned_at, 0.8f);
    left->raise();
    EXPECT_EQ(left->CoinWallState(), WallState::Rising);
    EXPECT_FLOAT_EQ(left->RemainingTime(), kBarrier);  // a fresh barrier time only
    EXPECT_EQ(boosted, 2);
    RunGameSeconds(0.05);
    EXPECT_GT(left->NormalizedTime(), turned_at);  // from where it stood, not from the bottom
    // Counts the four raises, the two that lengthened the time and the one that turned the wall
    // round included, while boosted stays at 2.
    EXPECT_EQ(activated, 4);
}

// Pauses are counted: two requests need two releases before the walls move again.
TEST_F(CoinWallTest, TheMachinesPauseHoldsMotionAndCountdownWithoutCatchingUp) {
    left->raise();
    right->raise();
    RunGameSeconds(0.2);
    const float height = left->NormalizedTime();
    const float remaining = left->RemainingTime();

    machine->pause(true, false);  // a page over the main page
    machine->pause(true, false);  // and a dialog
    EXPECT_TRUE(left->PausedTimer());
    EXPECT_TRUE(right->PausedTimer());
    // Longer than the whole barrier time, so a countdown that ran on during the pause, or caught
    // up afterwards, would show clearly.
    RunGameSeconds(30.0);
    EXPECT_FLOAT_EQ(left->NormalizedTime(), height);
    EXPECT_FLOAT_EQ(left->RemainingTime(), remaining);
    EXPECT_EQ(left->CoinWallState(), WallState::Rising);

    machine->pause(false, false);  // one request left: still held
    RunGameSeconds(1.0);
    EXPECT_FLOAT_EQ(left->RemainingTime(), remaining);

    machine->pause(false, false);
    EXPECT_FALSE(left->PausedTimer());
    RunGameSeconds(1.0);
    EXPECT_NEAR(left->RemainingTime(), remaining - 1.0f, 0.03f);
    EXPECT_EQ(left->CoinWallState(), WallState::FullyRisen);

    machine->pause(true, false);
    RunGameSeconds(5.0);
    machine->pause(false, true);  // a coin drop clears every pause at once
    RunGameSeconds(1.0);
    // Since the value was noted, time ran for one second after the first release and one after the
    // second. The 5 s in between were paused, so 2 s are gone.
    EXPECT_NEAR(right->RemainingTime(), remaining - 2.0f, 0.05f);
}

// The record has a single set of wall values, so both walls are raised together and both come back
// from the same entry.
TEST_F(CoinWallTest, ARaisedWallSurvivesARestartWithItsHeightAndTime) {
    left->raise();
    right->raise();
    RunGameSeconds(5.0);
    const float remaining = left->RemainingTime();
    AppMain::on_before_save_event.Raise();  // the game's regular save writes the walls
    EXPECT_EQ(save.record().coinwallstate(), static_cast<int>(WallState::FullyRisen));
    EXPECT_NEAR(save.record().coinwallremainingtime(), remaining, 1e-4f);
    EXPECT_FLOAT_EQ(save.record().coinwallnormalizedtime(), 1.0f);

    // The old walls are destroyed with their engine in the next step, so their handlers have to be
    // off the event before that.
    AppMain::on_before_save_event.Clear();
    BuildMachine();  // a new run restores from the record
    EXPECT_EQ(left->CoinWallState(), WallState::FullyRisen);
    EXPECT_TRUE(left->gameObject()->activeSelf());
    EXPECT_NEAR(left->RemainingTime(), remaining, 1e-4f);
    EXPECT_FLOAT_EQ(Height(left), kRaisedY);
    EXPECT_FLOAT_EQ(Height(right), kRaisedY);
    // About 15 s of countdown remain; the extra 0.6 s covers the 0.5 s of sinking.
    RunGameSeconds(remaining + 0.6);
    EXPECT_EQ(left->CoinWallState(), WallState::FullyLowered);
}

TEST_F(CoinWallTest, ASinkingWallIsRestoredMidwayAndALoweredWallHidden) {
    // Writes the record by hand and rebuilds, which places the wall at a chosen moment of sinking:
    // 0.4 of the travel is 0.2, so it stands at -0.25 + 0.2 = -0.05.
    save.record().set_coinwallstate(static_cast<int>(WallState::Lowering));
    save.record().set_coinwallremainingtime(0.0f);
    save.record().set_coinwallnormalizedtime(0.4f);
    BuildMachine();
    EXPECT_EQ(left->CoinWallState(), WallState::Lowering);
    EXPECT_NEAR(Height(left), kLoweredY + 0.2f, 1e-5f);
    // The remaining 0.2 of travel takes 0.2 s, so the wall has arrived and hidden itself after 0.3
    // s.
    RunGameSeconds(0.3);
    EXPECT_EQ(left->CoinWallState(), WallState::FullyLowered);
    EXPECT_FALSE(left->gameObject()->activeSelf());

    machine->Shutdown();  // the machine's own save on shut-down
    EXPECT_EQ(save.record().coinwallstate(), static_cast<int>(WallState::FullyLowered));
    EXPECT_FLOAT_EQ(left->BarrierDuration(), 0.0f);
}

TEST_F(CoinWallTest, DamagedSaveValuesGiveALoweredOrClampedWall) {
    engine::LogCapture log;
    // 9 is no WallState, so the wall falls back to lowered. NaN compares false with everything,
    // which lets it slip through an ordinary range check.
    save.record().set_coinwallstate(9);
    save.record().set_coinwallremainingtime(std::numeric_limits<float>::quiet_NaN());
    BuildMachine();
    EXPECT_EQ(left->CoinWallState(), WallState::FullyLowered);
    EXPECT_FALSE(left->gameObject()->activeSelf());

    // Here the state is valid but the numbers are not: the infinite time becomes 0 and the
    // negative height is clamped to 0, which puts the wall at its lowered height in spite of the
    // risen state.
    save.record().set_coinwallstate(static_cast<int>(WallState::FullyRisen));
    save.record().set_coinwallremainingtime(std::numeric_limits<float>::infinity());
    save.record().set_coinwallnormalizedtime(-0.25f);
    BuildMachine();
    EXPECT_FLOAT_EQ(left->NormalizedTime(), 0.0f);
    EXPECT_FLOAT_EQ(left->RemainingTime(), 0.0f);
    EXPECT_FLOAT_EQ(Height(left), kLoweredY);
}

// With no travel and no time step, dividing one by the other would give 0/0 and a NaN in the
// transform. The wall is not in the machine's list, so it is initialised by hand.
TEST_F(CoinWallTest, AWallWithoutTravelNeverGetsANonFiniteHeight) {
    engine::GameObject* object = engine->scene().CreateGameObject("FlatWall");
    auto* wall = object->AddComponent<CoinWall>();  // active and inactive height both 0
    wall->init(kBarrier);
    wall->raise();
    engine::Time::set_timeScale(0.0f);  // game time stands: dt 0
    engine->RunFrames(3, kRealFrame);
    EXPECT_TRUE(std::isfinite(wall->NormalizedTime()));
    EXPECT_TRUE(std::isfinite(object->transform()->localPosition().y));
    engine::Time::set_timeScale(kGameTimeScale);
    // Once time moves again, the wall must still finish its rise although there is no distance to
    // cover.
    RunGameSeconds(0.1);
    EXPECT_EQ(wall->CoinWallState(), WallState::FullyRisen);
}

TEST_F(CoinWallTest, TheFlushSurfaceLiftsLowWithoutACountdown) {
    engine::GameObject* flush = engine->scene().CreateGameObject("FlushCollider");
    flush->SetActive(false);
    left->m_flush_surface_collection_collider = flush;
    left->activate_flush_surface(true);
    EXPECT_TRUE(flush->activeSelf());
    EXPECT_EQ(left->CoinWallState(), WallState::Rising);
    // No barrier time is given, so it is not the countdown that ends this lift. The wall stays up
    // until the surface is switched off.
    EXPECT_FLOAT_EQ(left->RemainingTime(), 0.0f);
    RunGameSeconds(1.0);
    EXPECT_EQ(left->CoinWallState(), WallState::FullyRisen);
    // The sum comes to -0.035, slightly below the floor level of 0 and well short of the raised
    // height of 0.25.
    EXPECT_NEAR(Height(left), kLoweredY + (-0.035f - kLoweredY), 1e-4f);  // the flush height
    RunGameSeconds(5.0);
    EXPECT_EQ(left->CoinWallState(), WallState::FullyRisen);
    left->activate_flush_surface(false);
    EXPECT_FALSE(flush->activeSelf());
    RunGameSeconds(0.5);
    EXPECT_EQ(left->CoinWallState(), WallState::FullyLowered);
}

/// A wall with a kinematic body rises through the floor under a resting coin and lifts it with its
/// own velocity; once it is gone the coin falls back onto the floor.
TEST_F(CoinWallTest, ARisingWallPushesARestingCoinAndLetsItDownAgain) {
    engine->AddSystem<engine::PhysicsSystem>();
    physics_test::MakeStaticBox(engine->scene(), "Floor", {0.0f, -0.1f, 0.0f}, {4.0f, 0.2f, 2.0f});
    // The floor's top is at 0 and the coin is 0.06 high, so it starts 0.001 above its resting
    // height of 0.03 and settles.
    engine::Rigidbody* coin =
        physics_test::MakeBoxBody(engine->scene(), "Coin", {-1.1f, 0.031f, 0.0f}, {0.3f, 0.06f, 0.3f});
    auto* collider = left->gameObject()->AddComponent<engine::BoxCollider>();
    // 0.5 high and centred at -0.25, the box ends at y 0 when lowered; raised to a centre of 0.25,
    // its top is at 0.5.
    collider->set_size({0.4f, 0.5f, 0.4f});  // top face flush with the floor when lowered
    auto* body = left->gameObject()->AddComponent<engine::Rigidbody>();
    // A kinematic body goes where the wall moves it and is not pushed back by the coin, yet still
    // pushes the coin.
    body->set_isKinematic(true);
    body->set_useGravity(false);
    // A second Init shortens the barrier from 20 s to 1 s, so the wall sinks within the test.
    machine->Init(1.0f);
    RunGameSeconds(0.5);
    const float resting_y = coin->transform()->position().y;
    ASSERT_NEAR(resting_y, 0.03f, 0.01f);

    left->raise();
    float fastest_lift = 0.0f;
    for (int i = 0; i < 60; ++i) {
        // One frame per pass, so the highest speed of the coin is not missed. The 60 frames make
        // 0.9 s: past the 0.5 s rise, but before the barrier of 1 s ends.
        RunGameSeconds(0.015);
        fastest_lift = std::max(fastest_lift, coin->velocity().y);
    }
    EXPECT_EQ(left->CoinWallState(), WallState::FullyRisen);
    EXPECT_NEAR(coin->transform()->position().y, resting_y + 0.5f, 0.03f);
    // The wall covers 0.5 in 0.5 s, a speed of about 1, so the coin has to reach at least half of
    // that.
    EXPECT_GT(fastest_lift, 0.5f);  // carried with the wall's velocity, not teleported

    RunGameSeconds(2.0);  // barrier over, wall lowered and hidden
    ASSERT_EQ(left->CoinWallState(), WallState::FullyLowered);
    EXPECT_NEAR(coin->transform()->position().y, resting_y, 0.02f);
}

}  // namespace
