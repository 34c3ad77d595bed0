#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A capsule along one local axis: radius, and height measured over both caps.
class CapsuleCollider final : public Collider {
    DECLARE_COMPONENT(CapsuleCollider)

public:
    const Vector3& center() const { return m_center; }
    void set_center(const Vector3& center);
    float radius() const { return m_radius; }
    void set_radius(float radius);
    /// Full length including the caps; never less than twice the radius.
    float height() const { return m_height; }
    void set_height(float height);
    /// Axis of the capsule: 0 = x, 1 = y, 2 = z.
    int direction() const { return m_direction; }
    void set_direction(int direction);

    ColliderShape shape() const override;

private:
    Vector3 m_center;
    float m_radius = 0.5f;
    float m_height = 2.0f;
    int m_direction = 1;
};

}  // namespace engine
