/*
 * Puts the material that the base class picks for a new level on the box collider found in Awake.
 */
#include "machine/friction/FloorFriction.h"

#include "engine/physics/BoxCollider.h"

void FloorFriction::Awake() {
    m_cached_collider = GetComponent<engine::BoxCollider>();
}

void FloorFriction::set_physic_material(const std::shared_ptr<engine::PhysicMaterial>& material) {
    engine::BoxCollider* collider = m_cached_collider.get();
    // Without a collider nothing happens.
    if (collider && collider->sharedMaterial() != material)
        collider->set_sharedMaterial(material);
}
