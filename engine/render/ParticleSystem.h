#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// A value picked uniformly between two bounds for each particle (equal bounds: a constant).
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
    FloatRange() = default;
    FloatRange(float value) : min(value), max(value) {}
    FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

/// A colour picked between two colours for each particle (equal colours: a constant).
struct ColorRange {
    Color a = Color::white();
    Color b = Color::white();
    ColorRange() = default;
    ColorRange(Color c) : a(c), b(c) {}
    ColorRange(Color lo, Color hi) : a(lo), b(hi) {}
};

/// Simple particles simulated in the frame loop (in any back end, so logic can count them) and drawn by
/// the `ParticleSystemRenderer` on the same object as camera-facing quads. One cycle lasts `duration`
/// seconds: particles are emitted at `emissionRate` per second plus the `bursts`, each with a start
/// lifetime, speed, size and colour; they fall with `gravityModifier` times 9.81 m/s^2 and fade or grow
/// over their life. Shapes emit along the object's +z (cone) or outwards (sphere). On quality levels
/// that leave out costly effects (`QualitySettings::costlyEffects`) a system plays as usual but emits
/// no particles.
class ParticleSystem : public Component {
    DECLARE_COMPONENT(ParticleSystem)

public:
    enum class SimulationSpace { Local, World };
    enum class StopBehavior { StopEmittingAndClear, StopEmitting };
    enum class ShapeType { Point, Sphere, Hemisphere, Cone, Box };
    struct Burst {
        float time = 0.0f;  // seconds into the cycle
        int count = 1;
    };
    struct Particle {
        Vector3 position;  // in the simulation space
        Vector3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
        Color color = Color::white();
    };

    // Main settings.
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    float startDelay = 0.0f;
    FloatRange startLifetime{5.0f};
    FloatRange startSpeed{5.0f};
    FloatRange startSize{1.0f};
    ColorRange startColor{Color::white()};
    float gravityModifier = 0.0f;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
    bool useUnscaledTime = false;
    uint32_t randomSeed = 0;  // 0: a different sequence per system

    // Emission.
    float emissionRate = 10.0f;
    std::vector<Burst> bursts;

    // Shape.
    ShapeType shape = ShapeType::Cone;
    float shapeRadius = 1.0f;
    float shapeAngle = 25.0f;  // cone half-angle, degrees
    Vector3 shapeBoxSize{1, 1, 1};

    // Over the lifetime: colour multiplied from `a` (birth) to `b` (death); size multiplied likewise.
    ColorRange colorOverLifetime{Color::white()};
    FloatRange sizeOverLifetime{1.0f};

    /// Starts (or resumes) emitting; with children, every particle system below this object too.
    void Play(bool withChildren = true);
    /// Stops emitting; StopEmittingAndClear also removes the living particles.
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    /// Removes every living particle.
    void Clear(bool withChildren = true);
    /// Emits `count` particles now, playing or not.
    void Emit(int count);
    /// Advances the simulation by `seconds` (the frame loop calls it with the frame's delta).
    void Simulate(float seconds);

    bool isPlaying() const { return m_state == State::Playing; }
    bool isPaused() const { return m_state == State::Paused; }
    bool isStopped() const { return m_state == State::Stopped; }
    /// Playing and inside the emitting part of the cycle.
    bool isEmitting() const;
    /// Playing, or particles still alive; with children, any system below this object too.
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    /// Seconds into the current cycle.
    float time() const { return m_time; }
    const std::vector<Particle>& particles() const { return m_particles; }
    /// Where a particle is in world space.
    Vector3 WorldPosition(const Particle& p) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class State { Stopped, Playing, Paused };

    std::vector<ParticleSystem*> Targets(bool withChildren);
    void PlaySelf();
    void EmitOne();
    void AdvanceEmission(float dt);
    void AgeParticles(float dt);
    float Random01();
    float Pick(const FloatRange& range) { return range.min + (range.max - range.min) * Random01(); }

    std::vector<Particle> m_particles;
    State m_state = State::Stopped;
    float m_time = 0.0f;
    float m_delay_left = 0.0f;
    float m_emit_carry = 0.0f;
    size_t m_next_burst = 0;
    bool m_cycle_done = false;
    uint32_t m_rng = 0;
};

}  // namespace engine
