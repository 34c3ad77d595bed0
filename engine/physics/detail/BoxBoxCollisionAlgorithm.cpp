#include "engine/physics/detail/BoxBoxCollisionAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <new>

namespace engine::bullet {
namespace {

/// A face axis counts as separating only past this gap (m): the detector's own sums of the same
/// products round differently, by far less.
constexpr btScalar kSeparationSlack = 1e-5f;

}  // namespace

// The dispatcher's pool hands out blocks sized for Bullet's largest algorithm.
static_assert(sizeof(BoxBoxCollisionAlgorithm) <= sizeof(btConvexConvexAlgorithm));

btCollisionAlgorithm* BoxBoxCollisionAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(BoxBoxCollisionAlgorithm));
    return new (memory) BoxBoxCollisionAlgorithm(ci.m_manifold, ci, body0, body1);
}

BoxBoxCollisionAlgorithm::BoxBoxCollisionAlgorithm(btPersistentManifold* manifold,
                                                   const btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1)
    : OnDemandManifoldAlgorithm(manifold, ci, body0, body1) {}

/// Passes the detector's points on to the pair's result, making the manifold at the first one: pairs
/// that only a cross-edge axis separates find nothing and then need none.
class BoxBoxCollisionAlgorithm::PointSink final : public btDiscreteCollisionDetectorInterface::Result {
public:
    PointSink(BoxBoxCollisionAlgorithm& algorithm, const btCollisionObjectWrapper* body0,
              const btCollisionObjectWrapper* body1, btManifoldResult* result)
        : m_algorithm(algorithm), m_body0(body0), m_body1(body1), m_result(result) {}
    void setShapeIdentifiersA(int part, int index) override { m_result->setShapeIdentifiersA(part, index); }
    void setShapeIdentifiersB(int part, int index) override { m_result->setShapeIdentifiersB(part, index); }
    void addContactPoint(const btVector3& normal, const btVector3& point, btScalar depth) override {
        m_algorithm.BeginPoints(m_body0, m_body1, m_result);
        m_result->addContactPoint(normal, point, depth);
    }

private:
    BoxBoxCollisionAlgorithm& m_algorithm;
    const btCollisionObjectWrapper* m_body0;
    const btCollisionObjectWrapper* m_body1;
    btManifoldResult* m_result;
};

void BoxBoxCollisionAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                                const btCollisionObjectWrapper* body1,
                                                const btDispatcherInfo& info, btManifoldResult* result) {
    const auto* box0 = static_cast<const btBoxShape*>(body0->getCollisionShape());
    const auto* box1 = static_cast<const btBoxShape*>(body1->getCollisionShape());
    if (!FaceAxisSeparates(*box0, body0->getWorldTransform(), *box1, body1->getWorldTransform())) {
        btDiscreteCollisionDetectorInterface::ClosestPointInput input;
        input.m_maximumDistanceSquared = BT_LARGE_FLOAT;
        input.m_transformA = body0->getWorldTransform();
        input.m_transformB = body1->getWorldTransform();
        btBoxBoxDetector detector(box0, box1);
        PointSink sink(*this, body0, body1, result);
        detector.getClosestPoints(input, sink, info.m_debugDraw);
    }
    if (!manifold())
        return;  // no points kept, none found
    BeginPoints(body0, body1, result);
    EndPoints(result);
}

bool BoxBoxCollisionAlgorithm::FaceAxisSeparates(const btBoxShape& box0, const btTransform& pose0,
                                                 const btBoxShape& box1, const btTransform& pose1) {
    const btMatrix3x3& r0 = pose0.getBasis();
    const btMatrix3x3& r1 = pose1.getBasis();
    // Half extents with the margin, as the detector takes them.
    const btVector3 h0 = box0.getHalfExtentsWithoutMargin() + btVector3(1, 1, 1) * box0.getMargin();
    const btVector3 h1 = box1.getHalfExtentsWithoutMargin() + btVector3(1, 1, 1) * box1.getMargin();
    const btVector3 d = pose1.getOrigin() - pose0.getOrigin();
    // Box axes are the basis columns; overlap[i][j] = |axis i of box 0 . axis j of box 1|.
    btScalar overlap[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            overlap[i][j] = btFabs(r0[0][i] * r1[0][j] + r0[1][i] * r1[1][j] + r0[2][i] * r1[2][j]);
        const btScalar along = r0[0][i] * d.x() + r0[1][i] * d.y() + r0[2][i] * d.z();
        const btScalar reach = h0[i] + h1[0] * overlap[i][0] + h1[1] * overlap[i][1] + h1[2] * overlap[i][2];
        if (btFabs(along) - reach > kSeparationSlack)
            return true;
    }
    for (int j = 0; j < 3; ++j) {
        const btScalar along = r1[0][j] * d.x() + r1[1][j] * d.y() + r1[2][j] * d.z();
        const btScalar reach = h0[0] * overlap[0][j] + h0[1] * overlap[1][j] + h0[2] * overlap[2][j] + h1[j];
        if (btFabs(along) - reach > kSeparationSlack)
            return true;
    }
    return false;
}

}  // namespace engine::bullet
