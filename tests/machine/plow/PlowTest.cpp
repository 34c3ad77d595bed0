// The plow's sweep: speed by setting, turning at the stroke ends with one event per stroke, the
// machine's pause counter, disabling, the boosts' effects on a step, and pushing through the physics.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "machine/core/MachineOriginal.h"
#include "machine/plow/Plow.h"
#include "tests/support/GameHarness.h"
#include "tests/support/PhysicsScene.h"

namespace {

using PlowState = Plow::PlowState;

constexpr double kRealFrame = 1.0 / 60.0;  // 0.015 s of game time at time scale 0.9
constexpr float kGameTimeScale = 0.9f;

/// A scene with one plow at the game's time scale; the stroke events are recorded as "E" (fully
/// extended) and "R" (fully retracted) with the plow's z at the time.
class PlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Plow::ResetStatics();
        engine::Time::set_timeScale(kGameTimeScale);
        Plow::on_plow_fully_extended_event.Add([this](Plow* p) { Record("E", p); });
        Plow::on_plow_fully_retracted_event.Add([this](Plow* p) { Record("R", p); });
    }
    void TearDown() override { Plow::ResetStatics(); }

    Plow* MakePlow(float z) {
        engine::GameObject* object = engine.scene().CreateGameObject("Plow");
        object->transform()->set_position({0.0f, 0.0f, z});
        return object->AddComponent<Plow>();
    }
    void RunRealSeconds(double seconds) {
        engine.RunFrames(static_cast<int>(seconds / kRealFrame + 0.5), kRealFrame);
    }
    void Record(const std::string& end, Plow* p) {
        events += end;
        event_z.push_back(p->CurrentZ());
    }

    engine::Engine engine;
    std::string events;
    std::vector<float> event_z;
};

struct SweepCase {
    int setting;
    double real_seconds;
    float z;
    PlowState state;
    const char* events;
};

// From z 1.0, retracting first. Step length 0.02 x speed x 1.05: 0.01155 (settings 0 and 3),
// 0.0149 (1), 0.01813 (2); 45 steps per real second at time scale 0.9.
const SweepCase kSweep[] = {
    {0, 1.0, 1.45045f, PlowState::Forward, "R"},   {0, 2.0, 0.93070f, PlowState::Forward, "R"},
    {0, 4.0, 0.95380f, PlowState::Backward, "RE"}, {1, 1.0, 1.31289f, PlowState::Forward, "R"},
    {1, 2.0, 0.64241f, PlowState::Forward, "R"},   {1, 4.0, 1.44699f, PlowState::Forward, "RER"},
    {2, 1.0, 1.16320f, PlowState::Forward, "R"},   {2, 2.0, 0.49226f, PlowState::Backward, "RE"},
    {2, 4.0, 0.85493f, PlowState::Forward, "RER"}, {3, 4.0, 0.95380f, PlowState::Backward, "RE"},
};

TEST_F(PlowTest, SweepPositionsOverTimeFollowTheSpeedSetting) {
    for (const SweepCase& c : kSweep) {
        SCOPED_TRACE("setting " + std::to_string(c.setting) + ", " + std::to_string(c.real_seconds) + " s");
        events.clear();
        Plow* plow = MakePlow(1.0f);
        plow->ModifySpeed(c.setting);
        RunRealSeconds(c.real_seconds);
        EXPECT_NEAR(plow->CurrentZ(), c.z, 2e-4f);
        EXPECT_EQ(plow->CurrentState(), c.state);
        EXPECT_EQ(events, c.events);
        engine::Object::DestroyImmediate(plow->gameObject());
    }
}

TEST_F(PlowTest, SpeedSettingAndCycleTime) {
    Plow* plow = MakePlow(1.0f);
    const struct {
        int setting;
        float speed;
        float cycle;
    } cases[] = {{0, 0.55f, 3.6364f},
                 {1, 0.7095f, 2.8189f},
                 {2, 0.8635f, 2.3161f},
                 {3, 0.55f, 3.6364f},
                 {-1, 0.55f, 3.6364f}};
    for (const auto& c : cases) {
        plow->ModifySpeed(c.setting);
        EXPECT_NEAR(plow->CurrentSpeed(), c.speed, 1e-5f) << c.setting;
        EXPECT_NEAR(plow->CycleTime(), c.cycle, 1e-3f) << c.setting;
    }
}

TEST_F(PlowTest, EachStrokeEndRaisesItsEventOnceWithinOneStepOfTheEnd) {
    Plow* plow = MakePlow(1.48f);
    // Three full cycles of 3.636 game seconds from the back end, and a little more.
    RunRealSeconds(3.0 * 3.6364 / kGameTimeScale + 0.1);
    EXPECT_EQ(events, "RERERER");
    const float step = 0.55f * 1.05f * 0.02f;
    for (size_t i = 0; i < events.size(); ++i) {
        if (events[i] == 'E') {
            EXPECT_LE(event_z[i], 0.43f);
            EXPECT_GE(event_z[i], 0.43f - step - 1e-5f);
        } else {
            EXPECT_GE(event_z[i], 1.48f);
            EXPECT_LE(event_z[i], 1.48f + step + 1e-5f);
        }
    }
    EXPECT_EQ(plow->CurrentState(), PlowState::Forward);
}

