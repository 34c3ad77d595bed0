#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsLink.h"

namespace engine {

/// How AddForce/AddTorque interpret their vector (the original engine's values).
enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

/// Axes a body may not move along or turn about, as a bit set (the original engine's values).
struct RigidbodyConstraints {
    static constexpr int None = 0;
    static constexpr int FreezePositionX = 2;
    static constexpr int FreezePositionY = 4;
    static constexpr int FreezePositionZ = 8;
    static constexpr int FreezeRotationX = 16;
    static constexpr int FreezeRotationY = 32;
    static constexpr int FreezeRotationZ = 64;
    static constexpr int FreezePosition = 14;
    static constexpr int FreezeRotation = 112;
    static constexpr int FreezeAll = 126;
};

/// A simulated body. Its colliders are the colliders on its object and on child objects without a
/// Rigidbody of their own. Writing the transform teleports the body (velocity kept); kinematic bodies
/// follow MovePosition/MoveRotation with a velocity so that they push what they meet. A body whose
/// object is deactivated leaves the world and starts from rest when it comes back.
class Rigidbody final : public Component {
    DECLARE_COMPONENT(Rigidbody)

public:
    float mass() const { return m_mass; }
    void set_mass(float mass);
    /// Linear drag: each step the velocity is scaled by 1 / (1 + drag * dt).
    float drag() const { return m_drag; }
    void set_drag(float drag);
    /// Angular drag, applied like `drag` to the angular velocity.
    float angularDrag() const { return m_angular_drag; }
    void set_angularDrag(float drag);
    bool useGravity() const { return m_use_gravity; }
    void set_useGravity(bool use);
    bool isKinematic() const { return m_is_kinematic; }
    void set_isKinematic(bool kinematic);
    /// RigidbodyConstraints bits.
    int constraints() const { return m_constraints; }
    void set_constraints(int constraints);
    /// Centre of mass in the object's local space: set explicitly, or computed from the colliders.
    Vector3 centerOfMass() const;
    void set_centerOfMass(const Vector3& local_center);
    void ResetCenterOfMass();
    bool centerOfMassOverridden() const { return m_center_of_mass_set; }
    Vector3 worldCenterOfMass() const;
    /// Mass-normalised kinetic energy below which the body may fall asleep.
    float sleepThreshold() const { return m_sleep_threshold; }
    void set_sleepThreshold(float threshold);

    Vector3 velocity() const;
    void set_velocity(const Vector3& velocity);
    Vector3 angularVelocity() const;
    void set_angularVelocity(const Vector3& velocity);
    Vector3 position() const;
    Quaternion rotation() const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& world_position,
                            ForceMode mode = ForceMode::Force);
    /// Pushes the body away from `position`, fading linearly to nothing at `radius` (0: no fade).
    /// `upwards_modifier` lowers the apparent centre of the explosion to lift the body.
    void AddExplosionForce(float force, const Vector3& position, float radius, float upwards_modifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    /// Moves a kinematic body to the pose during the next step, pushing with the implied velocity.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void WakeUp();
    void Sleep();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

    const PhysicsLink& link() const { return m_link; }

    /// Velocity and forces kept while the body is not yet in the world.
    struct Pending {
        Vector3 velocity;
        Vector3 angular_velocity;
        Vector3 force;
        Vector3 torque;
        bool wants_sleep = false;
    };
    Pending& pending() { return m_pending; }

private:
    enum class Change { Flags, MassOrKind, Shape };
    void Notify(Change change);

    PhysicsLink m_link;
    Pending m_pending;
    Vector3 m_center_of_mass;
    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angular_drag = 0.05f;
    float m_sleep_threshold = 0.005f;
    int m_constraints = RigidbodyConstraints::None;
    bool m_use_gravity = true;
    bool m_is_kinematic = false;
    bool m_center_of_mass_set = false;
};

}  // namespace engine
