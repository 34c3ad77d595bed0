/*
 * Exercises two ways of reusing objects, both against a live Engine. The first half drives a
 * manager whose pools are looked up by template name: elements are added, Initialize makes the
 * clones, and the tests then spawn, despawn and count what is free. The second half drives a typed
 * pool that grows from one component in the scene, handing out with GetFree and taking back with
 * Recycle. Both halves also match log text through LogCapture, so rewording one of those messages
 * fails a test.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/framework/helpers/IResetable.h"
#include "app/framework/resources/DestroyAfterTime.h"
#include "app/framework/resources/SceneObjectPool.h"
#include "app/framework/resources/SpawnPoolManager.h"
#include "engine/core/Core.h"

using namespace engine;

namespace {

// gtest runs TearDown before the fixture's members are destroyed. The manager is therefore gone
// while the templates, which its elements hold as raw pointers, and the engine still exist. Keep
// engine as the first member, so that it is also the last one destroyed.
class SpawnPoolTest : public ::testing::Test {
protected:
    Engine engine;
    std::unique_ptr<GameObject> popup = GameObject::CreateTemplate("Popup");
    std::unique_ptr<GameObject> sparkle = GameObject::CreateTemplate("Sparkle");
    // Stays null until a test sets up a manager, which is why TearDown checks it.
    SpawnPoolManager* pools = nullptr;

    // The element has to be in the list before Initialize runs, because that call does the
    // prefilling: after Build(3, false) three objects are free though nothing was spawned yet.
    void Build(int amount, bool keep_enabled) {
        pools = engine.scene().CreateGameObject("SpawnPoolManager")->AddComponent<SpawnPoolManager>();
        pools->spawnPoolElements.push_back({popup.get(), amount, keep_enabled, {}});
        pools->Initialize();
    }
    void TearDown() override {
        if (pools)
            Object::DestroyImmediate(pools->gameObject());
    }
};

TEST_F(SpawnPoolTest, HandsOutPrefilledLastMadeFirstThenNewCloneNamedLikeTemplate) {
    Build(3, false);
    ASSERT_EQ(pools->FreeCount("Popup"), 3u);
    std::vector<GameObject*> spawned;
    // One spawn more than the three prefilled objects, so the last pass finds the pool empty and
    // has to get a new clone.
    for (int i = 0; i < 4; ++i)
        spawned.push_back(pools->Spawn(popup.get(), Vector3{1, 2, 3}, Quaternion::identity(), true));
    std::set<GameObject*> distinct(spawned.begin(), spawned.end());
    EXPECT_EQ(distinct.size(), 4u);
    for (GameObject* object : spawned) {
        EXPECT_EQ(object->name(), "Popup");
        EXPECT_TRUE(object->activeSelf());
    }
    EXPECT_EQ(spawned[0]->transform()->position(), (Vector3{1, 2, 3}));
    for (GameObject* object : spawned)
        pools->Despawn(object);
    // The clone made on demand joins the pool when it is despawned, so the pool has grown from 3
    // to 4.
    EXPECT_EQ(pools->FreeCount("Popup"), 4u);
    EXPECT_FALSE(spawned[0]->activeSelf());
    // Free objects are parked under a common parent instead of staying where they were spawned.
    EXPECT_EQ(spawned[0]->transform()->parent()->gameObject()->name(), "Despawned");
    // Reuse is last-in first-out.
    EXPECT_EQ(pools->Spawn(popup.get(), true), spawned[3]);
}

TEST_F(SpawnPoolTest, SecondDespawnIsLoggedAndNeverHandsOneObjectToTwoUsers) {
    // A pool of one makes a double entry visible: if the second Despawn stored the object again,
    // the free count would be 2 and both later spawns would return the same pointer.
    Build(1, false);
    GameObject* object = pools->Spawn(popup.get(), true);
    pools->Despawn(object);
    // Capturing starts after the first, valid despawn, so the count of 1 belongs to the second one
    // alone.
    LogCapture log;
    pools->Despawn(object);
    EXPECT_EQ(log.Count(LogLevel::Warning, "already in its pool"), 1);
    EXPECT_EQ(pools->FreeCount("Popup"), 1u);
    GameObject* first_user = pools->Spawn(popup.get(), true);
    GameObject* second_user = pools->Spawn(popup.get(), true);
    EXPECT_NE(first_user, second_user);
}

TEST_F(SpawnPoolTest, KeepEnabledPoolLeavesFreeObjectsActive) {
    Build(2, true);
    // Passing false only withholds activation, it does not switch an object off. With keep_enabled
    // the free object is active already and stays so.
    GameObject* object = pools->Spawn(popup.get(), false);
    EXPECT_TRUE(object->activeSelf());
    pools->Despawn(object);
    EXPECT_TRUE(object->activeSelf());
}

TEST_F(SpawnPoolTest, SpawnWithoutActivationLeavesPooledObjectInactive) {
    Build(2, false);
    // The counterpart of the test above: without keep_enabled the free object is inactive, and
    // false leaves it like that.
    GameObject* object = pools->Spawn(popup.get(), false);
    EXPECT_FALSE(object->activeSelf());
}

TEST_F(SpawnPoolTest, DestroyedFreeObjectIsSkippedWithWarning) {
    Build(2, false);
    GameObject* doomed = pools->Spawn(popup.get(), true);
    pools->Despawn(doomed);
    // Reuse is last-in first-out, so the object destroyed here is the very one the next Spawn
    // tries first. That call has to log the dead entry and go on to the other prefilled clone.
    Object::DestroyImmediate(doomed);
    LogCapture log;
    GameObject* object = pools->Spawn(popup.get(), false);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, "null value in our spawn pool list of type Popup"), 1);
    EXPECT_FALSE(object->activeSelf());  // the caller's choice survives the retry
}

TEST_F(SpawnPoolTest, TemplateWithoutPoolIsClonedUnderUnpooledAndDestroyedOnDespawn) {
    Build(1, false);
    // Build made a pool for Popup only, so this template has none. Its clones keep the "(Clone)"
    // suffix, unlike pooled ones, and share one parent.
    GameObject* a = pools->Spawn(sparkle.get(), true);
    GameObject* b = pools->Spawn(sparkle.get(), true);
    EXPECT_EQ(a->name(), "Sparkle(Clone)");
    EXPECT_EQ(a->transform()->parent(), b->transform()->parent());
    EXPECT_EQ(a->transform()->parent()->object_name(), "Unpooled");
    // The handle turns false once its object is destroyed, which the raw pointer could not show.
    Handle<GameObject> handle(a);
    pools->Despawn(a);
    // The destruction is checked after a frame has run, since it need not be complete when Despawn
    // returns.
    engine.Frame(0.02);
    EXPECT_FALSE(handle);
}

TEST_F(SpawnPoolTest, DuplicateTemplateNameIsLoggedAndSkipped) {
    auto twin = GameObject::CreateTemplate("Popup");
    // Set up by hand because Build adds a single element and initializes at once, while this case
    // needs three elements in a fixed order.
    pools = engine.scene().CreateGameObject("SpawnPoolManager")->AddComponent<SpawnPoolManager>();
    pools->spawnPoolElements.push_back({popup.get(), 2, false, {}});
    // The amounts differ on purpose: a free count of 2 proves that the first element with the name
    // wins, where 5 or 7 would mean the twin replaced it or was added to it.
    pools->spawnPoolElements.push_back({twin.get(), 5, false, {}});
    pools->spawnPoolElements.push_back({sparkle.get(), 1, false, {}});
    LogCapture log;
    EXPECT_NO_THROW(pools->Initialize());
    EXPECT_TRUE(pools->IsInitialized());
    EXPECT_EQ(log.Count(LogLevel::Error, "Popup"), 1);
    EXPECT_EQ(pools->FreeCount("Popup"), 2u);
    EXPECT_EQ(pools->FreeCount("Sparkle"), 1u);  // the set-up went on after the duplicate
}

TEST_F(SpawnPoolTest, DestroyAfterTimeDespawnsAndLateTimerNeverTakesBackRespawnedObject) {
    // Added to the template before Build, so that the prefilled clone carries the timer too.
    popup->AddComponent<DestroyAfterTime>()->TimeBeforeDestroy = 1.0f;
    Build(1, false);
    GameObject* object = pools->Spawn(popup.get(), true);
    engine.RunFrames(30, 0.05);  // 1.5 s
    EXPECT_EQ(pools->FreeCount("Popup"), 1u);
    EXPECT_FALSE(object->activeSelf());

    // Despawned early by its user, then handed to a new user: only the new use's timer counts.
    GameObject* again = pools->Spawn(popup.get(), true);
    ASSERT_EQ(again, object);
    // The second use lasts 10 frames, 0.5 s, and is then ended by hand with half of its 1 s still
    // to go.
    engine.RunFrames(10, 0.05);
    pools->Despawn(again);
    GameObject* third = pools->Spawn(popup.get(), true);
    // 16 frames add 0.8 s. That is 1.3 s since the second use began, but only 0.8 s into the
    // third, so the object must still be out.
    engine.RunFrames(16, 0.05);  // the second use's timer would have ended here
    EXPECT_TRUE(third->activeSelf());
    EXPECT_EQ(pools->FreeCount("Popup"), 0u);
    // 22 frames make 1.1 s for the third use, so now its own timer returns the object.
    engine.RunFrames(6, 0.05);
    EXPECT_EQ(pools->FreeCount("Popup"), 1u);
}

TEST_F(SpawnPoolTest, DestroyAfterTimeWithoutDespawnDestroys) {
    auto* timer = engine.scene().CreateGameObject("flash")->AddComponent<DestroyAfterTime>();
    timer->TimeBeforeDestroy = 0.5f;
    // With this set the timer destroys its object instead of handing it to a pool.
    timer->dontAttemptToDespawn = true;
    Handle<GameObject> handle(timer->gameObject());
    // 0.4 s of the 0.5 s have passed here, and 0.6 s after the next four frames.
    engine.RunFrames(8, 0.05);
    EXPECT_TRUE(handle);
    engine.RunFrames(4, 0.05);
    EXPECT_FALSE(handle);
}

// The smallest component the pool can hold. It counts its resets so that a test can tell one call
// from none or two.
class Label : public Component, public IResetable {
    DECLARE_COMPONENT(Label)
public:
    std::string text;
    int resets = 0;
    void Reset() override {
        text.clear();
        ++resets;
    }
};

// The initializers of parent and source use engine, so it has to be declared before them. The
// source is a live scene object, not a template, and the pool uses it as its first member.
class SceneObjectPoolTest : public ::testing::Test {
protected:
    Engine engine;
    GameObject* parent = engine.scene().CreateGameObject("Labels");
    Label* source =
        engine.scene().CreateGameObject("FloatingNumber", parent->transform())->AddComponent<Label>();
};

TEST_F(SceneObjectPoolTest, BuildsNumberedClonesAndGrowsWithoutMaximum) {
    SceneObjectPool<Label> pool(source, 5);
    EXPECT_EQ(pool.PoolSize(), 5);
    std::vector<std::string> names;
    for (int i = 0; i < 5; ++i)
        names.push_back(pool.GetFree()->object_name());
    // The source keeps its plain name and the clones are numbered from 1, so a pool of five ends
    // at 4 and the first object made by growing is number 5.
    EXPECT_EQ(names, (std::vector<std::string>{"FloatingNumber", "FloatingNumber 1", "FloatingNumber 2",
                                               "FloatingNumber 3", "FloatingNumber 4"}));
    Label* sixth = pool.GetFree();
    ASSERT_NE(sixth, nullptr);
    EXPECT_EQ(sixth->object_name(), "FloatingNumber 5");
    EXPECT_EQ(sixth->transform()->parent(), parent->transform());
    EXPECT_EQ(sixth->transform()->localPosition(), (Vector3{0, 1000, 0}));
}

TEST_F(SceneObjectPoolTest, MaximumBelowInitialSizeIsObeyedAndFullPoolGivesNone) {
    LogCapture log;
    // The maximum of 3 wins over the initial size of 5. This is reported when the pool is built,
    // not when it runs out.
    SceneObjectPool<Label> pool(source, 5, 3);
    EXPECT_EQ(log.Count(LogLevel::Warning, "larger initial pool size"), 1);
    EXPECT_EQ(pool.PoolSize(), 3);
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(pool.GetFree(), nullptr);
    EXPECT_TRUE(pool.IsFull());
    EXPECT_EQ(pool.GetFree(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Object pool is full for object FloatingNumber"), 1);
}

TEST_F(SceneObjectPoolTest, RecycledObjectIsResetAndComesBackFirst) {
    SceneObjectPool<Label> pool(source, 3);
    Label* a = pool.GetFree();
    a->text = "+50";
    // Read after GetFree, so the test does not depend on how many resets building or handing out
    // may have caused.
    const int resets = a->resets;
    // Recycle takes the pointer by reference and sets it to null. A second variable is passed so
    // that a still holds the address for the checks below.
    Label* held = a;
    pool.Recycle(held);
    EXPECT_EQ(held, nullptr);
    EXPECT_EQ(a->resets, resets + 1);
    EXPECT_TRUE(a->text.empty());
    EXPECT_EQ(pool.GetFree(), a);
}

TEST_F(SceneObjectPoolTest, RecyclingForeignObjectChangesNothing) {
    SceneObjectPool<Label> pool(source, 2);
    Label* foreign = engine.scene().CreateGameObject("Other")->AddComponent<Label>();
    Label* held = foreign;
    LogCapture log;
    pool.Recycle(held);
    EXPECT_EQ(
        log.Count(LogLevel::Error, "Attempting to recycle an object into a pool it's not being used by."), 1);
    // A refused object stays with its caller, so the pointer is not cleared as it is after a
    // successful Recycle.
    EXPECT_EQ(held, foreign);
    EXPECT_EQ(pool.PoolSize(), 2);
}

// A label that goes back to its pool by itself when it is hidden.
class SelfRecyclingLabel : public Component, public IResetable {
    DECLARE_COMPONENT(SelfRecyclingLabel)
public:
    // Static so that the hook can find the pool from any instance. It must be null whenever no
    // pool is alive, because OnDisable follows it.
    static inline SceneObjectPool<SelfRecyclingLabel>* s_pool = nullptr;
    void Reset() override {}
    void OnDisable() override {
        // Recycle clears the pointer it is given, so it needs a variable of its own, which this
        // cannot be.
        SelfRecyclingLabel* self = this;
        if (s_pool)
            s_pool->Recycle(self);
    }
};

TEST_F(SceneObjectPoolTest, RecycleThatHidesTheObjectSurvivesItsOwnRecycleHook) {
    parent->SetActive(false);  // pooled labels wait hidden under an inactive parent
    auto* first =
        engine.scene().CreateGameObject("Hit", parent->transform())->AddComponent<SelfRecyclingLabel>();
    SceneObjectPool<SelfRecyclingLabel> pool(first, 2);
    SelfRecyclingLabel::s_pool = &pool;
    GameObject* stage = engine.scene().CreateGameObject("Stage");
    SelfRecyclingLabel* shown = pool.GetFree();
    // Moving under the active stage makes the label active in the hierarchy. Without this step the
    // later move back would disable nothing and the hook would not run.
    shown->transform()->SetParent(stage->transform(), true);
    SelfRecyclingLabel* held = shown;
    pool.Recycle(held);  // re-parenting under the hidden parent runs the label's own Recycle
    EXPECT_EQ(held, nullptr);
    EXPECT_EQ(pool.PoolSize(), 2);
    // Both free objects are taken out: had the nested Recycle stored the label twice, a and b
    // would be the same object.
    SelfRecyclingLabel* a = pool.GetFree();
    SelfRecyclingLabel* b = pool.GetFree();
    EXPECT_NE(a, b);
    EXPECT_EQ(a, shown);
    // The pool is local and dies with this test, while its labels live until the engine goes and
    // may still be disabled then.
    SelfRecyclingLabel::s_pool = nullptr;
}

TEST_F(SceneObjectPoolTest, MaximumOfZeroNeverGrows) {
    // Zero is a real limit, not a way of saying unlimited. Leaving the argument out is what allows
    // growth.
    SceneObjectPool<Label> pool(source, 1, 0);
    EXPECT_NE(pool.GetFree(), nullptr);  // the source itself
    EXPECT_EQ(pool.GetFree(), nullptr);
}

}  // namespace
