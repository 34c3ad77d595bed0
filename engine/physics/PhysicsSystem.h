#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class BulletWorld;
class Collider;

/// The physics world of one engine. Each fixed step it brings the world up to date with the scene
/// (new, removed and changed colliders and bodies, teleports, layer changes), steps the simulation
/// by the fixed delta, writes the bodies' poses back to their transforms and then delivers the
/// trigger and collision callbacks found by comparing this step's touching pairs with the last.
/// Changes that callbacks request (spawns, destroys, enables, layer changes) reach the simulation
/// before the next step.
class PhysicsSystem final : public EngineSystem {
public:
    explicit PhysicsSystem(const PhysicsSettings& settings = {});
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    /// The physics system of the current engine, or null.
    static PhysicsSystem* Active();

    void FixedStep(float fixed_delta) override;

    const PhysicsSettings& settings() const;
    void set_settings(const PhysicsSettings& settings);
    Vector3 gravity() const;
    void set_gravity(const Vector3& gravity);

    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float max_distance,
                 uint32_t layer_mask, bool query_triggers);
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float max_distance,
                                       uint32_t layer_mask, bool query_triggers);
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, uint32_t layer_mask,
                                         bool query_triggers);

    void IgnoreLayerCollision(int layer_a, int layer_b, bool ignore);
    bool GetIgnoreLayerCollision(int layer_a, int layer_b) const;
    /// Bit i of the result: `layer` collides with layer i.
    uint32_t GetLayerCollisionMask(int layer) const;

    /// Number of bodies in the simulation that are awake (diagnostics and benchmarks).
    int ActiveBodyCount() const;
    /// Number of contact manifolds in the simulation: one per pair of colliders that touch or nearly
    /// touch; pairs apart hold none (diagnostics and benchmarks).
    int ContactManifoldCount() const;

    /// The collision shape `collider` uses, as an identity: colliders of equal geometry share one
    /// (null while the collider is not in the simulation; diagnostics and tests).
    const void* ShapeIdentity(const Collider& collider);

    BulletWorld& world() { return *m_world; }

private:
    std::unique_ptr<BulletWorld> m_world;
};

}  // namespace engine
