#pragma once
// Private to engine/physics: the contact solver of the Bullet world.
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

namespace engine::bullet {

/// Bullet's sequential impulse solver with its contact and friction rows solved in SSE. The
/// distribution's Bullet is built without its SIMD rows, and these rows are a fifth of the work of a
/// pushed pile. An iteration runs as Bullet's own (contact rows, then each friction row limited by
/// its contact's impulse, in the solver's order); whatever this does not cover (joints, rolling
/// friction, a randomised or interleaved order) goes to Bullet's iteration unchanged.
class ContactSolver final : public btSequentialImpulseConstraintSolver {
public:
    /// One projected Gauss-Seidel step of a row: the impulse change from the row's bias and the bodies'
    /// velocity changes, clamped so that the row's total stays within [lower, upper], applied to both
    /// bodies (scaled by their linear and angular factors). Answers the row's residual.
    static btScalar SolveRow(btSolverBody& body_a, btSolverBody& body_b, const btSolverConstraint& row,
                             bool upper_limit);

protected:
    btScalar solveSingleIteration(int iteration, btCollisionObject** bodies, int num_bodies,
                                  btPersistentManifold** manifolds, int num_manifolds,
                                  btTypedConstraint** constraints, int num_constraints,
                                  const btContactSolverInfo& info, btIDebugDraw* debug_draw) override;

private:
    bool CoversIteration(int num_constraints, const btContactSolverInfo& info) const;
};

}  // namespace engine::bullet
