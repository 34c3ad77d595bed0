/*
 * Looks up the active PhysicsSystem on every call and forwards to it, keeping no state here. A
 * setter called without an active system is dropped, so a later read gives the default again. The
 * solver iteration and bounce threshold accessors go through settings() and set_settings(), so
 * single values and whole-struct changes take the same path.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsSystem.h"

namespace engine {

Vector3 Physics::gravity() {
    PhysicsSystem* s = PhysicsSystem::Active();
    return s ? s->gravity() : PhysicsSettings{}.gravity;
}

void Physics::set_gravity(const Vector3& gravity) {
    if (PhysicsSystem* s = PhysicsSystem::Active())
        s->set_gravity(gravity);
}

PhysicsSettings Physics::settings() {
    PhysicsSystem* s = PhysicsSystem::Active();
    return s ? s->settings() : PhysicsSettings{};
}

void Physics::set_settings(const PhysicsSettings& settings) {
    if (PhysicsSystem* s = PhysicsSystem::Active())
        s->set_settings(settings);
}

int Physics::defaultSolverIterations() {
    return settings().solverIterations;
}

// Changes one field in a copy of the whole struct, so the other settings are written back with
// their current values.
void Physics::set_defaultSolverIterations(int iterations) {
    PhysicsSettings s = settings();
    s.solverIterations = iterations;
    set_settings(s);
}

float Physics::bounceThreshold() {
    return settings().bounceThreshold;
}

void Physics::set_bounceThreshold(float threshold) {
    PhysicsSettings s = settings();
    s.bounceThreshold = threshold;
    set_settings(s);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float max_distance,
                      uint32_t layer_mask, bool query_triggers) {
    // Without a system the && stops at the null test: the result is false and `hit` stays as the
    // caller passed it.
    PhysicsSystem* s = PhysicsSystem::Active();
    return s && s->Raycast(origin, direction, hit, max_distance, layer_mask, query_triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float max_distance, uint32_t layer_mask,
                      bool query_triggers) {
    return Raycast(ray.origin, ray.direction, hit, max_distance, layer_mask, query_triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float max_distance, uint32_t layer_mask, bool query_triggers) {
    PhysicsSystem* s = PhysicsSystem::Active();
    return s ? s->RaycastAll(origin, direction, max_distance, layer_mask, query_triggers)
             : std::vector<RaycastHit>{};
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, uint32_t layer_mask,
                                              bool query_triggers) {
    PhysicsSystem* s = PhysicsSystem::Active();
    return s ? s->OverlapSphere(center, radius, layer_mask, query_triggers) : std::vector<Collider*>{};
}

void Physics::IgnoreLayerCollision(int layer_a, int layer_b, bool ignore) {
    if (PhysicsSystem* s = PhysicsSystem::Active())
        s->IgnoreLayerCollision(layer_a, layer_b, ignore);
}

// Without a system no pair reads as ignored, which is also the answer PhysicsSystem gives for a
// layer out of range.
bool Physics::GetIgnoreLayerCollision(int layer_a, int layer_b) {
    PhysicsSystem* s = PhysicsSystem::Active();
    return s && s->GetIgnoreLayerCollision(layer_a, layer_b);
}

}  // namespace engine
