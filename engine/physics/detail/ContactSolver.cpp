/*
 * Solves one iteration over the rows and solver bodies that Bullet's setup has already put into
 * the pools. Each iteration is taken over as a whole or handed to the base class as a whole, as
 * CoversIteration decides. Solve reads the velocity changes of both bodies, updates the row's
 * accumulated impulse, and ApplyImpulse writes the new velocity changes back, so a later row sees
 * the effect of earlier ones. Contacts must run first because friction takes its limits from the
 * impulses they leave in the pool.
 */
#include "engine/physics/detail/ContactSolver.h"

#include <emmintrin.h>

#include <algorithm>

namespace engine::bullet {
namespace {

/// Bullet vectors on this platform carry no alignment.
__m128 Load(const btVector3& v) {
    return _mm_loadu_ps(v.m_floats);
}

/// Sum of the first three lanes (the fourth lanes are padding and stay out).
float Sum3(__m128 m) {
    // The scalar adds work on the lowest lane only, so lanes 1 and 2 are first brought down to it:
    // (1, 2, 3, 9) gives 6.
    const __m128 y = _mm_shuffle_ps(m, m, _MM_SHUFFLE(1, 1, 1, 1));
    const __m128 z = _mm_shuffle_ps(m, m, _MM_SHUFFLE(2, 2, 2, 2));
    return _mm_cvtss_f32(_mm_add_ss(_mm_add_ss(m, y), z));
}

// The inverse mass is multiplied in here, but `angular` must already carry the inverse inertia, as
// the row's angular components do.
void ApplyImpulse(btSolverBody& body, const btVector3& normal, const btVector3& angular, __m128 impulse) {
    if (!body.m_originalBody)
        return;  // the shared fixed body
    const __m128 linear = _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(Load(normal), Load(body.m_invMass)), impulse),
                                     Load(body.m_linearFactor));
    const __m128 turn = _mm_mul_ps(Load(angular), _mm_mul_ps(impulse, Load(body.m_angularFactor)));
    _mm_storeu_ps(body.m_deltaLinearVelocity.m_floats, _mm_add_ps(Load(body.m_deltaLinearVelocity), linear));
    _mm_storeu_ps(body.m_deltaAngularVelocity.m_floats, _mm_add_ps(Load(body.m_deltaAngularVelocity), turn));
}

inline btScalar Solve(btSolverBody& a, btSolverBody& b, const btSolverConstraint& row, bool upper_limit) {
    // The row's relative velocity change, both bodies' four products summed at once.
    const __m128 products =
        _mm_add_ps(_mm_add_ps(_mm_mul_ps(Load(row.m_contactNormal1), Load(a.m_deltaLinearVelocity)),
                              _mm_mul_ps(Load(row.m_relpos1CrossNormal), Load(a.m_deltaAngularVelocity))),
                   _mm_add_ps(_mm_mul_ps(Load(row.m_contactNormal2), Load(b.m_deltaLinearVelocity)),
                              _mm_mul_ps(Load(row.m_relpos2CrossNormal), Load(b.m_deltaAngularVelocity))));
    // `m_rhs` is already an impulse, so the velocity sum is scaled by `m_jacDiagABInv` to match it
    // before subtracting.
    float delta = row.m_rhs - row.m_appliedImpulse * row.m_cfm - Sum3(products) * row.m_jacDiagABInv;
    const float sum = row.m_appliedImpulse + delta;
    // The limits bind the accumulated impulse, not this step. With 2 applied, a delta of -3 and a
    // lower limit of 0, the sum is -1, so delta becomes -2 and the total 0. The total can be
    // written through a const row because Bullet declares it mutable.
    if (sum < row.m_lowerLimit) {
        delta = row.m_lowerLimit - row.m_appliedImpulse;
        row.m_appliedImpulse = row.m_lowerLimit;
    } else if (upper_limit && sum > row.m_upperLimit) {
        delta = row.m_upperLimit - row.m_appliedImpulse;
        row.m_appliedImpulse = row.m_upperLimit;
    } else {
        row.m_appliedImpulse = sum;
    }
    const __m128 impulse = _mm_set1_ps(delta);
    ApplyImpulse(a, row.m_contactNormal1, row.m_angularComponentA, impulse);
    ApplyImpulse(b, row.m_contactNormal2, row.m_angularComponentB, impulse);
    // Dividing the clamped impulse by the same factor turns it back into a velocity error.
    return static_cast<btScalar>(delta * (1.0 / row.m_jacDiagABInv));
}

}  // namespace

