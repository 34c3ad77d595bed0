#pragma once
// Private to engine/physics: the contact of two boxes (box coins, the board, walls, the plow).
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

#include "engine/physics/detail/OnDemandManifoldAlgorithm.h"

class btBoxShape;
class btTransform;

namespace engine::bullet {

/// Bullet's box-box contact (its box detector on a persistent manifold) with a cheap first test: most
/// box pairs the narrow phase sees in a pile overlap only in their bounds, and one of the six face axes
/// separates them. Such a pair gets no new points, exactly as the detector would find, and its kept
/// points are refreshed as after any step that found nothing; only the remaining pairs run the full
/// detector. The manifold exists while the pair has points (see OnDemandManifoldAlgorithm).
class BoxBoxCollisionAlgorithm final : public OnDemandManifoldAlgorithm {
public:
    struct CreateFunc final : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };

    BoxBoxCollisionAlgorithm(btPersistentManifold* manifold, const btCollisionAlgorithmConstructionInfo& ci,
                             const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1);

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;

    /// Whether a face axis of either box separates them by more than rounding can hide, so that the
    /// box detector (which tests the same axes first) reports no contact for them.
    static bool FaceAxisSeparates(const btBoxShape& box0, const btTransform& pose0, const btBoxShape& box1,
                                  const btTransform& pose1);

private:
    class PointSink;
};

}  // namespace engine::bullet
