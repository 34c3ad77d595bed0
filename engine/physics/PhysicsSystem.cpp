/*
 * Puts the engine's physics interface in front of a BulletWorld that it owns, to which steps,
 * settings and queries pass straight through. Settings are read from and applied to that world,
 * with no second copy kept here. The layer calls check their indices before they reach the world.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/BulletWorld.h"

namespace engine {
namespace {

// Layers are bits of a 32-bit mask, hence the limits. A bad index is logged under the caller's
// name, and false tells the caller to leave the world alone.
bool ValidLayer(int layer, const char* caller) {
    if (layer >= 0 && layer <= 31)
        return true;
    Log::Error(std::string(caller) + ": layer " + std::to_string(layer) + " is outside 0..31");
    return false;
}

}  // namespace

PhysicsSystem::PhysicsSystem(const PhysicsSettings& settings)
    : m_world(std::make_unique<BulletWorld>(settings)) {}

// Defined here because destroying the unique_ptr needs the complete BulletWorld, which the header
// only forward-declares.
PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem* PhysicsSystem::Active() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetSystem<PhysicsSystem>() : nullptr;
}

void PhysicsSystem::FixedStep(float fixed_delta) {
    m_world->Step(fixed_delta);
}

const PhysicsSettings& PhysicsSystem::settings() const {
    return m_world->settings();
}

void PhysicsSystem::set_settings(const PhysicsSettings& settings) {
    m_world->ApplySettings(settings);
}

Vector3 PhysicsSystem::gravity() const {
    return m_world->settings().gravity;
}

void PhysicsSystem::set_gravity(const Vector3& gravity) {
    PhysicsSettings s = m_world->settings();
    s.gravity = gravity;
    m_world->ApplySettings(s);
}

bool PhysicsSystem::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                            float max_distance, uint32_t layer_mask, bool query_triggers) {
    return m_world->Raycast(origin, direction, hit, max_distance, layer_mask, query_triggers);
}

std::vector<RaycastHit> PhysicsSystem::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                  float max_distance, uint32_t layer_mask,
                                                  bool query_triggers) {
    return m_world->RaycastAll(origin, direction, max_distance, layer_mask, query_triggers);
}

std::vector<Collider*> PhysicsSystem::OverlapSphere(const Vector3& center, float radius, uint32_t layer_mask,
                                                    bool query_triggers) {
    return m_world->OverlapSphere(center, radius, layer_mask, query_triggers);
}

// The world stores whether two layers collide, the opposite sense, hence the negation. One bad
// layer is enough to leave the pair unchanged.
void PhysicsSystem::IgnoreLayerCollision(int layer_a, int layer_b, bool ignore) {
    if (ValidLayer(layer_a, "IgnoreLayerCollision") && ValidLayer(layer_b, "IgnoreLayerCollision"))
        m_world->SetLayerCollision(layer_a, layer_b, !ignore);
}

bool PhysicsSystem::GetIgnoreLayerCollision(int layer_a, int layer_b) const {
    if (!ValidLayer(layer_a, "GetIgnoreLayerCollision") || !ValidLayer(layer_b, "GetIgnoreLayerCollision"))
        return false;
    return !m_world->LayersCollide(layer_a, layer_b);
}

// A bad layer gives an empty mask, so it reads as colliding with nothing, whereas
// GetIgnoreLayerCollision() reports it as not ignored.
uint32_t PhysicsSystem::GetLayerCollisionMask(int layer) const {
    return ValidLayer(layer, "GetLayerCollisionMask") ? m_world->LayerMask(layer) : 0u;
}

int PhysicsSystem::ActiveBodyCount() const {
    return m_world->ActiveBodyCount();
}

int PhysicsSystem::ContactManifoldCount() const {
    return m_world->ContactManifoldCount();
}

const void* PhysicsSystem::ShapeIdentity(const Collider& collider) {
    // An id is looked up only in the world it was registered with, so a collider linked to another
    // system gets null.
    if (!collider.link().registered() || collider.link().system != this)
        return nullptr;
    m_world->Sync();
    return m_world->ShapeIdentity(collider.link().id);
}

}  // namespace engine
