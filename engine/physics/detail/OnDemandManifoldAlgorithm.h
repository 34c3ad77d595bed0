#pragma once
// Private to engine/physics: the manifold handling shared by the coin contacts.
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btDiscreteCollisionDetectorInterface.h>

class btCollisionObject;
class btManifoldResult;
class btPersistentManifold;

namespace engine::bullet {

/// A contact algorithm whose manifold exists only while the pair has contact points: made when the
/// pair comes within reach of a contact and given back when its last point goes.
///
/// Bullet's box contact keeps a manifold for every pair the broad phase holds, and in a pile most of
/// those pairs are neighbours apart. The island builder then sorts their empty manifolds into every
/// awake island each step, the solver walks them, and so does the world's own contact bookkeeping.
/// Without them all of that only sees the pairs that touch. A manifold handed in by the creator (a
/// compound's shared one) is used as it is and never given back.
class OnDemandManifoldAlgorithm : public btActivatingCollisionAlgorithm {
public:
    ~OnDemandManifoldAlgorithm() override;
    OnDemandManifoldAlgorithm(const OnDemandManifoldAlgorithm&) = delete;
    OnDemandManifoldAlgorithm& operator=(const OnDemandManifoldAlgorithm&) = delete;

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1.0f;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    /// The pair's objects are apart, beyond any contact: the kept points move with the objects (and so
    /// leave, as after a step that found none) and an emptied manifold is given back.
    void RefreshApart();
    bool HasManifold() const { return m_manifold != nullptr; }

protected:
    /// Passes a contact's points on to the pair's result, making the manifold at the first one: a pair
    /// whose test finds nothing then needs none.
    class PointSink final : public btDiscreteCollisionDetectorInterface::Result {
    public:
        PointSink(OnDemandManifoldAlgorithm& algorithm, const btCollisionObjectWrapper* body0,
                  const btCollisionObjectWrapper* body1, btManifoldResult* result);
        void setShapeIdentifiersA(int part, int index) override;
        void setShapeIdentifiersB(int part, int index) override;
        void addContactPoint(const btVector3& normal, const btVector3& point, btScalar depth) override;

    private:
        OnDemandManifoldAlgorithm& m_algorithm;
        const btCollisionObjectWrapper* m_body0;
        const btCollisionObjectWrapper* m_body1;
        btManifoldResult* m_result;
    };

    OnDemandManifoldAlgorithm(btPersistentManifold* shared, const btCollisionAlgorithmConstructionInfo& ci,
                              const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1);

    /// The manifold for this step's points, made now if the pair has none; set on `result`.
    btPersistentManifold* BeginPoints(const btCollisionObjectWrapper* body0,
                                      const btCollisionObjectWrapper* body1, btManifoldResult* result);
    /// After this step's points: the kept ones are refreshed and an own manifold left empty is given back.
    void EndPoints(btManifoldResult* result);
    /// Distance within which the pair makes and keeps points: its manifold's, or the one a new manifold
    /// gets (the world's breaking distance), at most the reach set by LimitReach.
    btScalar BreakingThreshold() const;
    /// Caps the distance to which this algorithm makes points and its manifolds keep them.
    void LimitReach(btScalar reach);
    btPersistentManifold* manifold() const { return m_manifold; }
    /// Called just before an own manifold is given back.
    virtual void OnManifoldReleasing() {}

private:
    void ReleaseIfEmpty();

    btPersistentManifold* m_manifold = nullptr;
    btScalar m_reach = BT_LARGE_FLOAT;
    bool m_own_manifold = false;
};

}  // namespace engine::bullet
