#pragma once
// Private to engine/physics: the contact of thick discs (coins) with discs, boxes and mesh triangles.
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

#include "engine/physics/detail/OnDemandManifoldAlgorithm.h"

class btCollisionDispatcher;

namespace engine::bullet {

/// Contact between a disc (a `btCylinderShape`) and a disc, a box or a triangle of a mesh. Bullet's
/// general path (GJK) finds one point per step for these pairs, so a coin lying on a coin or on the
/// board rocks on a single point and takes long to come to rest. This algorithm finds the separating
/// axis among the faces (box faces, the disc's caps, a triangle's face) and clips the incident
/// feature against the reference face: a disc lying on a face rests on up to four points like a box,
/// a disc on its rim touches along its thickness (two points), a tilted disc on its lowest point.
/// Configurations the face test cannot settle (a rim against an edge, two rims crossing) go to
/// Bullet's general convex algorithm, which reports the single closest point. The manifold exists while
/// the pair has points (see OnDemandManifoldAlgorithm).
class DiscCollisionAlgorithm final : public OnDemandManifoldAlgorithm {
public:
    struct CreateFunc final : btCollisionAlgorithmCreateFunc {
        /// `general`: Bullet's convex-convex create function, used for what this contact leaves out.
        explicit CreateFunc(btCollisionAlgorithmCreateFunc* general) : general(general) {}
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
        btCollisionAlgorithmCreateFunc* general;
    };

    /// Makes `dispatcher` use the disc contact for disc-disc, disc-box and disc-triangle pairs (both
    /// orders). `create` must outlive the dispatcher.
    static void Register(btCollisionDispatcher& dispatcher, CreateFunc& create);

    DiscCollisionAlgorithm(btPersistentManifold* manifold, const btCollisionAlgorithmConstructionInfo& ci,
                           const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                           btCollisionAlgorithmCreateFunc* general);
    ~DiscCollisionAlgorithm() override;
    DiscCollisionAlgorithm(const DiscCollisionAlgorithm&) = delete;
    DiscCollisionAlgorithm& operator=(const DiscCollisionAlgorithm&) = delete;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;

private:
    /// Runs Bullet's general convex algorithm on the same manifold.
    void ProcessGeneral(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        const btDispatcherInfo& info, btManifoldResult* result);
    /// The general algorithm works on the manifold: it goes with it.
    void OnManifoldReleasing() override;
    void DropGeneral();

    btCollisionAlgorithmCreateFunc* m_general_create = nullptr;
    btCollisionAlgorithm* m_general = nullptr;
};

}  // namespace engine::bullet
