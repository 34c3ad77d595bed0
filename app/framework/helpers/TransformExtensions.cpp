/*
 * Sets parts of a transform's position, its scale or its parent, without making callers check for
 * null first. The position setters hand a small lambda to one of two templates, which read the
 * position, let the lambda change it and write it back. The child functions attach the child first
 * and then write its local pose, since those values are relative to the parent. Nothing is kept
 * between calls.
 */
#include "app/framework/helpers/TransformExtensions.h"

namespace {

// The getter's result is copied into `p`, changed there and written back whole, so components the
// lambda leaves alone keep their values: (1, 2, 3) with x set to 5 becomes (5, 2, 3). On null the
// lambda does not run.
template <class Edit>
engine::Transform* EditLocal(engine::Transform* t, Edit edit) {
    if (!t)
        return nullptr;
    engine::Vector3 p = t->localPosition();
    edit(p);
    t->set_localPosition(p);
    return t;
}

// Works like EditLocal but in world space. Under a rotated parent, changing one world axis can
// change several local components.
template <class Edit>
engine::Transform* EditWorld(engine::Transform* t, Edit edit) {
    if (!t)
        return nullptr;
    engine::Vector3 p = t->position();
    edit(p);
    t->set_position(p);
    return t;
}

}  // namespace

void TransformExtensions::SetLocalX(engine::Transform* t, float x) {
    EditLocal(t, [x](engine::Vector3& p) { p.x = x; });
}
void TransformExtensions::SetLocalY(engine::Transform* t, float y) {
    EditLocal(t, [y](engine::Vector3& p) { p.y = y; });
}
void TransformExtensions::SetLocalZ(engine::Transform* t, float z) {
    EditLocal(t, [z](engine::Vector3& p) { p.z = z; });
}
void TransformExtensions::SetLocalXY(engine::Transform* t, float x, float y) {
    // Both components change in one edit, so the position is written once.
    EditLocal(t, [x, y](engine::Vector3& p) {
        p.x = x;
        p.y = y;
    });
}
void TransformExtensions::SetGlobalX(engine::Transform* t, float x) {
    EditWorld(t, [x](engine::Vector3& p) { p.x = x; });
}
void TransformExtensions::SetGlobalY(engine::Transform* t, float y) {
    EditWorld(t, [y](engine::Vector3& p) { p.y = y; });
}
void TransformExtensions::SetGlobalZ(engine::Transform* t, float z) {
    EditWorld(t, [z](engine::Vector3& p) { p.z = z; });
}
void TransformExtensions::SetGlobalXY(engine::Transform* t, float x, float y) {
    EditWorld(t, [x, y](engine::Vector3& p) {
        p.x = x;
        p.y = y;
    });
}

engine::Transform* TransformExtensions::SetLocalPos(engine::Transform* t, const engine::Vector3& position) {
    // Capturing by reference is enough because the lambda runs before EditLocal returns.
    return EditLocal(t, [&](engine::Vector3& p) { p = position; });
}
engine::Transform* TransformExtensions::SetLocalPosX(engine::Transform* t, float x) {
    return EditLocal(t, [x](engine::Vector3& p) { p.x = x; });
}
engine::Transform* TransformExtensions::SetLocalPosY(engine::Transform* t, float y) {
    return EditLocal(t, [y](engine::Vector3& p) { p.y = y; });
}
engine::Transform* TransformExtensions::SetLocalPosZ(engine::Transform* t, float z) {
    return EditLocal(t, [z](engine::Vector3& p) { p.z = z; });
}
engine::Transform* TransformExtensions::SetPos(engine::Transform* t, const engine::Vector3& position) {
    return EditWorld(t, [&](engine::Vector3& p) { p = position; });
}
engine::Transform* TransformExtensions::SetPosX(engine::Transform* t, float x) {
    return EditWorld(t, [x](engine::Vector3& p) { p.x = x; });
}
engine::Transform* TransformExtensions::SetPosY(engine::Transform* t, float y) {
    return EditWorld(t, [y](engine::Vector3& p) { p.y = y; });
}
engine::Transform* TransformExtensions::SetPosZ(engine::Transform* t, float z) {
    return EditWorld(t, [z](engine::Vector3& p) { p.z = z; });
}
engine::Transform* TransformExtensions::SetScale(engine::Transform* t, float s) {
    // A scale of 2 becomes (2, 2, 2); the null check happens in the vector overload.
    return SetScale(t, engine::Vector3{s, s, s});
}
engine::Transform* TransformExtensions::SetScale(engine::Transform* t, const engine::Vector3& scale) {
    if (t)
        t->set_localScale(scale);
    // Returned even when null, so a chain of these calls can go on without a check.
    return t;
}

engine::Transform* TransformExtensions::AddNewChild(engine::Transform* t, const std::string& name,
                                                    std::optional<engine::Vector3> local_position,
                                                    std::optional<engine::Quaternion> local_rotation,
                                                    std::optional<engine::Vector3> local_scale) {
    engine::Engine* engine = engine::Engine::Current();
    // Checked before anything is created, so a failed call leaves no stray object in the scene.
    if (!t || !engine)
        return nullptr;
    engine::Transform* child = engine->scene().CreateGameObject(name)->transform();
    child->SetParent(t, true);
    // All three local values are written after parenting, so the final pose does not depend on
    // what SetParent left behind.
    child->set_localPosition(local_position.value_or(engine::Vector3::zero()));
    child->set_localRotation(local_rotation.value_or(engine::Quaternion::identity()));
    child->set_localScale(local_scale.value_or(engine::Vector3{1, 1, 1}));
    return child;
}

void TransformExtensions::AddChild(engine::Transform* t, engine::Transform* child,
                                   std::optional<engine::Vector3> local_position,
                                   std::optional<engine::Quaternion> local_rotation,
                                   std::optional<engine::Vector3> local_scale) {
    if (!t || !child)
        return;
    child->SetParent(t, true);
    // An absent value keeps what the child has after SetParent, so passing zero is different from
    // passing nothing.
    if (local_position)
        child->set_localPosition(*local_position);
    if (local_rotation)
        child->set_localRotation(*local_rotation);
    if (local_scale)
        child->set_localScale(*local_scale);
}

// Chosen when the third argument is a bool; a call with only two arguments goes to the overload
// with optional values. With false, the child is parented and its local values are not written
// here.
void TransformExtensions::AddChild(engine::Transform* t, engine::Transform* child,
                                   bool resetTransformValues) {
    if (!t || !child)
        return;
    child->SetParent(t, true);
    if (resetTransformValues) {
        child->set_localPosition(engine::Vector3::zero());
        child->set_localRotation(engine::Quaternion::identity());
        child->set_localScale(engine::Vector3{1, 1, 1});
    }
}
