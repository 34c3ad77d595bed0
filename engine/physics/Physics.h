#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

/// Static facade over the current engine's PhysicsSystem. Without one, queries find nothing and
/// settings read as defaults.
class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr uint32_t AllLayers = 0xFFFFFFFFu;
    /// Every layer but "Ignore Raycast".
    static constexpr uint32_t DefaultRaycastLayers = ~(1u << IgnoreRaycastLayer);
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static Vector3 gravity();
    static void set_gravity(const Vector3& gravity);
    static PhysicsSettings settings();
    static void set_settings(const PhysicsSettings& settings);
    static int defaultSolverIterations();
    static void set_defaultSolverIterations(int iterations);
    static float bounceThreshold();
    static void set_bounceThreshold(float threshold);

    /// Closest hit along the ray within `max_distance`; triggers count when `query_triggers`.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float max_distance = Infinity, uint32_t layer_mask = DefaultRaycastLayers,
                        bool query_triggers = true);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float max_distance = Infinity,
                        uint32_t layer_mask = DefaultRaycastLayers, bool query_triggers = true);
    /// Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float max_distance = Infinity,
                                              uint32_t layer_mask = DefaultRaycastLayers,
                                              bool query_triggers = true);
    /// Colliders touching or inside the sphere.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                                uint32_t layer_mask = AllLayers, bool query_triggers = true);

    static void IgnoreLayerCollision(int layer_a, int layer_b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer_a, int layer_b);
};

}  // namespace engine
