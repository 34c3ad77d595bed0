#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
class GameObject;
}

namespace content {

/// One short particle effect of the machine's feedback: sparks, dust or a flash, drawn as additive
/// soft dots (so colours add light and fade to nothing).
struct ParticleLook {
    engine::ParticleSystem::ShapeType shape = engine::ParticleSystem::ShapeType::Cone;
    float radius = 0.05f;
    float angle = 30.0f;                     // cone half-angle, degrees
    engine::Vector3 box{1.0f, 1.0f, 0.01f};  // box shape, in the effect's frame (z is up)
    int burst = 0;                           // particles at the start
    float rate = 0.0f;                       // particles per second over `duration`
    float duration = 0.2f;
    bool loop = false;
    bool play_on_awake = true;
    engine::FloatRange lifetime{0.5f};
    engine::FloatRange speed{1.0f};
    engine::FloatRange size{0.05f};
    engine::ColorRange color{engine::Color::white()};
    engine::FloatRange size_over_life{1.0f, 1.0f};
    float gravity = 0.0f;
    bool world_space = false;  // particles stay where they were emitted while the effect moves on
};

/// A child of `parent` at `local_position` carrying the effect, turned so that the shapes' emitting
/// axis points up: cones and boxes spray upwards, a hemisphere opens upwards. Particles fade out over
/// their life.
engine::ParticleSystem* AddUpwardParticles(engine::GameObject* parent, const std::string& name,
                                           const engine::Vector3& local_position, const ParticleLook& look);

}  // namespace content
