#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// Position, rotation and scale of a GameObject relative to its parent, with world-space views.
/// Euler angles are degrees in Z, X, Y order and read back in [0, 360).
class Transform final : public Component {
    DECLARE_COMPONENT(Transform)

public:
    Transform() = default;
    Transform(const Transform& other);

    // Local pose.
    const Vector3& localPosition() const { return m_local_position; }
    void set_localPosition(const Vector3& p);
    const Quaternion& localRotation() const { return m_local_rotation; }
    void set_localRotation(const Quaternion& q);
    const Vector3& localScale() const { return m_local_scale; }
    void set_localScale(const Vector3& s);
    Vector3 localEulerAngles() const { return m_local_rotation.eulerAngles(); }
    void set_localEulerAngles(const Vector3& e) { set_localRotation(Quaternion::Euler(e)); }

    // World pose.
    Vector3 position() const;
    void set_position(const Vector3& p);
    Quaternion rotation() const;
    void set_rotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void set_eulerAngles(const Vector3& e) { set_rotation(Quaternion::Euler(e)); }
    /// World scale as the product of local scales (ignores skew).
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    const Matrix4x4& localToWorldMatrix() const;
    const Matrix4x4& worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(const Vector3& p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }
    Vector3 InverseTransformVector(const Vector3& v) const { return worldToLocalMatrix().MultiplyVector(v); }

    void Translate(const Vector3& delta, bool world_space = false);
    void Rotate(const Vector3& euler_degrees, bool world_space = false);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& target, const Vector3& up = Vector3::up());

    // Hierarchy.
    Transform* parent() const;
    /// Moves this object under `parent` (null: to the scene root), keeping its world pose when asked.
    void SetParent(Transform* parent, bool world_position_stays = true);
    void set_parent(Transform* parent) { SetParent(parent, true); }
    int childCount() const;
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* root() const;
    bool IsChildOf(const Transform* other) const;
    void DetachChildren();

    /// Set by every pose change of this transform or an ancestor; cleared by whoever consumes it.
    bool hasChanged() const { return m_has_changed; }
    void set_hasChanged(bool v) { m_has_changed = v; }

private:
    friend class Scene;
    friend class GameObject;
    void MarkChanged();
    /// Forgets the world views kept below (for a new local pose or a new parent).
    void InvalidateWorld() { m_world_dirty = m_inverse_dirty = m_rotation_dirty = true; }

    Vector3 m_local_position;
    Quaternion m_local_rotation;
    Vector3 m_local_scale{1, 1, 1};
    // The world views, each computed when first asked after a change of this transform or an
    // ancestor (every change marks the whole subtree).
    mutable Matrix4x4 m_world;
    mutable Matrix4x4 m_inverse_world;
    mutable Quaternion m_world_rotation;
    mutable bool m_world_dirty = true;
    mutable bool m_inverse_dirty = true;
    mutable bool m_rotation_dirty = true;
    bool m_has_changed = true;
};

}  // namespace engine
