#pragma once
#include "machine/friction/Friction.h"

namespace engine {
class BoxCollider;
}

/// Friction of the board floor: gives each level's material to the box collider on its own object.
class FloorFriction final : public Friction {
    DECLARE_COMPONENT(FloorFriction)
public:
    void Awake() override;

protected:
    void set_physic_material(const std::shared_ptr<engine::PhysicMaterial>& material) override;

private:
    engine::Handle<engine::BoxCollider> m_cached_collider;
};