TEST_F(PlowTest, NoMotionWhileTimeStands) {
    Plow* plow = MakePlow(1.0f);
    engine::Time::set_timeScale(0.0f);
    RunRealSeconds(2.0);
    EXPECT_FLOAT_EQ(plow->CurrentZ(), 1.0f);
    EXPECT_TRUE(events.empty());
}

TEST_F(PlowTest, PausedPlowKeepsItsStrokeAndResumesIt) {
    Plow* plow = MakePlow(1.48f);
    RunRealSeconds(1.0);  // turned at the back, now pushing
    ASSERT_EQ(plow->CurrentState(), PlowState::Forward);
    const float held_z = plow->CurrentZ();
    plow->set_Paused(true);
    RunRealSeconds(2.0);
    EXPECT_FLOAT_EQ(plow->CurrentZ(), held_z);
    EXPECT_EQ(plow->CurrentState(), PlowState::Forward);
    plow->set_Paused(false);
    engine.RunFrames(4, kRealFrame);  // 0.06 game s: three steps
    EXPECT_NEAR(plow->CurrentZ(), held_z - 3.0f * 0.01155f, 1e-5f);
    EXPECT_EQ(events, "R");
}

TEST_F(PlowTest, DisabledPlowStopsAtTheNextRetractedEnd) {
    Plow* plow = MakePlow(1.0f);
    RunRealSeconds(1.0);
    ASSERT_EQ(plow->CurrentState(), PlowState::Forward);
    plow->disable();
    EXPECT_FALSE(plow->Paused());
    RunRealSeconds(8.0);  // forward to the front, back to the back end, then held
    EXPECT_EQ(events, "RER");
    EXPECT_TRUE(plow->Paused());
    EXPECT_EQ(plow->CurrentState(), PlowState::Forward);
    const float held_z = plow->CurrentZ();
    EXPECT_GE(held_z, 1.48f);
    RunRealSeconds(1.0);
    EXPECT_FLOAT_EQ(plow->CurrentZ(), held_z);
    plow->enable();
    EXPECT_FALSE(plow->Disabled());
    RunRealSeconds(1.0);
    EXPECT_LT(plow->CurrentZ(), held_z);
}

/// The machine's pause counter holds the plow exactly while the machine is paused.
TEST_F(PlowTest, MachinePauseCounterHoldsAndReleasesThePlow) {
    Plow* plow = MakePlow(1.0f);
    Machine* machine = engine.scene().CreateGameObject("Machine")->AddComponent<MachineOriginal>();
    machine->plow = plow;

    machine->pause(true, false);  // a page over the main page
    machine->pause(true, false);  // and a dialog
    EXPECT_TRUE(plow->Paused());
    machine->pause(false, false);
    EXPECT_TRUE(plow->Paused());
    EXPECT_TRUE(machine->IsPaused());
    machine->pause(false, false);
    EXPECT_FALSE(plow->Paused());
    EXPECT_FALSE(machine->IsPaused());

    machine->pause(true, false);
    machine->pause(true, false);
    machine->pause(false, true);  // a coin drop clears every pause at once
    EXPECT_FALSE(plow->Paused());
    EXPECT_EQ(machine->PauseCount(), 0);

    // The end of a video with the count already at 0 still releases a held plow.
    plow->set_Paused(true);
    machine->pause(false, false);
    EXPECT_FALSE(plow->Paused());
    EXPECT_EQ(machine->PauseCount(), 0);

    // Resetting the count alone leaves the plow as it is.
    machine->pause(true, false);
    machine->pause(true, true);
    EXPECT_TRUE(plow->Paused());
    EXPECT_EQ(machine->PauseCount(), 0);
}

