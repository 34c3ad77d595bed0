#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsLink.h"

namespace engine {

class Rigidbody;

/// Plain description of a collider's geometry in its object's local space (before scale).
struct ColliderShape {
    /// Disc: a thick disc (a coin), an exact cylinder with its own contact (see MeshCollider::SetDisc).
    enum class Kind { Box, Sphere, Capsule, ConvexMesh, TriangleMesh, Disc };
    Kind kind = Kind::Box;
    Vector3 center;
    Vector3 size{1, 1, 1};                           // box
    float radius = 0.5f;                             // sphere, capsule, disc
    float height = 2.0f;                             // capsule (caps included), disc (thickness)
    int direction = 1;                               // capsule and disc axis: 0 = x, 1 = y, 2 = z
    const std::vector<Vector3>* vertices = nullptr;  // meshes
    const std::vector<int>* triangles = nullptr;     // triangle mesh: three indices per triangle
};

/// Base of every collider. A collider belongs to the nearest Rigidbody in its object or its parents
/// (several colliders of one body form a compound shape, each keeping its own layer, material and
/// trigger flag); without one it is static. The collider's layer is its object's layer.
class Collider : public Component {
public:
    Collider() = default;

    bool isTrigger() const { return m_is_trigger; }
    void set_isTrigger(bool trigger);

    /// The material shared with other colliders (null: the default material).
    const std::shared_ptr<PhysicMaterial>& sharedMaterial() const { return m_material; }
    void set_sharedMaterial(std::shared_ptr<PhysicMaterial> material);
    const std::shared_ptr<PhysicMaterial>& material() const { return m_material; }
    void set_material(std::shared_ptr<PhysicMaterial> material) { set_sharedMaterial(std::move(material)); }

    /// The body this collider moves with, or null when it is static.
    Rigidbody* attachedRigidbody() const;

    /// Geometry of the collider for the physics world.
    virtual ColliderShape shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

    const PhysicsLink& link() const { return m_link; }
    PhysicsLink& link() { return m_link; }

protected:
    /// Tells the world that the geometry changed; it is rebuilt before the next step or query.
    void NotifyShapeChanged();

private:
    PhysicsLink m_link;
    std::shared_ptr<PhysicMaterial> m_material;
    bool m_is_trigger = false;
};

}  // namespace engine
