// The delivery of trigger and collision callbacks after a step: each message goes only to the
// components whose class overrides its hook, in creation order, on the objects that listen.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/BulletWorld.h"

namespace engine {

using bullet::FromBt;

namespace {

/// The objects that hear about a collider's contacts: its own and, for a child of a compound body,
/// the body's. Returns how many of `out` it set.
int ReceiverObjects(const ColliderRecord& record, GameObject* (&out)[2]) {
    out[0] = record.collider->gameObject();
    out[1] = nullptr;
    if (record.body && record.body->rigidbody && record.body->rigidbody->gameObject() != out[0]) {
        out[1] = record.body->rigidbody->gameObject();
        return 2;
    }
    return 1;
}

bool AnyListens(GameObject* const (&objects)[2], int count, unsigned hook) {
    for (int i = 0; i < count; ++i)
        if (objects[i] && (objects[i]->physics_hooks() & hook))
            return true;
    return false;
}

/// Calls `call` on each live component of `object` whose class overrides `hook`, in creation order,
/// while the object stays active. The handles are taken into `listeners` before any call, so a
/// component added by a callback hears from the next message on. Like the original engine, disabled
/// components receive physics messages too.
template <class Call>
void SendTo(const Handle<GameObject>& object, unsigned hook, std::vector<Handle<Component>>& listeners,
            Call call) {
    GameObject* g = object.get();
    if (!g || !(g->physics_hooks() & hook))
        return;
    listeners.clear();
    for (const auto& c : g->components())
        if (c && c.get() != g->transform() && (c->physics_hooks() & hook))
            listeners.emplace_back(c.get());
    for (const Handle<Component>& handle : listeners) {
        if (!object || !g->activeInHierarchy())
            return;
        Component* c = handle.get();
        if (c && !c->IsDestroyPending())
            call(c);
    }
}

}  // namespace

ColliderRecord* BulletWorld::LiveCollider(uint32_t id) const {
    auto it = m_colliders.find(id);
    return it == m_colliders.end() || !it->second->collider ? nullptr : it->second.get();
}

void BulletWorld::DispatchCallbacks() {
    if (m_trigger_changes.empty() && m_collision_changes.empty())
        return;
    // A callback that steps the world again delivers that step's callbacks with scratch of its own.
    std::unique_ptr<DispatchScratch> nested;
    if (m_dispatch_depth > 0)
        nested = std::make_unique<DispatchScratch>();
    DispatchScratch& scratch = nested ? *nested : m_dispatch_scratch;
    scratch.triggers.assign(m_trigger_changes.begin(), m_trigger_changes.end());
    scratch.collisions.assign(m_collision_changes.begin(), m_collision_changes.end());

    ++m_dispatch_depth;
    for (const PairChange& change : scratch.triggers)
        DeliverTrigger(change, scratch);
    for (const PairChange& change : scratch.collisions)
        DeliverCollision(change, scratch);
    --m_dispatch_depth;
}

void BulletWorld::DeliverTrigger(const PairChange& change, DispatchScratch& scratch) {
    const unsigned hook = change.enter ? Component::kTriggerEnterHook : Component::kTriggerExitHook;
    for (int side = 0; side < 2; ++side) {
        ColliderRecord* self = LiveCollider(side == 0 ? change.a : change.b);
        ColliderRecord* other = LiveCollider(side == 0 ? change.b : change.a);
        if (!self || !other)
            return;
        GameObject* objects[2];
        const int count = ReceiverObjects(*self, objects);
        if (!AnyListens(objects, count, hook))
            continue;
        // Handles before any call: a callback may destroy the other receiver outright.
        const Handle<GameObject> receivers[2] = {objects[0], objects[1]};
        for (int i = 0; i < count; ++i) {
            // Taken per receiver: a collider disabled by the first receiver's callbacks reads null here.
            Handle<Collider> other_handle(other->collider);
            SendTo(receivers[i], hook, scratch.listeners, [&](Component* c) {
                if (Collider* o = other_handle.get())
                    change.enter ? c->OnTriggerEnter(o) : c->OnTriggerExit(o);
            });
        }
    }
}

void BulletWorld::DeliverCollision(const PairChange& change, DispatchScratch& scratch) {
    const unsigned hook = change.enter ? Component::kCollisionEnterHook : Component::kCollisionExitHook;
    for (int side = 0; side < 2; ++side) {
        ColliderRecord* self = LiveCollider(side == 0 ? change.a : change.b);
        ColliderRecord* other = LiveCollider(side == 0 ? change.b : change.a);
        if (!self || !other)
            return;
        GameObject* objects[2];
        const int count = ReceiverObjects(*self, objects);
        if (!AnyListens(objects, count, hook))
            continue;
        Collision& collision = scratch.collision;
        DescribeCollision(change, *self, *other, collision);
        Handle<Collider> other_handle(other->collider);
        const Handle<GameObject> receivers[2] = {objects[0], objects[1]};
        for (int i = 0; i < count; ++i) {
            SendTo(receivers[i], hook, scratch.listeners, [&](Component* c) {
                if (other_handle)
                    change.enter ? c->OnCollisionEnter(collision) : c->OnCollisionExit(collision);
            });
        }
    }
}

void BulletWorld::DescribeCollision(const PairChange& change, const ColliderRecord& self,
                                    const ColliderRecord& other, Collision& collision) const {
    collision.collider = other.collider;
    collision.rigidbody = other.body ? other.body->rigidbody : nullptr;
    collision.gameObject = other.collider->gameObject();
    collision.transform =
        collision.rigidbody ? collision.rigidbody->transform() : other.collider->transform();
    collision.relativeVelocity = Vector3::zero();
    collision.contacts.clear();
    if (!change.enter || change.manifold < 0 || change.manifold >= m_dispatcher->getNumManifolds())
        return;
    const btPersistentManifold* manifold = m_dispatcher->getManifoldByIndexInternal(change.manifold);
    auto velocity_of = [](const ColliderRecord& r) {
        return r.body ? FromBt(r.body->velocity_before_step) : Vector3::zero();
    };
    collision.relativeVelocity = velocity_of(other) - velocity_of(self);
    for (int j = 0; j < manifold->getNumContacts(); ++j) {
        const btManifoldPoint& p = manifold->getContactPoint(j);
        const ColliderRecord* r0 = ColliderAt(manifold->getBody0(), p.m_index0);
        const ColliderRecord* r1 = ColliderAt(manifold->getBody1(), p.m_index1);
        const bool self_is_0 = r0 == &self && r1 == &other;
        if (!self_is_0 && !(r1 == &self && r0 == &other))
            continue;
        ContactPoint contact;
        contact.point = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
        contact.normal = FromBt(self_is_0 ? p.m_normalWorldOnB : -p.m_normalWorldOnB);
        contact.thisCollider = self.collider;
        contact.otherCollider = other.collider;
        contact.separation = p.getDistance();
        collision.contacts.push_back(contact);
    }
}

}  // namespace engine