TEST_F(PlowTest, MegaPushRunsToItsOwnLimitAtTwiceTheSpeedAndTurnsBackWhenItEnds) {
    Plow* plow = MakePlow(1.48f);
    plow->Advance(0.02f, {});  // turns at the back end
    ASSERT_EQ(plow->CurrentState(), PlowState::Forward);
    Plow::BoostEffects mega;
    mega.mega_push_active = true;
    const float start = plow->CurrentZ();
    plow->Advance(0.02f, mega);
    EXPECT_NEAR(plow->CurrentZ(), start - 2.0f * 0.01155f, 1e-5f);
    while (plow->CurrentState() == PlowState::Forward && plow->CurrentZ() > -3.0f)
        plow->Advance(0.02f, mega);
    EXPECT_LE(plow->CurrentZ(), -2.0f);
    EXPECT_GT(plow->CurrentZ(), -2.0f - 2.0f * 0.01155f);
    EXPECT_EQ(events, "RE");

    // A mega push that ends forward of the normal front end turns the plow back in the next step.
    Plow* second = MakePlow(1.48f);
    second->Advance(0.02f, {});
    for (int i = 0; i < 100; ++i)
        second->Advance(0.02f, mega);
    ASSERT_LT(second->CurrentZ(), 0.43f);
    ASSERT_EQ(second->CurrentState(), PlowState::Forward);
    second->Advance(0.02f, {});
    EXPECT_EQ(second->CurrentState(), PlowState::Backward);
    EXPECT_EQ(events, "RERE");
}

TEST_F(PlowTest, SpeedBoostScalesTheStepButNotTheCycleTime) {
    Plow* plow = MakePlow(1.0f);
    Plow::BoostEffects boost;
    boost.speed_factor = 1.5f;
    plow->Advance(0.02f, boost);
    EXPECT_NEAR(plow->CurrentZ(), 1.0f + 1.5f * 0.01155f, 1e-5f);
    EXPECT_NEAR(plow->CycleTime(), 3.6364f, 1e-3f);
}

TEST_F(PlowTest, SpeedQuarroEffectIsShownAndHidden) {
    Plow* plow = MakePlow(1.0f);
    plow->SetSpeedQuarroEffectState(true);  // no effect object: nothing to show
    engine::GameObject* effect = plow->gameObject()->CreateChild("SpeedEffect");
    effect->SetActive(false);
    plow->speedQuarroEffect = effect;
    plow->SetSpeedQuarroEffectState(true);
    EXPECT_TRUE(effect->activeSelf());
    plow->SetSpeedQuarroEffectState(false);
    EXPECT_FALSE(effect->activeSelf());
}

/// A plow with a kinematic body pushes a box resting on the floor towards the front.
TEST_F(PlowTest, KinematicPlowPushesARestingBoxForward) {
    engine.AddSystem<engine::PhysicsSystem>();
    physics_test::MakeStaticBox(engine.scene(), "Floor", {0.0f, -0.1f, -1.45f}, {2.6f, 0.2f, 6.1f});
    engine::Rigidbody* box =
        physics_test::MakeBoxBody(engine.scene(), "Box", {0.0f, 0.15f, 0.2f}, {0.3f, 0.3f, 0.3f});
    engine::GameObject* object = engine.scene().CreateGameObject("Plow");
    object->transform()->set_position({0.0f, 0.0f, 1.48f});
    auto* collider = object->AddComponent<engine::BoxCollider>();
    collider->set_size({2.0f, 0.3f, 1.0f});
    collider->set_center({0.0f, 0.15f, 0.0f});
    auto* body = object->AddComponent<engine::Rigidbody>();
    body->set_isKinematic(true);
    body->set_useGravity(false);
    Plow* plow = object->AddComponent<Plow>();

    float fastest_push = 0.0f;
    while (events.find('E') == std::string::npos && engine::Time::frameCount() < 1000) {
        engine.Frame(kRealFrame);
        fastest_push = std::min(fastest_push, box->velocity().z);
    }
    ASSERT_EQ(events, "RE");
    // The front face stops near z -0.07; the box ends in front of it, still on the floor.
    const float front_face = plow->CurrentZ() - 0.5f;
    EXPECT_LT(box->transform()->position().z, front_face - 0.1f);
    EXPECT_GT(box->transform()->position().z, front_face - 0.3f);
    EXPECT_NEAR(box->transform()->position().y, 0.15f, 0.03f);
    EXPECT_LT(fastest_push, -0.4f);  // pushed with the plow's velocity, not teleported
    EXPECT_NEAR(plow->transform()->position().x, 0.0f, 1e-6f);
    EXPECT_NEAR(plow->transform()->position().y, 0.0f, 1e-6f);
}

/// The speed setting is the stored core counter, read when the machine's plow is created.
TEST(PlowStartup, TakesTheStoredPusherSpeedSetting) {
    for (const auto& [setting, speed] : {std::pair{0, 0.55f}, {1, 0.7095f}, {2, 0.8635f}, {3, 0.55f}}) {
        GameHarness game;
        game.options().before_start = [setting](engine::Scene&) {
            engine::PlayerPrefs::SetInt("PlayerCoreData::CurrentPusherSpeedMultiplier", setting);
        };
        game.Start();
        Machine* machine = MachineManager::CurrentMachine();
        ASSERT_NE(machine, nullptr);
        ASSERT_NE(machine->Plow(), nullptr);
        EXPECT_NEAR(machine->Plow()->CurrentSpeed(), speed, 1e-5f) << setting;
    }
}

}  // namespace