btScalar ContactSolver::SolveRow(btSolverBody& body_a, btSolverBody& body_b, const btSolverConstraint& row,
                                 bool upper_limit) {
    return Solve(body_a, body_b, row, upper_limit);
}

// The order tables are only read by the loops below, so a mode that reshuffles or interleaves them
// has to go to Bullet.
bool ContactSolver::CoversIteration(int num_constraints, const btContactSolverInfo& info) const {
    const int other_orders = SOLVER_RANDMIZE_ORDER | SOLVER_INTERLEAVE_CONTACT_AND_FRICTION_CONSTRAINTS;
    return num_constraints == 0 && m_tmpSolverNonContactConstraintPool.size() == 0 &&
           m_tmpSolverContactRollingFrictionConstraintPool.size() == 0 &&
           (info.m_solverMode & other_orders) == 0;
}

btScalar ContactSolver::solveSingleIteration(int iteration, btCollisionObject** bodies, int num_bodies,
                                             btPersistentManifold** manifolds, int num_manifolds,
                                             btTypedConstraint** constraints, int num_constraints,
                                             const btContactSolverInfo& info, btIDebugDraw* debug_draw) {
    if (!CoversIteration(num_constraints, info))
        return btSequentialImpulseConstraintSolver::solveSingleIteration(
            iteration, bodies, num_bodies, manifolds, num_manifolds, constraints, num_constraints, info,
            debug_draw);
    btScalar residual = 0;
    if (iteration >= info.m_numIterations)
        return residual;
    const int contacts = m_tmpSolverContactConstraintPool.size();
    for (int j = 0; j < contacts; ++j) {
        const btSolverConstraint& row = m_tmpSolverContactConstraintPool[m_orderTmpConstraintPool[j]];
        const btScalar r = Solve(m_tmpSolverBodyPool[row.m_solverBodyIdA],
                                 m_tmpSolverBodyPool[row.m_solverBodyIdB], row, false);
        // Squared, so that impulse changes of either sign count alike.
        residual = std::max(residual, r * r);
    }
    // Friction after all contacts, each within the cone of its contact's impulse.
    const int frictions = m_tmpSolverContactFrictionConstraintPool.size();
    for (int j = 0; j < frictions; ++j) {
        btSolverConstraint& row = m_tmpSolverContactFrictionConstraintPool[m_orderFrictionConstraintPool[j]];
        // `m_frictionIndex` addresses the contact pool directly, not through the order table.
        const btScalar normal_impulse =
            m_tmpSolverContactConstraintPool[row.m_frictionIndex].m_appliedImpulse;
        // Without a pushing contact the row is passed over, keeping its limits and accumulated
        // impulse.
        if (normal_impulse <= 0)
            continue;
        // Set anew in each iteration, since the contact's impulse may have changed: friction 0.5
        // under an impulse of 10 allows -5 to 5.
        row.m_lowerLimit = -(row.m_friction * normal_impulse);
        row.m_upperLimit = row.m_friction * normal_impulse;
        const btScalar r = Solve(m_tmpSolverBodyPool[row.m_solverBodyIdA],
                                 m_tmpSolverBodyPool[row.m_solverBodyIdB], row, true);
        residual = std::max(residual, r * r);
    }
    return residual;
}

}  // namespace engine::bullet
