/*
 * Keeps a contact manifold for a colliding pair only while the pair has points. BeginPoints makes
 * the manifold, or reuses the current one, and binds it to the result; EndPoints and RefreshApart
 * drop stale points and give an empty manifold back to the dispatcher. PointSink makes the same
 * BeginPoints call for points reported by another detector. A manifold handed to the constructor
 * is used but never released here, which m_own_manifold tracks.
 */
#include "engine/physics/detail/OnDemandManifoldAlgorithm.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace engine::bullet {

OnDemandManifoldAlgorithm::OnDemandManifoldAlgorithm(btPersistentManifold* shared,
                                                     const btCollisionAlgorithmConstructionInfo& ci,
                                                     const btCollisionObjectWrapper* body0,
                                                     const btCollisionObjectWrapper* body1)
    : btActivatingCollisionAlgorithm(ci, body0, body1), m_manifold(shared) {}

void OnDemandManifoldAlgorithm::LimitReach(btScalar reach) {
    m_reach = reach;
    // A manifold handed in (a mesh's or a compound's for this pair) keeps points within the reach too.
    if (m_manifold)
        m_manifold->setContactBreakingThreshold(btMin(m_manifold->getContactBreakingThreshold(), reach));
}

// OnManifoldReleasing is not called here, since a base destructor no longer reaches a derived
// override; a derived class must drop what uses the manifold in its own destructor.
OnDemandManifoldAlgorithm::~OnDemandManifoldAlgorithm() {
    if (m_own_manifold && m_manifold)
        m_dispatcher->releaseManifold(m_manifold);
}

// A shared manifold is left out because it belongs to whoever handed it in.
void OnDemandManifoldAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (m_manifold && m_own_manifold)
        manifolds.push_back(m_manifold);
}

btPersistentManifold* OnDemandManifoldAlgorithm::BeginPoints(const btCollisionObjectWrapper* body0,
                                                             const btCollisionObjectWrapper* body1,
                                                             btManifoldResult* result) {
    if (!m_manifold) {
        m_manifold = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
        m_manifold->setContactBreakingThreshold(btMin(m_manifold->getContactBreakingThreshold(), m_reach));
        m_own_manifold = true;
    }
    result->setPersistentManifold(m_manifold);
    return m_manifold;
}

void OnDemandManifoldAlgorithm::EndPoints(btManifoldResult* result) {
    if (!m_own_manifold)
        return;
    // Needs the manifold bound to this result, so BeginPoints must come first in the same step.
    result->refreshContactPoints();
    ReleaseIfEmpty();
}

btScalar OnDemandManifoldAlgorithm::BreakingThreshold() const {
    // A new manifold gets the dispatcher's distance, absolute (see PairDispatcher); a shared one keeps
    // its own, and points are made only within the reach either way.
    return btMin(m_manifold ? m_manifold->getContactBreakingThreshold() : gContactBreakingThreshold, m_reach);
}

OnDemandManifoldAlgorithm::PointSink::PointSink(OnDemandManifoldAlgorithm& algorithm,
                                                const btCollisionObjectWrapper* body0,
                                                const btCollisionObjectWrapper* body1,
                                                btManifoldResult* result)
    : m_algorithm(algorithm), m_body0(body0), m_body1(body1), m_result(result) {}

void OnDemandManifoldAlgorithm::PointSink::setShapeIdentifiersA(int part, int index) {
    m_result->setShapeIdentifiersA(part, index);
}

void OnDemandManifoldAlgorithm::PointSink::setShapeIdentifiersB(int part, int index) {
    m_result->setShapeIdentifiersB(part, index);
}

void OnDemandManifoldAlgorithm::PointSink::addContactPoint(const btVector3& normal, const btVector3& point,
                                                           btScalar depth) {
    // Runs for every point but creates at most one manifold, so a query that reports nothing
    // leaves none behind.
    m_algorithm.BeginPoints(m_body0, m_body1, m_result);
    m_result->addContactPoint(normal, point, depth);
}

void OnDemandManifoldAlgorithm::RefreshApart() {
    if (!m_manifold || !m_own_manifold)
        return;
    // No result is at hand here, so the transforms come from the manifold's own bodies, in the
    // order it stores them.
    if (m_manifold->getNumContacts() > 0)
        m_manifold->refreshContactPoints(m_manifold->getBody0()->getWorldTransform(),
                                         m_manifold->getBody1()->getWorldTransform());
    ReleaseIfEmpty();
}

void OnDemandManifoldAlgorithm::ReleaseIfEmpty() {
    if (m_manifold->getNumContacts() > 0)
        return;
    // The hook runs while the manifold is still valid, so users of it can let go first. Clearing
    // the pointer afterwards prevents a second release in the destructor and lets BeginPoints make
    // a new one.
    OnManifoldReleasing();
    m_dispatcher->releaseManifold(m_manifold);
    m_manifold = nullptr;
    m_own_manifold = false;
}

}  // namespace engine::bullet
