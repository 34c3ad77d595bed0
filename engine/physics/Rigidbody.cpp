/*
 * Stores a body's settings in the component and passes changes and motion requests on to the
 * Bullet body kept by the physics world. OnEnable registers the component and OnDisable removes
 * it; in between, m_link leads to the world's record and body. While there is no body, velocities,
 * forces and sleep requests gather in m_pending, and the getters answer from there or from the
 * transform. Setters that affect the world store their value first and then call Notify().
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/BulletWorld.h"

namespace engine {
namespace {

using bullet::FromBt;
using bullet::ToBt;

// Looks the body up without waking it, so that getters leave a sleeping body asleep. Callers treat
// null as not yet in the world.
btRigidBody* BodyOf(const Rigidbody& rb) {
    const PhysicsLink& link = rb.link();
    return link.registered() ? link.system->world().BodyOf(link.id) : nullptr;
}

// A record may have no body, so callers test both.
BodyRecord* RecordOf(const Rigidbody& rb) {
    const PhysicsLink& link = rb.link();
    return link.registered() ? link.system->world().BodyRecordOf(link.id) : nullptr;
}

/// The body, woken first: forces and velocities only reach a body that is not frozen asleep.
btRigidBody* AwakeBodyOf(const Rigidbody& rb) {
    BodyRecord* record = RecordOf(rb);
    if (!record || !record->body)
        return nullptr;
    rb.link().system->world().Thaw(*record);
    return record->body.get();
}

/// World inertia times `v`: I = R diag(local) R^T.
btVector3 WorldInertiaTimes(const btRigidBody& body, const btVector3& v) {
    // The transpose takes `v` into the body's frame, where the inertia is diagonal and multiplies
    // component by component; `r` turns the result back. Unrotated, with local inertia (1, 2, 3),
    // v = (1, 1, 1) gives (1, 2, 3).
    const btMatrix3x3& r = body.getWorldTransform().getBasis();
    const btVector3 local = r.transpose() * v;
    return r * (local * body.getLocalInertia());
}

}  // namespace

void Rigidbody::Notify(Change change) {
    // Nothing is lost by returning here, since the setters have already stored the new value in
    // the component.
    if (!m_link.registered())
        return;
    const BodyChange what = change == Change::Flags        ? BodyChange::Flags
                            : change == Change::MassOrKind ? BodyChange::MassOrKind
                                                           : BodyChange::Shape;
    m_link.system->world().BodySettingsChanged(m_link.id, what);
}

void Rigidbody::set_mass(float mass) {
    // Written as a negated test so that NaN is caught too; `mass <= 0` would let it through.
    // AddForce divides by m_mass, so it must stay above zero.
    if (!(mass > 0.0f)) {
        Log::Warning("Rigidbody::set_mass: mass must be positive; using a tiny mass instead");
        mass = 1e-7f;
    }
    m_mass = mass;
    Notify(Change::MassOrKind);
}

void Rigidbody::set_drag(float drag) {
    // The order of the arguments matters: std::max returns the first when the comparison fails, so
    // NaN becomes 0 just as negative drag does.
    m_drag = std::max(0.0f, drag);
}

void Rigidbody::set_angularDrag(float drag) {
    m_angular_drag = std::max(0.0f, drag);
}

void Rigidbody::set_useGravity(bool use) {
    m_use_gravity = use;
    Notify(Change::Flags);
    // A sleeping body is not integrated, so without this it would not react to the new gravity
    // setting until something else woke it.
    WakeUp();
}

void Rigidbody::set_isKinematic(bool kinematic) {
    if (m_is_kinematic == kinematic)
        return;
    m_is_kinematic = kinematic;
    Notify(Change::MassOrKind);
}

void Rigidbody::set_constraints(int constraints) {
    // Drops bits outside FreezeAll (126, bits 1 to 6): 131 becomes 2.
    m_constraints = constraints & RigidbodyConstraints::FreezeAll;
    Notify(Change::Flags);
}

Vector3 Rigidbody::centerOfMass() const {
    if (m_center_of_mass_set)
        return m_center_of_mass;
    // With no explicit centre, the body's own is taken back from world to local space; before
    // there is a body the answer is zero.
    if (BodyOf(*this) && transform())
        return transform()->InverseTransformPoint(worldCenterOfMass());
    return Vector3::zero();
}

void Rigidbody::set_centerOfMass(const Vector3& local_center) {
    m_center_of_mass = local_center;
    m_center_of_mass_set = true;
    Notify(Change::Shape);
}

void Rigidbody::ResetCenterOfMass() {
    // The zero matters as well as the flag: worldCenterOfMass() reads this vector without testing
    // the flag when there is no body.
    m_center_of_mass = Vector3::zero();
    m_center_of_mass_set = false;
    Notify(Change::Shape);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    // Bullet keeps a rigid body's origin at its centre of mass.
    if (btRigidBody* body = BodyOf(*this))
        return FromBt(body->getWorldTransform().getOrigin());
    return transform() ? transform()->TransformPoint(m_center_of_mass) : Vector3::zero();
}

void Rigidbody::set_sleepThreshold(float threshold) {
    m_sleep_threshold = std::max(0.0f, threshold);
    Notify(Change::Flags);
}

Vector3 Rigidbody::velocity() const {
    if (btRigidBody* body = BodyOf(*this))
        return FromBt(body->getLinearVelocity());
    return m_pending.velocity;
}

void Rigidbody::set_velocity(const Vector3& velocity) {
    btRigidBody* body = AwakeBodyOf(*this);
    if (!body) {
        m_pending.velocity = velocity;
        return;
    }
    if (m_is_kinematic)
        return;
    // Bullet's setter does not apply the linear factor, so it is multiplied in here: factor (1, 0,
    // 1) turns (3, 4, 5) into (3, 0, 5).
    body->setLinearVelocity(ToBt(velocity) * body->getLinearFactor());
    // activate() restarts the sleep timer, which a velocity of zero has no need for.
    if (velocity != Vector3::zero())
        body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    if (btRigidBody* body = BodyOf(*this))
        return FromBt(body->getAngularVelocity());
    return m_pending.angular_velocity;
}

void Rigidbody::set_angularVelocity(const Vector3& velocity) {
    btRigidBody* body = AwakeBodyOf(*this);
    if (!body) {
        m_pending.angular_velocity = velocity;
        return;
    }
    if (m_is_kinematic)
        return;
    body->setAngularVelocity(ToBt(velocity) * body->getAngularFactor());
    if (velocity != Vector3::zero())
        body->activate(true);
}

Vector3 Rigidbody::position() const {
    if (BodyRecord* record = RecordOf(*this); record && record->body) {
        // The body's origin is its centre of mass, so the rotated offset is subtracted to get the
        // object's position. Unrotated, an origin of (0, 5, 0) with an offset of (0, 1, 0) gives
        // (0, 4, 0).
        const btTransform& pose = record->body->getWorldTransform();
        return FromBt(pose.getOrigin()) - FromBt(pose.getRotation()) * record->com_in_frame;
    }
    return transform() ? transform()->position() : Vector3::zero();
}

Quaternion Rigidbody::rotation() const {
    if (btRigidBody* body = BodyOf(*this))
        return FromBt(body->getWorldTransform().getRotation());
    return transform() ? transform()->rotation() : Quaternion::identity();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    btRigidBody* body = AwakeBodyOf(*this);
    if (!body) {
        // Forces add up as forces, while impulses become velocity at once, using the mass at the
        // time of the call. With mass 2, an impulse of 6 adds 3 to the velocity and an
        // acceleration of 6 adds 12 to the force.
        switch (mode) {
            case ForceMode::Force:
                m_pending.force += force;
                break;
            case ForceMode::Acceleration:
                m_pending.force += force * m_mass;
                break;
            case ForceMode::Impulse:
                m_pending.velocity += force / m_mass;
                break;
            case ForceMode::VelocityChange:
                m_pending.velocity += force;
                break;
        }
        return;
    }
    if (m_is_kinematic)
        return;
    switch (mode) {
        case ForceMode::Force:
            body->applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            body->applyCentralForce(ToBt(force * m_mass));
            break;
        case ForceMode::Impulse:
            body->applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            // Bullet divides an impulse by the mass, so multiplying first leaves the plain
            // velocity change, with the linear factor still applied.
            body->applyCentralImpulse(ToBt(force * m_mass));
            break;
    }
    body->activate(true);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    AddForce(rotation() * force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    btRigidBody* body = AwakeBodyOf(*this);
    if (!body) {
        // Impulse and Acceleration depend on the inertia, which is read from the Bullet body, so
        // without one they cannot be converted and are dropped.
        if (mode == ForceMode::Force)
            m_pending.torque += torque;
        else if (mode == ForceMode::VelocityChange)
            m_pending.angular_velocity += torque;
        else
            Log::Debug("Rigidbody::AddTorque: body not in the world yet; torque dropped");
        return;
    }
    if (m_is_kinematic)
        return;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            body->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            // Bullet multiplies torque by the inverse inertia, so scaling by the inertia first
            // yields the requested angular acceleration.
            body->applyTorque(WorldInertiaTimes(*body, t));
            break;
        case ForceMode::Impulse:
            body->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            // Writes the velocity directly, so the angular factor has to be applied by hand.
            body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor());
            break;
    }
    body->activate(true);
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    AddTorque(rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& world_position, ForceMode mode) {
    btRigidBody* body = AwakeBodyOf(*this);
    if (!body) {
        // Without a body the position is ignored: the force acts through the centre and adds no
        // spin.
        AddForce(force, mode);
        return;
    }
    if (m_is_kinematic)
        return;
    // Bullet expects the point of application relative to the centre of mass, in world axes.
    const btVector3 arm = ToBt(world_position) - body->getWorldTransform().getOrigin();
    switch (mode) {
        case ForceMode::Force:
            body->applyForce(ToBt(force), arm);
            break;
        case ForceMode::Acceleration:
            body->applyForce(ToBt(force * m_mass), arm);
            break;
        case ForceMode::Impulse:
            body->applyImpulse(ToBt(force), arm);
            break;
        case ForceMode::VelocityChange:
            body->applyImpulse(ToBt(force * m_mass), arm);
            break;
    }
    body->activate(true);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwards_modifier,
                                  ForceMode mode) {
    const Vector3 origin = position - Vector3{0.0f, upwards_modifier, 0.0f};
    const Vector3 delta = worldCenterOfMass() - origin;
    const float distance = delta.magnitude();
    // Distance is measured from the lowered origin, so the modifier can take a body out of range:
    // 4 above `position` with modifier 2 is 6 away, beyond a radius of 5.
    if (radius > 0.0f && distance > radius)
        return;
    // With radius 10 and distance 2.5 the falloff is 0.75, so a force of 100 pushes with 75.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // At the centre itself there is no direction to normalise, so the push goes straight up
    // instead of dividing by almost zero.
    const Vector3 direction = distance > 1e-6f ? delta / distance : Vector3::up();
    AddForce(direction * (force * falloff), mode);
}

void Rigidbody::MovePosition(const Vector3& position) {
    // A registered body hands the move to the world, with null for the part not requested;
    // otherwise the transform changes at once.
    if (m_link.registered())
        m_link.system->world().RequestMove(m_link.id, &position, nullptr);
    else if (transform())
        transform()->set_position(position);
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (m_link.registered())
        m_link.system->world().RequestMove(m_link.id, nullptr, &rotation);
    else if (transform())
        transform()->set_rotation(rotation);
}

void Rigidbody::WakeUp() {
    if (btRigidBody* body = AwakeBodyOf(*this))
        body->activate(true);
    // Cancels a Sleep() requested while there was no body.
    m_pending.wants_sleep = false;
}

void Rigidbody::Sleep() {
    // Uses the lookup that does not thaw, since AwakeBodyOf() would wake the body about to be put
    // to sleep.
    btRigidBody* body = BodyOf(*this);
    if (!body) {
        m_pending.wants_sleep = true;
        return;
    }
    if (BodyRecord* record = RecordOf(*this))
        m_link.system->world().Freeze(*record);
    else
        body->forceActivationState(ISLAND_SLEEPING);
}

bool Rigidbody::IsSleeping() const {
    if (btRigidBody* body = BodyOf(*this))
        return body->getActivationState() == ISLAND_SLEEPING;
    return m_pending.wants_sleep;
}

void Rigidbody::OnEnable() {
    // With no active system the link stays empty, and motion calls go on collecting in m_pending.
    if (PhysicsSystem* system = PhysicsSystem::Active()) {
        m_link.system = system;
        m_link.id = system->world().RegisterBody(this);
    }
}

void Rigidbody::OnDisable() {
    if (m_link.registered())
        m_link.system->world().UnregisterBody(m_link.id);
    // Cleared only after unregistering, which needs the id. From here on, calls take the paths for
    // a body outside the world.
    m_link.clear();
    // A body that comes back starts from rest.
    m_pending = Pending{};
}

}  // namespace engine
