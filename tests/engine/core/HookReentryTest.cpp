// Hooks that destroy, deactivate, re-parent or add to the objects whose lifecycle is being run.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Core.h"

using namespace engine;

namespace {

struct HookCounts {
    int awakes = 0;
    int enables = 0;
    int disables = 0;
    int destroys = 0;
    int updates = 0;
};

/// A component whose hooks count themselves, then run an action the test gives (which may free it).
class Scripted : public Component {
    DECLARE_COMPONENT(Scripted)
public:
    // Shared so that a test can keep the counts and read them after the component has been freed.
    std::shared_ptr<HookCounts> counts = std::make_shared<HookCounts>();
    // Clones made by Instantiate carry these actions too; the prefab tests below depend on that.
    std::function<void(Scripted*)> on_awake, on_enable, on_disable, on_destroy;

    void Awake() override { Run(++counts->awakes, on_awake); }
    void OnEnable() override { Run(++counts->enables, on_enable); }
    void OnDisable() override { Run(++counts->disables, on_disable); }
    void OnDestroy() override { Run(++counts->destroys, on_destroy); }
    void Update() override { ++counts->updates; }

private:
    // The unnamed parameter takes the raised count and ignores it. Arguments are evaluated before
    // the call, so the count is complete before the action can free the component.
    void Run(int, const std::function<void(Scripted*)>& action) {
        if (action) {
            auto copy = action;  // the action may free this component and its members
            copy(this);
        }
    }
};

class Plain : public Component {
    DECLARE_COMPONENT(Plain)
};

class HookReentryTest : public ::testing::Test {
protected:
    GameObject* Create(const char* name, GameObject* parent = nullptr) {
        return engine.scene().CreateGameObject(name, parent ? parent->transform() : nullptr);
    }
    // Counts by walking the object tree from the roots, independently of the scene's own
    // component_count. If the two differ, the scene still lists a destroyed component or has lost
    // a live one.
    size_t ComponentsInTree() {
        size_t n = 0;
        // A std::function, because the lambda has to call itself by name.
        std::function<void(const GameObject*)> walk = [&](const GameObject* g) {
            n += g->components().size();
            for (const auto& c : g->children())
                walk(c.get());
        };
        for (const auto& root : engine.scene().roots())
            walk(root);
        return n;
    }
    Engine engine;
};

TEST_F(HookReentryTest, DeactivationReachesEveryComponentWhenAHookDestroysASibling) {
    GameObject* go = Create("x");
    Scripted* a = go->AddComponent<Scripted>();
    Scripted* b = go->AddComponent<Scripted>();
    Scripted* c = go->AddComponent<Scripted>();
    auto c_counts = c->counts;
    b->on_disable = [a](Scripted*) { Object::DestroyImmediate(a); };  // shifts the list under the walk
    engine.Frame(0.016);
    go->SetActive(false);
    // With a, b, c in the list, removing `a` from b's hook moves `c` from index 2 to 1. A walk
    // that simply went on to index 2 would miss it.
    EXPECT_EQ(c_counts->disables, 1);
    int updates = c_counts->updates;
    engine.Frame(0.016);
    EXPECT_EQ(c_counts->updates, updates);  // no update on an inactive object
}

TEST_F(HookReentryTest, ChangesToADescendantDuringPropagationKeepItsComponentsInStep) {
    struct Case {
        const char* name;
        std::function<void(GameObject* child, GameObject* elsewhere)> change;
    };
    const Case cases[] = {
        {"deactivate the child", [](GameObject* child, GameObject*) { child->SetActive(false); }},
        {"move the child under an inactive object",
         [](GameObject* child, GameObject* elsewhere) {
             child->transform()->SetParent(elsewhere->transform());
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        GameObject* parent = Create("parent");
        GameObject* child = Create("child", parent);
        GameObject* elsewhere = Create("elsewhere");
        // Inactive beforehand, so moving the child here leaves it inactive for a second reason.
        elsewhere->SetActive(false);
        Scripted* first = parent->AddComponent<Scripted>();
        Scripted* watched = child->AddComponent<Scripted>();
        auto counts = watched->counts;
        // Runs when the parent's own component is disabled, and changes the child while the
        // parent's deactivation is still in progress.
        first->on_disable = [&](Scripted*) { test.change(child, elsewhere); };
        parent->SetActive(false);
        // The child becomes inactive both through the change and through its parent, yet must hear
        // of it once: neither skipped nor told twice.
        EXPECT_EQ(counts->disables, 1);
        EXPECT_FALSE(watched->isActiveAndEnabled());
        // Clears while the locals captured by reference in on_disable still exist, and gives the
        // next case an empty scene.
        engine.scene().Clear();
    }
}

TEST_F(HookReentryTest, ComponentsDestroyedFromTheirObjectsDestroyHooksGetOneOnDestroy) {
    GameObject* go = Create("x");
    Scripted* a = go->AddComponent<Scripted>();
    Scripted* b = go->AddComponent<Scripted>();
    auto a_counts = a->counts;
    auto b_counts = b->counts;
    // Destroying `go` disables `a` first, so `b` is destroyed from inside the destruction that
    // would have reached it anyway.
    a->on_disable = [b](Scripted*) { Object::DestroyImmediate(b); };
    // Asks for the destruction already under way, which must not call OnDestroy again.
    a->on_destroy = [](Scripted* self) { Object::DestroyImmediate(self); };
    Object::DestroyImmediate(go);
    EXPECT_EQ(a_counts->destroys, 1);
    EXPECT_EQ(b_counts->destroys, 1);
    EXPECT_EQ(b_counts->disables, 1);
    EXPECT_EQ(engine.scene().component_count(), ComponentsInTree());
}

TEST_F(HookReentryTest, OnDisableThatDestroysTheOwnerEndsTheComponentsDestructionOnce) {
    GameObject* go = Create("x");
    Scripted* a = go->AddComponent<Scripted>();
    auto counts = a->counts;
    // Destroying `a` disables it, which destroys its owner, whose teardown comes back to `a` while
    // the first call is still on the stack.
    a->on_disable = [go](Scripted*) { Object::DestroyImmediate(go); };
    // A handle tests false once its object is gone, whereas `go` itself would dangle.
    Handle<GameObject> handle(go);
    Object::DestroyImmediate(a);
    EXPECT_FALSE(handle);
    EXPECT_EQ(counts->destroys, 1);
    EXPECT_EQ(engine.scene().component_count(), ComponentsInTree());
}

TEST_F(HookReentryTest, DestroyingAnAncestorFromADestroyHookWaitsForTheEndOfTheFrame) {
    GameObject* parent = Create("parent");
    GameObject* child = Create("child", parent);
    Scripted* a = child->AddComponent<Scripted>();
    // Destroying the parent at once would free the child, whose own destruction is still running.
    a->on_disable = [parent](Scripted*) { Object::DestroyImmediate(parent); };
    Handle<GameObject> parent_handle(parent);
    Handle<GameObject> child_handle(child);
    LogCapture log;
    Object::DestroyImmediate(child);
    EXPECT_FALSE(child_handle);
    // The child is gone, but the parent stays until the frame below ends.
    EXPECT_TRUE(parent_handle);
    engine.Frame(0.016);
    EXPECT_FALSE(parent_handle);
    EXPECT_EQ(engine.scene().component_count(), ComponentsInTree());
}

TEST_F(HookReentryTest, AnObjectBeingDestroyedTakesNoNewChildrenOrComponents) {
    GameObject* go = Create("dying");
    GameObject* other = Create("other");
    auto prefab = GameObject::CreateTemplate("prefab");
    prefab->AddComponent<Scripted>();
    Scripted* a = go->AddComponent<Scripted>();
    Handle<GameObject> kid, clone;
    // A non-null marker that is never dereferenced. Without it, the null check could not tell a
    // refused AddComponent from a hook that never ran.
    Component* added = reinterpret_cast<Component*>(1);
    a->on_destroy = [&](Scripted*) {
        added = go->AddComponent<Plain>();
        // Creation still succeeds under a dying parent, but the new object becomes a root. The
        // same goes for the clone below.
        kid = engine.scene().CreateGameObject("kid", go->transform());
        clone = engine.scene().Instantiate(prefab.get(), go->transform());
        // Refused, so `other` keeps having no parent and is not destroyed along with `go`.
        other->transform()->SetParent(go->transform());
    };
    LogCapture log;
    Object::DestroyImmediate(go);
    EXPECT_EQ(added, nullptr);
    ASSERT_TRUE(kid);
    ASSERT_TRUE(clone);
    EXPECT_EQ(kid->parent(), nullptr);
    EXPECT_EQ(clone->parent(), nullptr);
    EXPECT_EQ(other->parent(), nullptr);
    EXPECT_EQ(engine.scene().component_count(), ComponentsInTree());
    // Runs the survivors for a frame, which would reach a stale entry left by the destroyed
    // object.
    engine.Frame(0.016);
}

TEST_F(HookReentryTest, InstantiateAnswersForWhatTheClonesHooksLeft) {
    auto prefab = GameObject::CreateTemplate("prefab");
    Scripted* doomed = prefab->AddComponent<Scripted>();
    doomed->on_awake = [](Scripted* self) { Object::DestroyImmediate(self); };
    // Second in the template, but first in the clone once the component before it has destroyed
    // itself. Looking it up by index after the hooks would therefore give the wrong component.
    Plain* wanted = prefab->AddComponent<Plain>();
    prefab->AddComponent<Scripted>();
    // The counterpart is the clone of `wanted` even though a component before it destroyed itself.
    Plain* copy = engine.scene().Instantiate(wanted);
    ASSERT_NE(copy, nullptr);
    // The result belongs to the new object and is not the template's own component.
    EXPECT_NE(copy->gameObject(), prefab.get());

    auto suicidal = GameObject::CreateTemplate("suicidal");
    suicidal->AddComponent<Scripted>()->on_awake = [](Scripted* self) {
        Object::DestroyImmediate(self->gameObject());
    };
    // The clone is gone before Instantiate returns, so the answer is null instead of a dangling
    // pointer. The component overload follows the same rule.
    EXPECT_EQ(engine.scene().Instantiate(suicidal.get()), nullptr);
    EXPECT_EQ(engine.scene().Instantiate(suicidal->GetComponent<Scripted>()), nullptr);
}

TEST_F(HookReentryTest, ReEnablingAComponentWhoseOnEnableDestroysIt) {
    GameObject* go = Create("x");
    Scripted* a = go->AddComponent<Scripted>();
    // Disabled first, so that set_enabled(true) below is a real change and runs OnEnable. The
    // action is set after AddComponent so that it cannot fire there.
    a->set_enabled(false);
    a->on_enable = [](Scripted* self) { Object::DestroyImmediate(self); };
    Handle<Scripted> handle(a);
    // The component is freed inside this call, so nothing after the hook may touch its members.
    a->set_enabled(true);
    EXPECT_FALSE(handle);
    engine.Frame(0.016);
}

TEST_F(HookReentryTest, LoadSurvivesARootDestroyingAnotherRoot) {
    GameObject* first = Create("first");
    GameObject* second = Create("second");
    // Takes a second root out of the list while Load is still clearing the roots.
    first->AddComponent<Scripted>()->on_destroy = [second](Scripted*) { Object::DestroyImmediate(second); };
    bool built = false;
    engine.scene().Load("next", [&](Scene&) { built = true; });
    EXPECT_TRUE(built);
    // The build callback creates nothing, so a root found here would be left over from the old
    // scene.
    EXPECT_TRUE(engine.scene().roots().empty());
}

class EventHolder : public Component {
    DECLARE_COMPONENT(EventHolder)
public:
    // Held by value, so destroying the component frees the event along with it.
    Event<> changed;
};

TEST_F(HookReentryTest, EventRaiseSurvivesAListenerThatDestroysTheEventsHolder) {
    GameObject* go = Create("holder");
    EventHolder* holder = go->AddComponent<EventHolder>();
    GameObject* listener = Create("listener");
    holder->changed.Add(listener, [] {});
    Object::DestroyImmediate(listener);  // leaves a dead listener to purge
    int calls = 0;
    // Destroys the event during its own Raise. The dead listener above gives that raise something
    // to purge afterwards, which must not be done in the freed event.
    holder->changed.Add([&calls, go] {
        ++calls;
        Object::DestroyImmediate(go);
    });
    holder->changed.Raise();
    EXPECT_EQ(calls, 1);
}

class Nester : public Component {
    DECLARE_COMPONENT(Nester)
public:
    int inner_steps = 0;
    int resumed_after_child = 0;

    // Deactivating the object stops this routine, but the function body runs on to its next
    // co_await. There it must neither start Inner nor come back.
    Routine DeactivateThenNest() {
        gameObject()->SetActive(false);
        co_await Inner();
        ++resumed_after_child;
    }
    // Instant finishes without waiting, so a wrong continuation would show at once, inside
    // StartCoroutine itself.
    Routine StopThenNestInstant() {
        StopAllCoroutines();
        co_await Instant();
        ++resumed_after_child;
    }

private:
    Routine Inner() {
        co_await NextFrame{};
        ++inner_steps;
    }
    Routine Instant() { co_return; }
};

TEST_F(HookReentryTest, AStoppedRoutineStartsNoNestedRoutineAndDoesNotContinue) {
    GameObject* go = Create("x");
    Nester* n = go->AddComponent<Nester>();
    n->StartCoroutine(n->DeactivateThenNest());
    // Enough frames for Inner to get past its one-frame wait, had it been started.
    engine.RunFrames(3, 0.016);
    EXPECT_EQ(n->inner_steps, 0);  // the nested routine would run on an inactive object
    EXPECT_EQ(n->resumed_after_child, 0);

    // The first routine left the object inactive.
    go->SetActive(true);
    n->StartCoroutine(n->StopThenNestInstant());
    EXPECT_EQ(n->resumed_after_child, 0);
    // Stopped routines must also be released, not just left suspended.
    EXPECT_EQ(engine.routines().live_count(), 0u);
}

}  // namespace
