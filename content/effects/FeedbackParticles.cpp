/*
 * Turns a ParticleLook into a ready particle system on a new child object. The look is copied
 * field by field, while the upward turn, the fade-out and the particle cap are the same for each
 * effect.
 */
#include "content/effects/FeedbackParticles.h"

#include "engine/core/Core.h"
#include "engine/render/ParticleSystemRenderer.h"

namespace content {

engine::ParticleSystem* AddUpwardParticles(engine::GameObject* parent, const std::string& name,
                                           const engine::Vector3& local_position, const ParticleLook& look) {
    // The result is null only in this case, so callers that pass a valid parent can use it
    // directly.
    if (!parent)
        return nullptr;
    engine::GameObject* object = parent->CreateChild(name);
    object->transform()->set_localPosition(local_position);
    // The shapes emit along their local +z: turn it to the world's up.
    object->transform()->set_localEulerAngles({-90.0f, 0.0f, 0.0f});
    auto* fx = object->AddComponent<engine::ParticleSystem>();
    object->AddComponent<engine::ParticleSystemRenderer>();
    fx->shape = look.shape;
    fx->shapeRadius = look.radius;
    fx->shapeAngle = look.angle;
    fx->shapeBoxSize = look.box;
    // Clears whatever the new component starts with, so a look with burst 0 emits by rate alone.
    fx->bursts.clear();
    if (look.burst > 0)
        fx->bursts.push_back({0.0f, look.burst});
    fx->emissionRate = look.rate;
    fx->duration = look.duration;
    fx->loop = look.loop;
    fx->playOnAwake = look.play_on_awake;
    fx->startLifetime = look.lifetime;
    fx->startSpeed = look.speed;
    fx->startSize = look.size;
    fx->startColor = look.color;
    fx->colorOverLifetime = engine::ColorRange(engine::Color::white(), engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
    fx->sizeOverLifetime = look.size_over_life;
    fx->gravityModifier = look.gravity;
    fx->simulationSpace = look.world_space ? engine::ParticleSystem::SimulationSpace::World
                                           : engine::ParticleSystem::SimulationSpace::Local;
    // An upper limit on live particles that a look must fit: a rate of 90 over 0.8 seconds emits
    // about 72, well inside it.
    fx->maxParticles = 200;
    return fx;
}

}  // namespace content
