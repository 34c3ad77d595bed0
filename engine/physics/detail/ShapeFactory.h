#pragma once
// Private to engine/physics: builds Bullet shapes from collider descriptions.
#include <memory>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"

class btCollisionShape;
class btTriangleMesh;

namespace engine::bullet {

/// A Bullet shape for one collider, with the data it references.
struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> mesh;  // triangle meshes only
    Vector3 center;                        // shape centre in the object's frame, scale applied
    float volume = 0.0f;                   // weight for the automatic centre of mass
    BuiltShape();
    BuiltShape(BuiltShape&&) noexcept;
    BuiltShape& operator=(BuiltShape&&) noexcept;
    ~BuiltShape();
};

/// Builds the shape for `description` at world `scale`. `moving` asks for a shape a body can carry
/// (triangle meshes become their convex hull). Answers no shape (and logs) for unusable geometry.
BuiltShape BuildShape(const ColliderShape& description, const Vector3& scale, float margin, bool moving,
                      const std::string& owner_name);

}  // namespace engine::bullet
