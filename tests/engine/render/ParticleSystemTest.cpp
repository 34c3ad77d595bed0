/*
 * Steps particle systems by hand with Simulate, or through the engine's frame loop, and compares
 * particle counts and playing state with values worked out from rate, bursts, duration and
 * lifetime. Make supplies a stopped, empty system unless play-on-awake is asked for, and each test
 * then sets the fields it depends on before emitting or playing. Long lifetimes are used where the
 * count should equal everything emitted so far.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Core.h"
#include "engine/platform/QualitySettings.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"

namespace engine {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    // The object belongs to the engine's scene, so the pointer is valid only while the fixture
    // lives. With play_on_awake true the system is left as AddComponent started it.
    ParticleSystem* Make(bool play_on_awake = false) {
        GameObject* go = engine.scene().CreateGameObject("Fx");
        auto* ps = go->AddComponent<ParticleSystem>();
        // Play-on-awake already ran inside AddComponent (as on enable); undo it for hand-driven tests.
        ps->playOnAwake = play_on_awake;
        // Clearing as well as stopping makes the counts in the tests start from zero.
        if (!play_on_awake)
            ps->Stop(false, ParticleSystem::StopBehavior::StopEmittingAndClear);
        ps->startLifetime = 1.0f;
        // A fixed seed keeps random choices the same from run to run.
        ps->randomSeed = 7;
        return ps;
    }
    Engine engine;
};

TEST_F(ParticleSystemTest, EmittedParticlesLiveTheirLifetimeEvenWhenStopped) {
    ParticleSystem* ps = Make();
    EXPECT_NE(ps->GetComponent<ParticleSystemRenderer>(), nullptr);
    ps->Emit(12);
    EXPECT_EQ(ps->particleCount(), 12);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive());
    ps->Simulate(0.9f);
    EXPECT_EQ(ps->particleCount(), 12);
    // 0.9 + 0.2 = 1.1 seconds, past the one-second lifetime.
    ps->Simulate(0.2f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, RateAndBurstsEmitOverTheCycle) {
    ParticleSystem* ps = Make();
    ps->emissionRate = 10.0f;
    // Far longer than the test, so no particle dies and the count is the total emitted.
    ps->startLifetime = 100.0f;
    ps->duration = 1.0f;
    ps->loop = false;
    // Each burst is a time in the cycle and a count. Ten steps of 0.1 cover the one-second cycle:
    // 5 + 3 from bursts and 10 from the rate.
    ps->bursts = {{0.0f, 5}, {0.5f, 3}};
    ps->Play();
    for (int i = 0; i < 10; ++i)
        ps->Simulate(0.1f);
    EXPECT_EQ(ps->particleCount(), 5 + 3 + 10);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());  // until the last particle dies
    // The cycle is over and does not loop, so more time must add nothing.
    ps->Simulate(0.5f);
    EXPECT_EQ(ps->particleCount(), 18);
}

TEST_F(ParticleSystemTest, LevelsWithoutCostlyEffectsPlayTheCycleWithoutParticles) {
    struct Case {
        const char* level;
        int particles;
    };
    const Case cases[] = {{"Fastest", 0}, {"Fast", 0}, {"Good", 8}, {"Beautiful", 8}, {"Fantastic", 8}};
    const auto& names = QualitySettings::names();
    for (const Case& c : cases) {
        const auto at = std::find(names.begin(), names.end(), c.level);
        ASSERT_NE(at, names.end());
        // The index is looked up by name, so the test does not depend on the order of the levels.
        QualitySettings::SetQualityLevel(static_cast<int>(at - names.begin()), true);
        ParticleSystem* ps = Make();
        ps->emissionRate = 0.0f;
        ps->duration = 1.0f;
        ps->loop = false;
        ps->startLifetime = 100.0f;
        ps->bursts = {{0.0f, 5}};
        ps->Play();
        ps->Simulate(0.5f);
        // A direct Emit obeys the level too: 5 from the burst plus 3 here make 8, or none at all.
        ps->Emit(3);
        EXPECT_EQ(ps->particleCount(), c.particles) << c.level;
        EXPECT_TRUE(ps->isPlaying()) << c.level;
        // Now 1.5 seconds in, past the duration of 1. Long-lived particles keep the system
        // playing; without them it has ended.
        ps->Simulate(1.0f);
        EXPECT_EQ(ps->isPlaying(), c.particles > 0) << c.level;  // no particle keeps it playing
    }
    // The level is static state outside the fixture's engine, so later tests would inherit it.
    QualitySettings::ResetToDefaults();
}

TEST_F(ParticleSystemTest, LoopingRestartsBurstsEachCycle) {
    ParticleSystem* ps = Make();
    ps->emissionRate = 0.0f;
    ps->startLifetime = 100.0f;
    ps->duration = 1.0f;
    ps->bursts = {{0.25f, 2}};
    ps->Play();
    // 30 steps of 0.1 are three cycles, each firing the burst of 2 once, hence 6. The loop field
    // is left at its default, which must be on.
    for (int i = 0; i < 30; ++i)
        ps->Simulate(0.1f);
    EXPECT_EQ(ps->particleCount(), 6);
}

TEST_F(ParticleSystemTest, StopAndClearAndMaxParticles) {
    ParticleSystem* ps = Make();
    ps->maxParticles = 4;
    ps->Emit(10);
    // Emit is cut off at maxParticles: 10 asked for, 4 kept.
    EXPECT_EQ(ps->particleCount(), 4);
    ps->Play();
    // A plain Stop ends emission but leaves the living particles alone.
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 4);
    ps->Play();
    ps->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Emit(2);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayOnAwakeRunsInTheFrameLoopAndChildrenFollow) {
    ParticleSystem* parent = Make(true);
    parent->emissionRate = 20.0f;
    GameObject* child_go = parent->gameObject()->CreateChild("Child");
    auto* child = child_go->AddComponent<ParticleSystem>();
    child->playOnAwake = false;
    // AddComponent has already started the child, so clearing playOnAwake alone would not stop it.
    child->Stop(false);
    engine.RunFrames(30, 1.0 / 60.0);  // half a second
    // 20 per second for half a second is 10, give or take one for rounding at frame steps; the
    // one-second lifetime means none has died.
    EXPECT_NEAR(parent->particleCount(), 10, 1);
    EXPECT_EQ(child->particleCount(), 0);
    parent->Stop();
    parent->Play();  // with children
    EXPECT_TRUE(child->isPlaying());
    // Deactivating the object drops its particles at once.
    parent->gameObject()->SetActive(false);
    EXPECT_EQ(parent->particleCount(), 0);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayWhenTheEmitterMoves) {
    ParticleSystem* world = Make();
    world->simulationSpace = ParticleSystem::SimulationSpace::World;
    // No speed and a point shape leave the emitter's move as the only thing that could shift the
    // particle.
    world->startSpeed = 0.0f;
    world->shape = ParticleSystem::ShapeType::Point;
    world->Emit(1);
    world->transform()->set_position({5, 0, 0});
    EXPECT_EQ(world->WorldPosition(world->particles()[0]), Vector3::zero());

    // The simulation space keeps its default here, and the particle is expected to follow the
    // emitter.
    ParticleSystem* local = Make();
    local->startSpeed = 0.0f;
    local->shape = ParticleSystem::ShapeType::Point;
    local->Emit(1);
    local->transform()->set_position({5, 0, 0});
    EXPECT_EQ(local->WorldPosition(local->particles()[0]), (Vector3{5, 0, 0}));
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDown) {
    ParticleSystem* ps = Make();
    ps->startSpeed = 0.0f;
    ps->shape = ParticleSystem::ShapeType::Point;
    ps->gravityModifier = 1.0f;
    ps->Emit(1);
    ps->Simulate(0.5f);
    // At 9.81 units per second squared, half a second of fall is about 1.2 units, so the bound of
    // 1 leaves room for the integration step.
    EXPECT_LT(ps->particles()[0].position.y, -1.0f);
}

}  // namespace
}  // namespace engine
