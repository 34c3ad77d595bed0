/*
 * Exercises the helpers that walk, search, activate, move and strip object hierarchies, on a small
 * tree built afresh for each test. The fixture owns an engine and a root object, and tests hang
 * named children below it and check the resulting order, parents or components. Some results need
 * the engine to run frames first, such as a coroutine's movement or the removal of stripped
 * objects.
 */
#include <gtest/gtest.h>

#include "app/framework/helpers/GameHelper.h"
#include "app/framework/helpers/TransformExtensions.h"
#include "app/framework/routines/GameHelperZv.h"
#include "engine/core/Core.h"
#include "engine/render/MeshFilter.h"

using namespace engine;

namespace {

// Carries no behaviour of its own. It stands for a script component in searches and stripping, and
// serves as the host on which a coroutine can be started.
class Marker : public Component {
    DECLARE_COMPONENT(Marker)
};

// Moves its object out of its parent when disabled, as a pooled effect that despawns itself does.
class ShelveOnDisable : public Component {
    DECLARE_COMPONENT(ShelveOnDisable)

public:
    Handle<Transform> shelf;
    // Changing the parent here alters the old parent's child list while GameHelper::SetActive may
    // still be working through it.
    void OnDisable() override { transform()->SetParent(shelf.get(), true); }
};

class SceneHelpersTest : public ::testing::Test {
protected:
    // Must stay declared before root, whose initialiser already uses the engine's scene.
    Engine engine;
    GameObject* root = engine.scene().CreateGameObject("root");
    GameObject* Child(GameObject* parent, const char* name) {
        return engine.scene().CreateGameObject(name, parent->transform());
    }
};

TEST_F(SceneHelpersTest, HierarchyWalksAndSearches) {
    GameObject* a = Child(root, "a");
    GameObject* a1 = Child(a, "target");
    GameObject* b = Child(root, "target");
    // The walk goes depth first and starts with the root itself, so a's child comes before a's
    // sibling b.
    std::vector<GameObject*> order = GameHelperZv::get_scene_objects_in_hierarchy(root);
    EXPECT_EQ(order, (std::vector<GameObject*>{root, a, a1, b}));
    // Two objects share this name. Without the deep search the direct child b is found, and with
    // it a1 is found, because a1 comes first in the depth-first walk.
    EXPECT_EQ(GameHelperZv::find_transform_in_children(root->transform(), "target", false), b->transform());
    EXPECT_EQ(GameHelperZv::find_transform_in_children(root->transform(), "target", true), a1->transform());
    EXPECT_TRUE(GameHelperZv::is_in_hierarchy(root->transform(), a1->transform()));
    // An object does not count as being inside its own hierarchy.
    EXPECT_FALSE(GameHelperZv::is_in_hierarchy(a1->transform(), a1->transform()));
    EXPECT_EQ(GameHelperZv::get_scene_object_scene_hierarchy(a1->transform()), "/root/a/target");
    EXPECT_EQ(GameHelperZv::get_scene_object_hierarchy(a1->transform()), "Main/root/a/target");
}

TEST_F(SceneHelpersTest, SortedComponentsByDepthTakeActiveLastLevel) {
    GameObject* group = Child(root, "group");
    // Created as b before a, so the order expected below can come only from sorting.
    Child(group, "b")->AddComponent<Marker>();
    Child(group, "a")->AddComponent<Marker>();
    GameObject* hidden = Child(group, "c");
    hidden->AddComponent<Marker>();
    hidden->SetActive(false);
    // Depth 0 is the level of group, so depth 1 reaches its children. The inactive c is left out
    // here, whereas get_components_in_direct_children below includes it and finds three.
    auto level1 = GameHelperZv::get_sorted_components_in_children<Marker>(root->transform(), 1, true);
    ASSERT_EQ(level1.size(), 2u);
    EXPECT_EQ(level1[0]->object_name(), "a");
    EXPECT_EQ(level1[1]->object_name(), "b");
    EXPECT_TRUE(GameHelperZv::get_sorted_components_in_children<Marker>(root->transform(), -1, true).empty());
    EXPECT_EQ(GameHelperZv::get_components_in_direct_children<Marker>(group->transform(), true).size(), 3u);
}

TEST_F(SceneHelpersTest, SetActiveReachesEveryDescendantAndAddChildToTargetTakesLayer) {
    GameObject* child = Child(root, "child");
    GameObject* grandchild = Child(child, "grandchild");
    GameHelper::SetActive(root, false);
    // activeSelf is the object's own flag, so this shows that the helper switched the grandchild
    // itself and did not just hide it through its parent.
    EXPECT_FALSE(grandchild->activeSelf());
    GameHelper::SetActive(root, true);
    EXPECT_TRUE(grandchild->activeSelf());

    GameObject* target = engine.scene().CreateGameObject("target");
    target->set_layer(5);
    // The child sits at the world origin, so keeping its world position under this target would
    // give a local x of -3. The zero expected below shows that it is moved onto the target.
    target->transform()->set_position(Vector3{3, 0, 0});
    GameHelper::AddChildToTarget(target->transform(), child->transform());
    EXPECT_EQ(child->transform()->localPosition(), Vector3::zero());
    EXPECT_EQ(grandchild->layer(), 5);
}

TEST_F(SceneHelpersTest, SetActiveReachesEveryChildWhenHooksMoveChildrenAway) {
    GameObject* shelf = engine.scene().CreateGameObject("shelf");
    std::vector<GameObject*> children;
    for (const char* name : {"c1", "c2", "c3"}) {
        GameObject* child = Child(root, name);
        child->AddComponent<ShelveOnDisable>()->shelf = shelf->transform();
        children.push_back(child);
    }
    // Each child leaves root as it is disabled. A plain walk by index would skip one: once c1 has
    // gone, c2 moves to index 0 and index 1 is already c3.
    GameHelper::SetActive(root, false);
    for (GameObject* child : children) {
        EXPECT_FALSE(child->activeSelf()) << child->name();
        EXPECT_EQ(child->transform()->parent(), shelf->transform()) << child->name();
    }
    EXPECT_FALSE(root->activeSelf());
}

TEST_F(SceneHelpersTest, AddNewChildAndSingleAxisSetters) {
    root->transform()->set_position(Vector3{10, 0, 0});
    Transform* child = TransformExtensions::AddNewChild(root->transform(), "Despawned");
    EXPECT_EQ(child->parent(), root->transform());
    EXPECT_EQ(child->localPosition(), Vector3::zero());
    TransformExtensions::SetLocalPosY(child, 4.0f);
    // Sets the world x, so with the parent at 10 the local x becomes 1 - 10 = -9, while the local
    // y of 4 is kept.
    TransformExtensions::SetPosX(child, 1.0f);
    EXPECT_EQ(child->localPosition(), (Vector3{-9, 4, 0}));
}

TEST_F(SceneHelpersTest, LerpRoutineEndsOnItsEndPoint) {
    auto* host = root->AddComponent<Marker>();
    GameObject* mover = Child(root, "mover");
    host->StartCoroutine(
        GameHelperZv::lerp_position_routine(mover->transform(), Vector3::zero(), Vector3{0, 0, 10}, 0.5f));
    // Twenty frames of 0.05 make one second, twice the routine's duration. The exact comparison
    // needs the routine to finish on the end point and not merely near it.
    engine.RunFrames(20, 0.05);
    EXPECT_EQ(mover->transform()->localPosition(), (Vector3{0, 0, 10}));
}

TEST_F(SceneHelpersTest, StripKeepsVisualComponentsAndDropsScriptOnlyLeaves) {
    root->AddComponent<MeshFilter>();
    root->AddComponent<Marker>();
    GameObject* leaf = Child(root, "leaf");
    leaf->AddComponent<Marker>();
    // A handle turns false once its object is destroyed, so it can be tested afterwards where the
    // raw pointer could not.
    Handle<GameObject> leaf_handle(leaf);
    GameHelperZv::strip_down_to_visual_only(root);
    // The checks wait for one frame so that deferred removals have been carried out.
    engine.Frame(0.02);
    EXPECT_FALSE(leaf_handle);
    EXPECT_NE(root->GetComponent<MeshFilter>(), nullptr);
    EXPECT_EQ(root->GetComponent<Marker>(), nullptr);
}

TEST_F(SceneHelpersTest, InstantiateSingletonRefusesSecondOfSameType) {
    auto made = GameObject::CreateTemplate("Hud(Clone)");
    made->AddComponent<Marker>();
    LogCapture log;
    // The template already carries a Marker, yet this call succeeds, so a template does not count
    // as an existing instance. The new object also loses the "(Clone)" ending.
    Marker* first = GameHelperZv::instantiate_singleton<Marker>(made.get(), true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->object_name(), "Hud");
    // The second request creates nothing: it returns null and logs one error with the shortened
    // name.
    EXPECT_EQ(GameHelperZv::instantiate_singleton<Marker>(made.get(), true), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Duplicate Instantiation Detected! Hud"), 1);
    Object::DestroyImmediate(first->gameObject());
}

}  // namespace
