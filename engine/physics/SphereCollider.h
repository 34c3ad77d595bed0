#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A sphere: centre and radius in the object's local space (scaled by the largest axis scale).
class SphereCollider final : public Collider {
    DECLARE_COMPONENT(SphereCollider)

public:
    const Vector3& center() const { return m_center; }
    void set_center(const Vector3& center);
    float radius() const { return m_radius; }
    void set_radius(float radius);

    ColliderShape shape() const override;

private:
    Vector3 m_center;
    float m_radius = 0.5f;
};

}  // namespace engine
