#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// An oriented box: centre and full size in the object's local space.
class BoxCollider final : public Collider {
    DECLARE_COMPONENT(BoxCollider)

public:
    const Vector3& center() const { return m_center; }
    void set_center(const Vector3& center);
    const Vector3& size() const { return m_size; }
    void set_size(const Vector3& size);

    ColliderShape shape() const override;

private:
    Vector3 m_center;
    Vector3 m_size{1, 1, 1};
};

}  // namespace engine
