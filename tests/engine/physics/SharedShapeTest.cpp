// Colliders of equal geometry share one collision shape: spawned and pooled coins find their size's
// shape ready instead of building it again. Sizes, scales and layers that differ get their own.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// A coin-like body: a Rigidbody with one collider on the same object.
struct CoinShapeCase {
    // A callback, because a collider can only be added to an object that already exists. Make
    // calls it last, so the two bodies of a case each get a collider built from scratch.
    std::function<Collider*(GameObject*)> collider;
    Vector3 scale{1, 1, 1};
    int layer = 0;
};

Collider* Box(GameObject* go, Vector3 size, Vector3 center = {}) {
    auto* box = go->AddComponent<BoxCollider>();
    box->set_size(size);
    box->set_center(center);
    return box;
}
Collider* Disc(GameObject* go, float radius, float thickness) {
    auto* disc = go->AddComponent<MeshCollider>();
    disc->SetDisc(radius, thickness);
    return disc;
}
Collider* Sphere(GameObject* go, float radius) {
    auto* sphere = go->AddComponent<SphereCollider>();
    sphere->set_radius(radius);
    return sphere;
}
// Four corner points form a small tetrahedron. Each call hands over a new list of points, so two
// hulls are equal in content but not built from one common mesh object; the last sharing case
// expects them to stay apart.
Collider* Hull(GameObject* go) {
    auto* hull = go->AddComponent<MeshCollider>();
    hull->SetMesh({{0, 0, 0}, {0.1f, 0, 0}, {0, 0.1f, 0}, {0, 0, 0.1f}});
    hull->set_convex(true);
    return hull;
}

// The text in what also becomes the test's name, so two cases must still differ after their
// punctuation and spaces have turned into underscores.
struct SharingCase {
    const char* what;
    CoinShapeCase a, b;
    bool shared;
};

// googletest builds a new fixture for each parameter, so each case starts with its own engine and
// physics system and no bodies from the case before.
class SharedShapeTest : public ::testing::TestWithParam<SharingCase> {
protected:
    void SetUp() override { physics = engine.AddSystem<PhysicsSystem>(); }
    // Layer and scale are set before the collider is added, so the first physics step already sees
    // their final values.
    Collider* Make(const CoinShapeCase& shape_case, const std::string& name) {
        GameObject* go = engine.scene().CreateGameObject(name);
        go->set_layer(shape_case.layer);
        go->transform()->set_localScale(shape_case.scale);
        go->AddComponent<Rigidbody>();
        return shape_case.collider(go);
    }
    Engine engine;
    PhysicsSystem* physics = nullptr;
};

const Vector3 kCoin{0.3f, 0.06f, 0.3f};

// Builds both bodies, lets physics run, then compares the two shape pointers. Both bodies live in
// the same scene at the same time, so the second has the chance to pick up the first one's shape.
TEST_P(SharedShapeTest, EqualGeometrySharesAShapeAndAnyDifferenceDoesNot) {
    const SharingCase& c = GetParam();
    Collider* a = Make(c.a, "a");
    Collider* b = Make(c.b, "b");
    // The frame lasts exactly one fixed time step, giving physics its turn before the shapes are
    // read.
    engine.RunFrames(1, Time::fixedDeltaTime());
    // The identity is an untyped pointer that is compared and never dereferenced.
    const void* shape_a = physics->ShapeIdentity(*a);
    const void* shape_b = physics->ShapeIdentity(*b);
    // Without these two checks a pair of null identities would compare equal and pass as a shared
    // shape.
    ASSERT_NE(shape_a, nullptr);
    ASSERT_NE(shape_b, nullptr);
    EXPECT_EQ(shape_a == shape_b, c.shared);
}

