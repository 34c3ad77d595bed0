/*
 * Checks the order in which component hooks run, how destruction and cloning treat handles, and
 * how transforms combine through parents. The lifecycle tests share one fixture: its recorder
 * components append "tag:hook" strings to a vector reached through a global pointer, and each test
 * compares that vector with the exact sequence it expects. Hooks fire both from direct calls such
 * as AddComponent or SetActive and from Engine::Frame, so tests clear the vector between setup and
 * the part they measure. The transform tests use no recorder and compare poses within small
 * tolerances.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Core.h"

using namespace engine;

namespace {

// Borrowed from the running fixture; null turns recording off, so a hook that fires outside a test
// writes nothing.
std::vector<std::string>* g_calls = nullptr;

// Logs each hook under the tag held at that moment. Hooks that run inside AddComponent come before
// the caller can set the tag, so they are logged with an empty one, as ":Awake".
class Recorder : public Component {
    DECLARE_COMPONENT(Recorder)
public:
    std::string tag;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const char* hook) {
        if (g_calls)
            g_calls->push_back(tag + ":" + hook);
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls = &calls; }
    // Members are destroyed in reverse order, so calls goes before engine. Clearing the pointer
    // here keeps hooks that run while the engine is torn down from writing to a dead vector.
    void TearDown() override { g_calls = nullptr; }
    // The scene owns the result; the raw pointer is good only until the object is destroyed. A
    // null parent makes a root object.
    Recorder* Make(const std::string& name, GameObject* parent = nullptr) {
        GameObject* go = engine.scene().CreateGameObject(name, parent ? parent->transform() : nullptr);
        auto* r = go->AddComponent<Recorder>();
        r->tag = name;
        return r;
    }
    Engine engine;
    std::vector<std::string> calls;
};

TEST_F(LifecycleTest, CreationHooksOfAllObjectsRunBeforeAnyStart) {
    // tag is set after AddComponent, so name the first hooks by the object's order instead.
    GameObject* a = engine.scene().CreateGameObject("a");
    GameObject* b = engine.scene().CreateGameObject("b");
    a->AddComponent<Recorder>()->tag = "a";
    b->AddComponent<Recorder>()->tag = "b";
    // Drops the Awake and OnEnable entries, which were already logged during AddComponent with
    // empty tags. What remains must come from the frame below.
    calls.clear();
    engine.Frame(0.016);
    // Grouped by hook, not by object: b starts before a gets its first update.
    std::vector<std::string> expected{"a:Start", "b:Start", "a:Update", "b:Update"};
    EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, DisableEnableAndDeferredDestroyOrder) {
    Recorder* r = Make("x");
    engine.Frame(0.016);
    calls.clear();
    // Disabling and enabling call their hooks at once, outside any frame. Start is not expected a
    // second time after the component is enabled again.
    r->set_enabled(false);
    engine.Frame(0.016);  // no Update while disabled
    r->set_enabled(true);
    Handle<Recorder> handle(r);
    // Destruction is only queued here, so the object still gets its Update in the next frame, then
    // OnDisable and OnDestroy at the end of it.
    Object::Destroy(r->gameObject());
    EXPECT_TRUE(handle);  // still there until the end of the frame
    engine.Frame(0.016);
    EXPECT_FALSE(handle);
    std::vector<std::string> expected{"x:OnDisable", "x:OnEnable", "x:Update", "x:OnDisable", "x:OnDestroy"};
    EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, InactiveObjectAwakensWhenActivated) {
    GameObject* go = engine.scene().CreateGameObject("sleeper");
    go->SetActive(false);
    // Adding a component to an inactive object runs no hook, so the tag is in place before Awake
    // and the later entries carry "s".
    auto* r = go->AddComponent<Recorder>();
    r->tag = "s";
    EXPECT_TRUE(calls.empty());
    // Awake and OnEnable run inside this call; no frame is needed. Start is absent from the
    // expected list because no frame follows.
    go->SetActive(true);
    std::vector<std::string> expected{"s:Awake", "s:OnEnable"};
    EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, DestroyingParentDestroysChildrenAndClearsHandles) {
    Recorder* parent = Make("p");
    Recorder* child = Make("c", parent->gameObject());
    Handle<GameObject> child_object(child->gameObject());
    Handle<Recorder> child_component(child);
    // Takes effect before returning, so the child's handles must read as empty without a frame.
    // The raw pointers parent and child dangle from here on; only the handles may be asked.
    Object::DestroyImmediate(parent->gameObject());
    EXPECT_FALSE(child_object);
    EXPECT_FALSE(child_component);
    EXPECT_EQ(engine.scene().Find("c"), nullptr);
}

// One handle for each case that cloning must tell apart: a child of the cloned object, an object
// outside it, and the component itself. The plain value shows that ordinary fields are copied too.
class Holder : public Component {
    DECLARE_COMPONENT(Holder)
public:
    Handle<GameObject> inside;
    Handle<GameObject> outside;
    Handle<Holder> self;
    int value = 0;
};

TEST_F(LifecycleTest, InstantiateRemapsHandlesIntoTheClonedSubtree) {
    // The test holds the template through templ and passes only a raw pointer to Instantiate, so
    // templ must outlive that call.
    auto templ = GameObject::CreateTemplate("coin");
    GameObject* sparkle = templ->CreateChild("sparkle");
    GameObject* elsewhere = engine.scene().CreateGameObject("elsewhere");
    auto* holder = templ->AddComponent<Holder>();
    holder->value = 7;
    holder->inside = sparkle;
    holder->outside = elsewhere;
    holder->self = holder;

    GameObject* clone = engine.scene().Instantiate(templ.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->name(), "coin(Clone)");
    auto* cloned = clone->GetComponent<Holder>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->value, 7);
    EXPECT_EQ(cloned->self.get(), cloned);                         // into the subtree: remapped
    EXPECT_EQ(cloned->inside.get(), clone->FindChild("sparkle"));  // child counterpart
    // A handle copied unchanged would still point at the template's child and fail here.
    EXPECT_NE(cloned->inside.get(), sparkle);
    EXPECT_EQ(cloned->outside.get(), elsewhere);  // outside: kept
    EXPECT_EQ(holder->self.get(), holder);        // the template is untouched
}

TEST_F(LifecycleTest, ClonesKeepTheStaticFlagOfEachObject) {
    auto templ = GameObject::CreateTemplate("body");
    GameObject* cover = templ->CreateChild("cover");
    GameObject* lamp = cover->CreateChild("lamp");
    templ->SetStaticRecursively(true);
    // Cleared after the recursive call, which would otherwise set it again. The lamp then differs
    // from its parent and root, so a clone that spread the root's flag downwards would be caught.
    lamp->isStatic = false;
    GameObject* clone = engine.scene().Instantiate(templ.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->isStatic);
    EXPECT_TRUE(clone->FindChild("cover")->isStatic);
    EXPECT_FALSE(clone->FindChild("cover/lamp")->isStatic);
}

TEST(TransformTest, EulerOrderAndReadBack) {
    // A quarter turn about y must carry forward, the z axis, onto positive x; a turn the other way
    // would give x = -1.
    Quaternion q = Quaternion::Euler(0, 90, 0);
    Vector3 f = q * Vector3::forward();
    EXPECT_NEAR(f.x, 1.0f, 1e-5f);
    EXPECT_NEAR(f.z, 0.0f, 1e-5f);
    struct Case {
        Vector3 euler;
    };
    for (Case c : {Case{{10, 20, 30}}, Case{{350, 5, 270}}, Case{{45, 180, 0}}}) {
        // Different Euler triples can describe the same rotation, so the angles read back are not
        // compared with the input one by one. They are turned into a quaternion again and the
        // angle between the two rotations is measured.
        Vector3 back = Quaternion::Euler(c.euler).eulerAngles();
        Quaternion again = Quaternion::Euler(back);
        EXPECT_LT(Quaternion::Angle(again, Quaternion::Euler(c.euler)), 0.05f);
        EXPECT_GE(back.x, 0.0f);
        EXPECT_LT(back.y, 360.0f);
    }
}

TEST(TransformTest, SetParentKeepsOrResetsWorldPose) {
    Engine engine;
    GameObject* parent = engine.scene().CreateGameObject("parent");
    parent->transform()->set_position({1, 2, 3});
    parent->transform()->set_rotation(Quaternion::Euler(0, 90, 0));
    GameObject* child = engine.scene().CreateGameObject("child");
    child->transform()->set_position({5, 0, 0});
    // With true the world position stays and the local one is recomputed. The offset from the
    // parent is (5,0,0) - (1,2,3) = (4,-2,-3); undoing the quarter turn about y gives a local
    // position of (3,-2,4).
    child->transform()->SetParent(parent->transform(), true);
    Vector3 p = child->transform()->position();
    EXPECT_NEAR(p.x, 5, 1e-4);
    EXPECT_NEAR(p.y, 0, 1e-4);
    Vector3 local = parent->transform()->InverseTransformPoint({5, 0, 0});
    EXPECT_NEAR(child->transform()->localPosition().x, local.x, 1e-4);
    GameObject* other = engine.scene().CreateGameObject("other");
    other->transform()->set_localPosition({1, 0, 0});
    // With false the local position stays and the world one changes: (1,0,0) turned by 90 degrees
    // about y is (0,0,-1), and adding the parent's position gives (1,2,2).
    other->transform()->SetParent(parent->transform(), false);
    Vector3 w = parent->transform()->TransformPoint({1, 0, 0});
    EXPECT_NEAR(other->transform()->position().x, w.x, 1e-4);
    EXPECT_NEAR(other->transform()->position().z, w.z, 1e-4);
}

TEST(TransformTest, KeptWorldViewsFollowEveryChangeAbove) {
    // The world rotation and the inverse world matrix are kept between changes; after each change of
    // the object, an ancestor or the parent link they must equal what the chain gives afresh.
    Engine engine;
    Scene& scene = engine.scene();
    Transform* top = scene.CreateGameObject("top")->transform();
    Transform* middle = scene.CreateGameObject("middle", top)->transform();
    Transform* leaf = scene.CreateGameObject("leaf", middle)->transform();
    Transform* other = scene.CreateGameObject("other")->transform();
    // Turned in advance so that moving the leaf under it really changes the leaf's world rotation;
    // an unturned parent could hide a stale value.
    other->set_rotation(Quaternion::Euler(0, 0, 45));
    leaf->set_localPosition({1, 2, 3});
    // Rebuilds both views without reading the kept ones: the rotation by multiplying local
    // rotations from the leaf up to the root, each parent on the left, and the local point by
    // inverting the leaf's full matrix.
    auto expect_fresh = [&](const char* step) {
        SCOPED_TRACE(step);
        Quaternion rotation = leaf->localRotation();
        for (Transform* t = leaf->parent(); t; t = t->parent())
            rotation = t->localRotation() * rotation;
        EXPECT_LT(Quaternion::Angle(leaf->rotation(), rotation), 0.01f);
        const Vector3 world{4, -1, 2};
        const Vector3 local = leaf->localToWorldMatrix().inverse().MultiplyPoint3x4(world);
        EXPECT_LT(Vector3::Distance(leaf->InverseTransformPoint(world), local), 1e-4f);
    };
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    // The steps build on one another and their order matters. The first changes nothing, so the
    // views are read once before anything can make them stale. The old parent turns only after the
    // leaf has left it, when that turn must no longer affect the leaf.
    const std::vector<Change> changes = {
        {"nothing yet", [] {}},
        {"top turns", [&] { top->set_rotation(Quaternion::Euler(0, 90, 0)); }},
        {"top moves",
         [&] {
             top->set_position({3, 0, -2});
         }},
        {"middle scales",
         [&] {
             middle->set_localScale({2, 2, 2});
         }},
        {"middle turns", [&] { middle->set_localRotation(Quaternion::Euler(30, 0, 0)); }},
        {"leaf turns", [&] { leaf->set_rotation(Quaternion::Euler(0, 10, 20)); }},
        {"leaf moves to another parent", [&] { leaf->SetParent(other, false); }},
        {"the old parent turns", [&] { middle->set_localRotation(Quaternion::Euler(0, 0, 80)); }},
        {"the new parent turns", [&] { other->set_rotation(Quaternion::Euler(10, 0, 0)); }},
        {"leaf goes to the root", [&] { leaf->SetParent(nullptr, true); }},
    };
    for (const Change& change : changes) {
        change.apply();
        expect_fresh(change.name);
        expect_fresh(change.name);  // asked again with nothing changed
    }
}

}  // namespace
