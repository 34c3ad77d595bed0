#include "engine/physics/detail/PairDispatcher.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <LinearMath/btAabbUtil2.h>

#include <cassert>

namespace engine::bullet {

PairDispatcher::PairDispatcher(btCollisionConfiguration* configuration)
    : btCollisionDispatcher(configuration),
      m_disc_contact(
          std::make_unique<DiscCollisionAlgorithm::CreateFunc>(configuration->getCollisionAlgorithmCreateFunc(
              CONVEX_HULL_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE))),
      m_box_contact(std::make_unique<BoxBoxCollisionAlgorithm::CreateFunc>()) {
    DiscCollisionAlgorithm::Register(*this, *m_disc_contact);
    registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, m_box_contact.get());
    // Contacts break at the world's distance in metres (PhysicsSettings::contactBreakingThreshold).
    // Bullet's default reads it as a factor of each shape's bounding radius: about 2 mm for a coin.
    setDispatcherFlags(getDispatcherFlags() & ~CD_USE_RELATIVE_CONTACT_BREAKING_THRESHOLD);
    setNearCallback(&PairDispatcher::NearCallback);
}

PairDispatcher::~PairDispatcher() = default;

void PairDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                  const btDispatcherInfo& info) {
    const btBroadphaseProxy& proxy0 = *pair.m_pProxy0;
    const btBroadphaseProxy& proxy1 = *pair.m_pProxy1;
    const auto* object0 = static_cast<const btCollisionObject*>(proxy0.m_clientObject);
    const auto* object1 = static_cast<const btCollisionObject*>(proxy1.m_clientObject);
    // Pairs of two sleeping objects are most of a settled pile; Bullet's callback skips them too.
    if (!object0->isActive() && !object1->isActive())
        return;
    if (pair.m_algorithm &&
        !TestAabbAgainstAabb2(proxy0.m_aabbMin, proxy0.m_aabbMax, proxy1.m_aabbMin, proxy1.m_aabbMax) &&
        CoinContact(*object0, *object1)) {
        // The dispatcher made this pair's algorithm from the shape types: a coin contact.
        assert(dynamic_cast<OnDemandManifoldAlgorithm*>(pair.m_algorithm));
        auto* algorithm = static_cast<OnDemandManifoldAlgorithm*>(pair.m_algorithm);
        if (algorithm->HasManifold() && dispatcher.needsCollision(object0, object1))
            algorithm->RefreshApart();
        return;
    }
    defaultNearCallback(pair, dispatcher, info);
}

bool PairDispatcher::CoinContact(const btCollisionObject& object0, const btCollisionObject& object1) {
    const auto box_or_disc = [](const btCollisionObject& object) {
        const int type = object.getCollisionShape()->getShapeType();
        return type == BOX_SHAPE_PROXYTYPE || type == CYLINDER_SHAPE_PROXYTYPE;
    };
    return box_or_disc(object0) && box_or_disc(object1);
}

}  // namespace engine::bullet
