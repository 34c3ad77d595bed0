#pragma once
#include "engine/core/Math.h"

namespace engine {

/// Tuning of the physics world. The defaults are the values measured on the coin-pusher field
/// (see docs/architecture/physics.md).
struct PhysicsSettings {
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    /// Velocity iterations of the contact solver per step.
    int solverIterations = 6;
    /// Relative speeds below this do not bounce (m/s).
    float bounceThreshold = 2.0f;
    /// Seconds a body must stay below its sleep threshold before it sleeps.
    float sleepTime = 0.3f;
    /// A sleeping body wakes when a body touching it moves faster than this (m/s).
    float wakeSpeed = 0.3f;
    /// Collision margin of boxes and convex hulls (m); hulls are shrunk by it so sizes stay true.
    float convexMargin = 0.004f;
    /// Distance at which contact points are created and kept (m).
    float contactBreakingThreshold = 0.01f;
    /// Penetration resolved by position correction instead of velocity (m, negative).
    float splitImpulsePenetrationThreshold = -0.04f;
    /// Fraction of the penetration corrected per step.
    float erp = 0.4f;
};

}  // namespace engine
