#include "engine/physics/detail/OnDemandManifoldAlgorithm.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace engine::bullet {

OnDemandManifoldAlgorithm::OnDemandManifoldAlgorithm(btPersistentManifold* shared,
                                                     const btCollisionAlgorithmConstructionInfo& ci,
                                                     const btCollisionObjectWrapper* body0,
                                                     const btCollisionObjectWrapper* body1)
    : btActivatingCollisionAlgorithm(ci, body0, body1), m_manifold(shared) {}

OnDemandManifoldAlgorithm::~OnDemandManifoldAlgorithm() {
    if (m_own_manifold && m_manifold)
        m_dispatcher->releaseManifold(m_manifold);
}

void OnDemandManifoldAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (m_manifold && m_own_manifold)
        manifolds.push_back(m_manifold);
}

btPersistentManifold* OnDemandManifoldAlgorithm::BeginPoints(const btCollisionObjectWrapper* body0,
                                                             const btCollisionObjectWrapper* body1,
                                                             btManifoldResult* result) {
    if (!m_manifold) {
        m_manifold = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
        m_own_manifold = true;
    }
    result->setPersistentManifold(m_manifold);
    return m_manifold;
}

void OnDemandManifoldAlgorithm::EndPoints(btManifoldResult* result) {
    if (!m_own_manifold)
        return;
    result->refreshContactPoints();
    ReleaseIfEmpty();
}

void OnDemandManifoldAlgorithm::RefreshApart() {
    if (!m_manifold || !m_own_manifold)
        return;
    if (m_manifold->getNumContacts() > 0)
        m_manifold->refreshContactPoints(m_manifold->getBody0()->getWorldTransform(),
                                         m_manifold->getBody1()->getWorldTransform());
    ReleaseIfEmpty();
}

void OnDemandManifoldAlgorithm::ReleaseIfEmpty() {
    if (m_manifold->getNumContacts() > 0)
        return;
    OnManifoldReleasing();
    m_dispatcher->releaseManifold(m_manifold);
    m_manifold = nullptr;
    m_own_manifold = false;
}

}  // namespace engine::bullet
