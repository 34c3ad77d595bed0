#pragma once
// Private to engine/physics: the collision dispatcher of the Bullet world.
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

#include <memory>

#include "engine/physics/detail/BoxBoxCollisionAlgorithm.h"
#include "engine/physics/detail/DiscCollisionAlgorithm.h"

namespace engine::bullet {

/// Bullet's dispatcher with the coin contacts registered (discs against discs, boxes and triangles;
/// boxes against boxes) and a near callback that passes over coin-contact pairs whose bounds are apart.
///
/// The broad phase keeps a pair while its enlarged tree volumes overlap, so in a pile most pairs it
/// hands over are neighbours a few centimetres apart. The bounds of a pair's objects include the
/// contact breaking distance, so when they do not overlap the pair cannot gain a contact point; a coin
/// contact would then only refresh its kept points, and that is all the callback does for it. Every
/// other pair goes to Bullet's own near callback.
class PairDispatcher final : public btCollisionDispatcher {
public:
    explicit PairDispatcher(btCollisionConfiguration* configuration);
    ~PairDispatcher() override;
    PairDispatcher(const PairDispatcher&) = delete;
    PairDispatcher& operator=(const PairDispatcher&) = delete;

private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);
    /// Whether the dispatcher gives the two objects one of the coin contacts (by their shape types).
    static bool CoinContact(const btCollisionObject& object0, const btCollisionObject& object1);

    std::unique_ptr<DiscCollisionAlgorithm::CreateFunc> m_disc_contact;
    std::unique_ptr<BoxBoxCollisionAlgorithm::CreateFunc> m_box_contact;
};

}  // namespace engine::bullet
