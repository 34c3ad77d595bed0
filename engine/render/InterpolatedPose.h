#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SlotRegistry.h"

namespace engine {

/// A position and a rotation: the part of a pose that physics moves.
struct RigidPose {
    Vector3 position;
    Quaternion rotation = Quaternion::identity();

    /// The pose `t` of the way from `from` to `to` (0: `from`, 1: `to`): a straight line for the
    /// position and the shorter arc for the rotation.
    static RigidPose Interpolate(const RigidPose& from, const RigidPose& to, float t);
    /// The world matrix that moves whatever is drawn at `current` to `drawn`, keeping its scale:
    /// TR(drawn) * inverse(TR(current)).
    static Matrix4x4 Correction(const RigidPose& current, const RigidPose& drawn);
};

/// Draws its object and everything under it at a pose interpolated between the last two fixed steps,
/// so bodies moved by 50 Hz physics glide at any display rate instead of jumping once per step.
///
/// The pose before each step is taken in `FixedUpdate`; the pose after it is the transform as physics
/// wrote it. The drawn pose lies between them by the fraction of a step that the frame clock has run
/// past the last step (one step behind the simulation at most). A transform written by anything other
/// than the physics step (a teleport, a pool reuse, a restored field) is drawn where it is, never
/// smeared from its old place: physics clears a body's changed flag when it writes the pose, so a set
/// flag at drawing time means someone else moved it. Only the drawing changes: the transform, physics
/// and game code keep the simulated pose.
class InterpolatedPose : public Component {
    DECLARE_COMPONENT(InterpolatedPose)

public:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    /// The pose to draw when the frame clock is `fraction` (0..1) of a step past the last fixed step.
    RigidPose DrawnPose(float fraction) const;
    /// The correction of the drawing for `fraction` (see `RigidPose::Correction`); false when the object
    /// is drawn where it is.
    bool DrawCorrection(float fraction, Matrix4x4& correction) const;

    /// Enabled components on active objects, in the order they were enabled, with null entries where
    /// components were switched off since (walkers skip them).
    static const std::vector<InterpolatedPose*>& all();

private:
    static std::size_t& RegistrySlot(InterpolatedPose& p) { return p.m_registry_slot; }
    using Registry = SlotRegistry<InterpolatedPose, &InterpolatedPose::RegistrySlot>;
    static Registry& registry();
    RigidPose CurrentPose() const;

    RigidPose m_before_step;
    bool m_has_step = false;
    std::size_t m_registry_slot = Registry::kNoSlot;
};

}  // namespace engine
