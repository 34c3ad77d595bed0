/*
 * Keeps a local pose per object and derives the world pose from it on demand by walking up the
 * parents. Setters write the local values and then call MarkChanged, which invalidates the cached
 * world data of the whole subtree; the next read rebuilds it. World-space setters first convert
 * their input into the parent's space and then go through the local ones. The hierarchy itself
 * belongs to GameObject and Scene, so reparenting and reordering move an owning pointer between
 * them.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

// Copies the local pose but not the cached world data, which depends on the parent the copy ends
// up under.
Transform::Transform(const Transform& other)
    : Component(other),
      m_local_position(other.m_local_position),
      m_local_rotation(other.m_local_rotation),
      m_local_scale(other.m_local_scale) {}

void Transform::MarkChanged() {
    InvalidateWorld();
    m_has_changed = true;
    if (!gameObject())
        return;
    // Every descendant's world pose depends on this one, so the walk covers the full subtree, and
    // the cost of a move grows with its size.
    for (const auto& child : gameObject()->children())
        child->transform()->MarkChanged();
}

void Transform::set_localPosition(const Vector3& p) {
    m_local_position = p;
    MarkChanged();
}

void Transform::set_localRotation(const Quaternion& q) {
    // Products of quaternions drift from unit length; set_rotation and Rotate also end here, so
    // their results are normalized too.
    m_local_rotation = q.normalized();
    MarkChanged();
}

void Transform::set_localScale(const Vector3& s) {
    m_local_scale = s;
    MarkChanged();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (m_world_dirty) {
        Matrix4x4 local = Matrix4x4::TRS(m_local_position, m_local_rotation, m_local_scale);
        Transform* p = parent();
        // The recursion refreshes stale ancestors first, and stops at the first one whose cache is
        // still valid. Parent times local applies the local pose first.
        m_world = p ? p->localToWorldMatrix() * local : local;
        m_world_dirty = false;
    }
    return m_world;
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
    // The inverse has its own flag, so it is computed only when asked for, not each time the world
    // matrix is rebuilt.
    if (m_inverse_dirty) {
        m_inverse_world = localToWorldMatrix().inverse();
        m_inverse_dirty = false;
    }
    return m_inverse_world;
}

Vector3 Transform::position() const {
    const Matrix4x4& m = localToWorldMatrix();
    return {m.at(0, 3), m.at(1, 3), m.at(2, 3)};
}

void Transform::set_position(const Vector3& p) {
    Transform* par = parent();
    set_localPosition(par ? par->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    if (m_rotation_dirty) {
        Transform* p = parent();
        // Built from rotations alone rather than taken from the world matrix, so scale never
        // enters the result.
        m_world_rotation = p ? p->rotation() * m_local_rotation : m_local_rotation;
        m_rotation_dirty = false;
    }
    return m_world_rotation;
}

void Transform::set_rotation(const Quaternion& q) {
    Transform* p = parent();
    set_localRotation(p ? Quaternion::Inverse(p->rotation()) * q : q);
}

Vector3 Transform::lossyScale() const {
    Transform* p = parent();
    // Multiplies axis by axis and ignores rotation, so under a rotated parent with uneven scale it
    // is only an approximation. Nothing is cached: each call walks to the root.
    return p ? Vector3::Scale(p->lossyScale(), m_local_scale) : m_local_scale;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    set_rotation(q);
    set_position(p);
}

void Transform::Translate(const Vector3& delta, bool world_space) {
    set_position(position() + (world_space ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& euler, bool world_space) {
    Quaternion q = Quaternion::Euler(euler);
    if (world_space) {
        // Multiplying on the left turns about the world axes; on the right, as below, about the
        // object's own axes.
        set_rotation(q * rotation());
    } else {
        set_localRotation(m_local_rotation * q);
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    // Swings the offset from the pivot, then turns the object by the same amount. With the pivot
    // at (1,0,0), a position of (3,0,0) and 180 degrees about y, the offset (2,0,0) becomes
    // (-2,0,0) and the object lands at (-1,0,0).
    set_position(point + q * (position() - point));
    set_rotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& up_dir) {
    Vector3 dir = target - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation is left as it
    // is.
    if (dir.sqrMagnitude() < 1e-12f)
        return;
    set_rotation(Quaternion::LookRotation(dir, up_dir));
}

Transform* Transform::parent() const {
    GameObject* go = gameObject();
    return go && go->parent() ? go->parent()->transform() : nullptr;
}

void Transform::SetParent(Transform* new_parent, bool world_position_stays) {
    GameObject* self = gameObject();
    if (!self)
        return;
    GameObject* target = new_parent ? new_parent->gameObject() : nullptr;
    // Covers a root asked to become a root as well, since both sides are null then.
    if (target == self->parent())
        return;
    if (self->m_destroying || (target && target->m_destroying)) {
        Log::Error("Transform::SetParent: " + self->name() + " or its new parent is being destroyed");
        return;
    }
    // IsChildOf counts the object itself, so this also refuses parenting an object to itself;
    // either case would form a cycle of ownership.
    if (new_parent && new_parent->IsChildOf(this)) {
        Log::Error("Transform::SetParent: cannot parent " + self->name() + " under its own descendant");
        return;
    }
    if (target && target->scene() != self->scene()) {
        Log::Error("Transform::SetParent: " + self->name() + " and its new parent are not in the same scene");
        return;
    }
    if (!target && !self->scene()) {
        Log::Error("Transform::SetParent: a template object cannot become a scene root");
        return;
    }
    // The world pose and active state must be read before detaching, because both depend on the
    // old parent.
    Vector3 world_pos = position();
    Quaternion world_rot = rotation();
    Vector3 world_scale = lossyScale();
    bool was_active = self->activeInHierarchy();

    std::unique_ptr<GameObject> owned;
    if (GameObject* old_parent = self->parent()) {
        owned = old_parent->DetachChild(self);
    } else if (Scene* scene = self->scene()) {
        owned = scene->DetachRoot(self);
    } else {
        Log::Error("Transform::SetParent: a template root cannot be moved under another object");
        return;
    }
    if (!owned)
        return;
    if (target) {
        target->AttachChild(std::move(owned), target->children().size());
    } else {
        // Ownership has moved on, but `self` still points at the same object.
        self->scene()->AttachRoot(std::move(owned));
    }
    // Solves for the local pose that gives the old world pose under the new parent. Without it the
    // local values stay and the object moves along with its new parent's space.
    if (world_position_stays) {
        Transform* p = parent();
        m_local_rotation = p ? Quaternion::Inverse(p->rotation()) * world_rot : world_rot;
        m_local_position = p ? p->InverseTransformPoint(world_pos) : world_pos;
        Vector3 ps = p ? p->lossyScale() : Vector3::one();
        // Divides per axis: a world scale of 6 under a parent scale of 2 gives 3 locally. A zero
        // parent axis cannot be divided by, so the world value is used as is.
        m_local_scale = {ps.x != 0 ? world_scale.x / ps.x : world_scale.x,
                         ps.y != 0 ? world_scale.y / ps.y : world_scale.y,
                         ps.z != 0 ? world_scale.z / ps.z : world_scale.z};
    }
    // The fields above were written directly, and the parent changed even if they were not, so the
    // caches are stale either way.
    MarkChanged();
    bool now_active = self->activeInHierarchy();
    if (was_active != now_active || self->ActivationInProgress())
        self->PropagateActivation(now_active);
}

int Transform::childCount() const {
    return gameObject() ? static_cast<int>(gameObject()->children().size()) : 0;
}

// An index outside 0 to childCount() - 1 is logged and yields null.
Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("Transform::GetChild: index " + std::to_string(index) + " out of range");
        return nullptr;
    }
    return gameObject()->children()[static_cast<size_t>(index)]->transform();
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* found = gameObject() ? gameObject()->FindChild(path) : nullptr;
    return found ? found->transform() : nullptr;
}

int Transform::GetSiblingIndex() const {
    GameObject* self = gameObject();
    if (!self)
        return 0;
    if (GameObject* p = self->parent()) {
        const auto& list = p->children();
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == self)
                return static_cast<int>(i);
    } else if (self->scene()) {
        return self->scene()->RootIndex(self);
    }
    // An object with neither parent nor scene, such as a template root, reports 0.
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* self = gameObject();
    if (!self)
        return;
    if (GameObject* p = self->parent()) {
        auto owned = p->DetachChild(self);
        // Counted after detaching, so the range covers the other siblings: of three children, the
        // highest index is 2, which appends.
        size_t clamped = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(p->children().size())));
        p->AttachChild(std::move(owned), clamped);
    } else if (self->scene()) {
        self->scene()->SetRootIndex(self, index);
    }
}

void Transform::SetAsLastSibling() {
    GameObject* self = gameObject();
    if (!self)
        return;
    // The child count is one past the last place; SetSiblingIndex clamps it once the object is
    // detached.
    SetSiblingIndex(self->parent() ? static_cast<int>(self->parent()->children().size()) : 1 << 30);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent())
        t = p;
    return const_cast<Transform*>(t);
}

// True for the transform itself, and false for null, as the walk ends before comparing it.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == other)
            return true;
    return false;
}

void Transform::DetachChildren() {
    while (childCount() > 0)
        GetChild(childCount() - 1)->SetParent(nullptr, true);
}

}  // namespace engine
