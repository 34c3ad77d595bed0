/*
 * Ties a collider to the physics world for as long as it is enabled: OnEnable stores the system
 * and id in m_link, the setters report changes through that link, and OnDisable unregisters and
 * clears it.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletWorld.h"

namespace engine {

void Collider::set_isTrigger(bool trigger) {
    if (m_is_trigger == trigger)
        return;
    m_is_trigger = trigger;
    NotifyShapeChanged();
}

void Collider::set_sharedMaterial(std::shared_ptr<PhysicMaterial> material) {
    if (m_material == material)
        return;
    m_material = std::move(material);
    // While unregistered, the new material is only stored.
    if (m_link.registered())
        m_link.system->world().ColliderMaterialChanged(m_link.id);
}

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

void Collider::OnEnable() {
    if (PhysicsSystem* system = PhysicsSystem::Active()) {
        m_link.system = system;
        m_link.id = system->world().RegisterCollider(this);
    }
}

void Collider::OnDisable() {
    // Goes through the stored system, since the id was issued by that system's world.
    if (m_link.registered())
        m_link.system->world().UnregisterCollider(m_link.id);
    m_link.clear();
}

void Collider::NotifyShapeChanged() {
    if (m_link.registered())
        m_link.system->world().ColliderShapeChanged(m_link.id);
}

}  // namespace engine
