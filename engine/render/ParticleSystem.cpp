/*
 * Steps a particle system through time: living particles age and move first, then the emission
 * clock runs and adds new ones, so a newborn is not moved in the step that creates it. Play, Stop
 * and Pause only change the state that the next Simulate reads. Stopping ends emission but lets
 * living particles finish, while pausing freezes both. Each emitted particle draws its values from
 * the system's own random stream.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/QualitySettings.h"
#include "engine/render/ParticleSystemRenderer.h"

namespace engine {
namespace {
constexpr float kGravity = 9.81f;
// Stepped by each system that seeds itself without a randomSeed, so systems started one after
// another get different sequences.
uint32_t g_seed_counter = 0x9E3779B9u;
}  // namespace

void ParticleSystem::Awake() {
    if (!GetComponent<ParticleSystemRenderer>())
        gameObject()->AddComponent<ParticleSystemRenderer>();
}

void ParticleSystem::OnEnable() {
    if (playOnAwake)
        PlaySelf();
}

// Being Stopped here makes the next Play begin a fresh cycle rather than resume the old one.
void ParticleSystem::OnDisable() {
    m_state = State::Stopped;
    m_particles.clear();
    m_time = 0.0f;
}

void ParticleSystem::Update() {
    Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) {
    if (!withChildren)
        return {this};
    return gameObject()->GetComponentsInChildren<ParticleSystem>();
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* p : Targets(withChildren))
        p->PlaySelf();
}

void ParticleSystem::PlaySelf() {
    if (m_state == State::Playing)
        return;
    // Only a stopped system starts over; a paused one keeps its clock, remaining delay, carry and
    // burst position.
    if (m_state == State::Stopped) {
        m_time = 0.0f;
        m_delay_left = startDelay;
        m_emit_carry = 0.0f;
        m_next_burst = 0;
        m_cycle_done = false;
    }
    m_state = State::Playing;
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    for (ParticleSystem* p : Targets(withChildren)) {
        p->m_state = State::Stopped;
        if (behavior == StopBehavior::StopEmittingAndClear)
            p->m_particles.clear();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* p : Targets(withChildren))
        if (p->m_state == State::Playing)
            p->m_state = State::Paused;
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* p : Targets(withChildren))
        p->m_particles.clear();
}

// The particle limit is checked for each particle in EmitOne, so a large count fills the system up
// to maxParticles and drops the rest.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        EmitOne();
}

bool ParticleSystem::isEmitting() const {
    return m_state == State::Playing && !m_cycle_done;
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (m_state == State::Playing || !m_particles.empty())
        return true;
    if (!withChildren || !gameObject())
        return false;
    for (const ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>())
        if (p != this && (p->m_state == State::Playing || !p->m_particles.empty()))
            return true;
    return false;
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == SimulationSpace::World ? p.position : transform()->TransformPoint(p.position);
}

void ParticleSystem::Simulate(float seconds) {
    if (m_state == State::Paused || seconds <= 0.0f)
        return;
    AgeParticles(seconds);
    if (m_state == State::Playing)
        AdvanceEmission(seconds);
    // A finished one-shot cycle stops once its last particle has died.
    if (m_state == State::Playing && m_cycle_done && m_particles.empty())
        m_state = State::Stopped;
}

void ParticleSystem::AdvanceEmission(float dt) {
    // The step's time beyond the delay still emits: with 0.5 s of delay left and a step of 0.7 s,
    // 0.2 s goes to emission.
    if (m_delay_left > 0.0f) {
        float used = std::min(m_delay_left, dt);
        m_delay_left -= used;
        dt -= used;
        if (dt <= 0.0f)
            return;
    }
    // A zero or negative duration would never use up dt in the loop below, so a cycle lasts at
    // least a millisecond.
    float cycle = std::max(duration, 1e-3f);
    while (dt > 0.0f && !m_cycle_done) {
        // A step is cut at the cycle's end. With a duration of 5, a time of 4.9 and a dt of 0.3,
        // the first pass covers 0.1 s, the clock wraps, and the next covers the remaining 0.2 s.
        float step = std::min(dt, cycle - m_time);
        float end = m_time + step;
        // Bursts must be listed by ascending time, as one that is not yet due holds back those
        // after it. A burst set later than the cycle's end does not fire.
        while (m_next_burst < bursts.size() && bursts[m_next_burst].time <= end) {
            Emit(bursts[m_next_burst].count);
            ++m_next_burst;
        }
        // Fractions of a particle carry over between steps. At rate 10 and steps of 0.016 s the
        // carry grows by 0.16, reaches 1.12 on the seventh step, emits one particle and keeps
        // 0.12.
        m_emit_carry += emissionRate * step;
        // A hair of slack so rate x time sums that land on a whole number in decimal do so in float too.
        int whole = static_cast<int>(m_emit_carry + 1e-4f);
        // May leave the carry slightly below zero when the slack rounded up, which the next steps
        // make good.
        m_emit_carry -= static_cast<float>(whole);
        Emit(whole);
        m_time = end;
        dt -= step;
        if (m_time >= cycle) {
            if (loop) {
                m_time = 0.0f;
                m_next_burst = 0;
            } else {
                m_time = cycle;
                m_cycle_done = true;
            }
        }
    }
}

void ParticleSystem::AgeParticles(float dt) {
    Vector3 gravity = Vector3::down() * (kGravity * gravityModifier * dt);
    // Local particles are stored in the object's axes, so world down has to be turned into them or
    // gravity would tilt with the object.
    if (simulationSpace == SimulationSpace::Local && gravityModifier != 0.0f)
        gravity = transform()->InverseTransformDirection(gravity);
    for (Particle& p : m_particles) {
        p.age += dt;
        p.velocity += gravity;
        p.position += p.velocity * dt;
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

// Picks a direction and start position in the object's space, then converts them if the system
// simulates in world space.
void ParticleSystem::EmitOne() {
    // Quality levels that leave out costly effects keep the system's timing and state, without particles.
    if (static_cast<int>(m_particles.size()) >= maxParticles || !QualitySettings::costlyEffects())
        return;
    Particle p;
    Vector3 dir{0, 0, 1};
    Vector3 pos;
    switch (shape) {
        case ShapeType::Point:
            break;
        case ShapeType::Sphere:
        case ShapeType::Hemisphere: {
            // A uniform height and a uniform angle give directions spread evenly over the sphere.
            // With z at 0.6, the circle at that height has radius 0.8.
            float z = Random01() * 2.0f - 1.0f, a = Random01() * 2.0f * Mathf::PI;
            float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
            dir = {r * std::cos(a), r * std::sin(a), shape == ShapeType::Hemisphere ? std::fabs(z) : z};
            // The cube root fills the volume evenly instead of crowding the centre: a draw of
            // 0.125 lands at half the radius.
            pos = dir * (shapeRadius * std::cbrt(Random01()));
            break;
        }
        case ShapeType::Cone: {
            // The square root spreads particles evenly over the base disc. Tilt and distance share
            // it, so the centre shoots straight and the rim leans by the full angle: a draw of
            // 0.25 gives half the radius and, at 25 degrees, a tilt of 12.5.
            float a = Random01() * 2.0f * Mathf::PI, spread = std::sqrt(Random01());
            float tilt = shapeAngle * Mathf::Deg2Rad * spread;
            dir = {std::sin(tilt) * std::cos(a), std::sin(tilt) * std::sin(a), std::cos(tilt)};
            pos = Vector3{std::cos(a), std::sin(a), 0} * (shapeRadius * spread);
            break;
        }
        case ShapeType::Box:
            pos = {(Random01() - 0.5f) * shapeBoxSize.x, (Random01() - 0.5f) * shapeBoxSize.y,
                   (Random01() - 0.5f) * shapeBoxSize.z};
            break;
    }
    p.velocity = dir * Pick(startSpeed);
    p.position = pos;
    // Converted once at birth, so later moves of the object do not drag these particles along.
    if (simulationSpace == SimulationSpace::World) {
        p.position = transform()->TransformPoint(pos);
        p.velocity = transform()->TransformDirection(p.velocity);
    }
    // Kept above zero because the renderer divides age by lifetime.
    p.lifetime = std::max(Pick(startLifetime), 1e-3f);
    p.size = Pick(startSize);
    // One draw blends all channels together, so the colour lies on the line between the two.
    p.color = Color::Lerp(startColor.a, startColor.b, Random01());
    m_particles.push_back(p);
}

float ParticleSystem::Random01() {
    // Zero means not seeded yet. Seeding waits for the first draw, so a randomSeed set before then
    // counts and a later change does not.
    if (m_rng == 0) {
        m_rng = randomSeed != 0 ? randomSeed : (g_seed_counter += 0x6D2B79F5u);
        // Xorshift never leaves zero, so that state must be avoided.
        if (m_rng == 0)
            m_rng = 1;
    }
    // xorshift32: cheap, copyable with the component, independent of the game's random streams.
    m_rng ^= m_rng << 13;
    m_rng ^= m_rng >> 17;
    m_rng ^= m_rng << 5;
    // The top 24 bits fit a float exactly, so the result can be 0 but stays below 1.
    return static_cast<float>(m_rng >> 8) / static_cast<float>(1u << 24);
}

}  // namespace engine