// Sharing is expected to depend on the resulting geometry. Mirroring a box with scale -1 on x
// leaves it the same box, while scale 2 turns 0.3 x 0.06 x 0.3 into 0.6 x 0.12 x 0.6 and needs
// another shape. Layer 9 against layer 0 also splits, though the size is equal.
INSTANTIATE_TEST_SUITE_P(
    Coins, SharedShapeTest,
    ::testing::Values(SharingCase{"boxes of one size",
                                  {[](GameObject* g) { return Box(g, kCoin); }},
                                  {[](GameObject* g) { return Box(g, kCoin); }},
                                  true},
                      SharingCase{"boxes of one size, centred apart",
                                  {[](GameObject* g) { return Box(g, kCoin); }},
                                  {[](GameObject* g) {
                                      // The centre is raised by 0.1 and sharing is still expected,
                                      // so an offset must not become part of what tells shapes
                                      // apart.
                                      return Box(g, kCoin, {0, 0.1f, 0});
                                  }},
                                  true},
                      SharingCase{"a mirrored box",
                                  {[](GameObject* g) { return Box(g, kCoin); }, {1, 1, 1}},
                                  {[](GameObject* g) { return Box(g, kCoin); }, {-1, 1, 1}},
                                  true},
                      SharingCase{"boxes of two sizes",
                                  {[](GameObject* g) { return Box(g, kCoin); }},
                                  {[](GameObject* g) { return Box(g, kCoin * 2.0f); }},
                                  false},
                      SharingCase{"one size at two scales",
                                  {[](GameObject* g) { return Box(g, kCoin); }, {1, 1, 1}},
                                  {[](GameObject* g) { return Box(g, kCoin); }, {2, 2, 2}},
                                  false},
                      SharingCase{"one size on two layers",
                                  {[](GameObject* g) { return Box(g, kCoin); }, {1, 1, 1}, 0},
                                  {[](GameObject* g) { return Box(g, kCoin); }, {1, 1, 1}, 9},
                                  false},
                      SharingCase{"discs of one size",
                                  {[](GameObject* g) { return Disc(g, 0.15f, 0.06f); }},
                                  {[](GameObject* g) { return Disc(g, 0.15f, 0.06f); }},
                                  true},
                      SharingCase{"discs of two thicknesses",
                                  {[](GameObject* g) { return Disc(g, 0.15f, 0.06f); }},
                                  {[](GameObject* g) { return Disc(g, 0.15f, 0.08f); }},
                                  false},
                      SharingCase{"a box and a sphere",
                                  {[](GameObject* g) {
                                      // A unit box and a sphere of radius 0.5 both measure 1 along
                                      // each axis, so a comparison of extents alone would wrongly
                                      // match them.
                                      return Box(g, {1, 1, 1});
                                  }},
                                  {[](GameObject* g) { return Sphere(g, 0.5f); }},
                                  false},
                      SharingCase{"spheres of one size",
                                  {[](GameObject* g) { return Sphere(g, 0.2f); }},
                                  {[](GameObject* g) { return Sphere(g, 0.2f); }},
                                  true},
                      SharingCase{"hulls of one mesh",
                                  {[](GameObject* g) { return Hull(g); }},
                                  {[](GameObject* g) { return Hull(g); }},
                                  false}),
    [](const ::testing::TestParamInfo<SharingCase>& info) {
        // googletest accepts only letters, digits and underscores here. "boxes of one size,
        // centred apart" becomes "boxes_of_one_size__centred_apart", the comma and the space
        // giving one underscore each.
        std::string name = info.param.what;
        // The characters are changed in place through the reference. The cast matters because
        // isalnum is undefined for negative char values other than EOF.
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

class SharedShapeLifeTest : public ::testing::Test {
protected:
    void SetUp() override { physics = engine.AddSystem<PhysicsSystem>(); }
    // Returns the object and not the collider, since the pooling test switches the whole object
    // off and on and clones it.
    GameObject* Coin(const std::string& name, Transform* parent = nullptr) {
        GameObject* go = engine.scene().CreateGameObject(name, parent);
        go->AddComponent<Rigidbody>();
        Box(go, kCoin);
        return go;
    }
    void Step() { engine.RunFrames(1, Time::fixedDeltaTime()); }
    Engine engine;
    PhysicsSystem* physics = nullptr;
};

// Follows one pointer through a pool cycle: it is noted while the coin is active, gone while the
// coin is inactive, and expected again after reactivation and on a clone. As no other coin holds
// the shape meanwhile, it has to outlast its last active user.
TEST_F(SharedShapeLifeTest, APooledCoinComesBackToItsSizesShape) {
    GameObject* coin = Coin("coin");
    Step();
    const void* before = physics->ShapeIdentity(*coin->GetComponent<BoxCollider>());
    coin->SetActive(false);  // back in the pool: the only coin of its size
    Step();
    // The step after SetActive(false) comes first, so the collider has left the simulation by the
    // time it is asked and reports no shape.
    EXPECT_EQ(physics->ShapeIdentity(*coin->GetComponent<BoxCollider>()), nullptr);
    coin->SetActive(true);
    Step();
    EXPECT_EQ(physics->ShapeIdentity(*coin->GetComponent<BoxCollider>()), before);
    // Cloned while the original is active, so two live coins of one size now have to point to the
    // same shape.
    GameObject* spawned = engine.scene().Instantiate(coin);
    Step();
    EXPECT_EQ(physics->ShapeIdentity(*spawned->GetComponent<BoxCollider>()), before);
}

TEST_F(SharedShapeLifeTest, ChildrenOfACompoundBodyKeepShapesOfTheirOwn) {
    // Two colliders of the coin's size under one body (a compound): each child's shape names its own
    // collider for the per-collider layer filter, so neither takes the shared one.
    GameObject* single = Coin("single");
    // The body object carries the only Rigidbody here; the child has just a collider and so joins
    // its parent's body.
    GameObject* body = engine.scene().CreateGameObject("body");
    body->AddComponent<Rigidbody>();
    // With a width of 0.3, centres at 0.2 and -0.2 give spans of 0.05 to 0.35 and -0.35 to -0.05,
    // so the boxes do not overlap. The offsets alone would not prevent sharing, as the sharing
    // cases above show.
    Collider* first = Box(body, kCoin, {0.2f, 0, 0});
    GameObject* child = engine.scene().CreateGameObject("child", body->transform());
    Collider* second = Box(child, kCoin, {-0.2f, 0, 0});
    Step();
    // The lone coin supplies the reference pointer that both compound colliders must differ from.
    const void* shared = physics->ShapeIdentity(*single->GetComponent<BoxCollider>());
    EXPECT_NE(physics->ShapeIdentity(*first), shared);
    EXPECT_NE(physics->ShapeIdentity(*second), shared);
    // The two must also differ from each other; sharing a second shape between them would pass the
    // checks above.
    EXPECT_NE(physics->ShapeIdentity(*first), physics->ShapeIdentity(*second));
}

}  // namespace
