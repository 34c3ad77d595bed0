#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// One point where two colliders touch, seen from the receiver of the callback.
struct ContactPoint {
    Vector3 point;
    /// Points from the other collider towards this one.
    Vector3 normal;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    /// Negative while the shapes overlap.
    float separation = 0.0f;
};

/// What OnCollisionEnter/OnCollisionExit receive: the other side of the pair and how they touch.
/// Pointers are valid during the callback only.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, null when it is static
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    /// Velocity of the other side relative to the receiver (zero on exit).
    Vector3 relativeVelocity;
    /// Contact points of the pair at the step that reported it (empty on exit).
    std::vector<ContactPoint> contacts;
};

}  // namespace engine
