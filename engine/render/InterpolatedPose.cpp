/*
 * Blends the poses before and after a fixed step into the pose to draw, without writing to the
 * transform. Enabling registers the component, each fixed update stores the starting pose, and
 * drawing blends from it to the transform's current pose or yields a matrix for the difference.
 */
#include "engine/render/InterpolatedPose.h"

#include "engine/core/Transform.h"

namespace engine {
InterpolatedPose::Registry& InterpolatedPose::registry() {
    static Registry poses;
    return poses;
}

RigidPose RigidPose::Interpolate(const RigidPose& from, const RigidPose& to, float t) {
    t = Mathf::Clamp01(t);
    return {Vector3::LerpUnclamped(from.position, to.position, t),
            Quaternion::Slerp(from.rotation, to.rotation, t)};
}

Matrix4x4 RigidPose::Correction(const RigidPose& current, const RigidPose& drawn) {
    // Read from the right: the current position goes to the origin, the current rotation is
    // undone, then the drawn pose is applied. With no rotation, current x = 2 and drawn x = 1.25
    // shift the drawing by -0.75.
    return Matrix4x4::Translate(drawn.position) * Matrix4x4::Rotate(drawn.rotation) *
           Matrix4x4::Rotate(Quaternion::Inverse(current.rotation)) * Matrix4x4::Translate(-current.position);
}

void InterpolatedPose::OnEnable() {
    // A pose from before the object left the scene says nothing about where it is now.
    m_has_step = false;
    registry().Add(this);
}

void InterpolatedPose::OnDisable() {
    registry().Remove(this);
}

void InterpolatedPose::FixedUpdate() {
    m_before_step = CurrentPose();
    m_has_step = true;
}

RigidPose InterpolatedPose::CurrentPose() const {
    const Transform* t = transform();
    return {t->position(), t->rotation()};
}

RigidPose InterpolatedPose::DrawnPose(float fraction) const {
    RigidPose current = CurrentPose();
    // Without a step since enabling, m_before_step is stale or default, and blending from it would
    // drag the object in from there.
    if (!m_has_step || transform()->hasChanged())
        return current;
    return RigidPose::Interpolate(m_before_step, current, fraction);
}

bool InterpolatedPose::DrawCorrection(float fraction, Matrix4x4& correction) const {
    if (!m_has_step || transform()->hasChanged())
        return false;
    RigidPose current = CurrentPose();
    RigidPose drawn = RigidPose::Interpolate(m_before_step, current, fraction);
    // When blending changes nothing, correction stays unwritten.
    if (drawn.position == current.position && drawn.rotation == current.rotation)
        return false;
    correction = RigidPose::Correction(current, drawn);
    return true;
}

const std::vector<InterpolatedPose*>& InterpolatedPose::all() {
    return registry().items();
}

}  // namespace engine
