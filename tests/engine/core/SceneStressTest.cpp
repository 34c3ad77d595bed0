// Randomized scene operations, many of them performed from inside lifecycle hooks and routine bodies,
// with the scene's invariants checked after every frame. Seeds are fixed so a failure replays exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Core.h"

using namespace engine;

namespace {

/// What one component has seen of its own lifecycle, kept by instance id so it outlives the component.
struct HookRecord {
    bool awoken = false;
    bool enabled = false;  // OnEnable seen without a later OnDisable
    int starts = 0;
    int destroys = 0;
    bool freed = false;
};

class Chaos;

/// The state of one stress run: its random stream, the handles it keeps and the faults it saw.
struct StressWorld {
    // One stream feeds the run's random choices, so adding, removing or reordering a draw changes
    // everything after it for the same seed. How a draw maps to a number is up to the standard
    // library, so another one may replay a seed differently.
    explicit StressWorld(unsigned seed) : rng(seed) {}

    std::mt19937 rng;
    Engine engine;
    std::vector<std::unique_ptr<GameObject>> templates;
    std::vector<Handle<GameObject>> objects;
    std::vector<Handle<Chaos>> chaos;
    std::vector<RoutineHandle> routines;
    std::map<int, HookRecord> records;
    // Hooks add text here instead of asserting, because a fatal assertion leaves only the function
    // it stands in and would let the engine carry on. RunSeed stops its loop once this is not
    // empty.
    std::vector<std::string> faults;
    // MaybeAct stops at three and ActFromRoutine at two; without a limit, hooks that set off
    // further hooks could recurse without end.
    int depth = 0;  // nesting of actions performed from hooks
    int next_name = 0;

    int Roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    bool Chance(int percent) { return Roll(100) < percent; }
    void Fault(std::string text) { faults.push_back(std::move(text)); }
    Scene& scene() { return engine.scene(); }

    // Drops dead handles first, so the pick is among living objects and null means none is left.
    // An object tracked twice is only likelier to be picked.
    GameObject* RandomObject() {
        std::erase_if(objects, [](const Handle<GameObject>& h) { return !h; });
        return objects.empty() ? nullptr
                               : objects[static_cast<size_t>(Roll(static_cast<int>(objects.size())))].get();
    }
    Chaos* RandomChaos() {
        std::erase_if(chaos, [](const Handle<Chaos>& h) { return !h; });
        return chaos.empty() ? nullptr
                             : chaos[static_cast<size_t>(Roll(static_cast<int>(chaos.size())))].get();
    }
    // Counts dead handles too until RandomObject prunes them; Act picks its objects first, so its
    // test sees a pruned list. One operation can still pass the mark, since a clone brings its
    // whole subtree.
    bool Crowded() const { return objects.size() > 160; }

    void Act(GameObject* self);
    void Track(GameObject* root);
    void AddChaos(GameObject* go);
    void StartRoutine(Chaos* c);
};

// Hooks and the WaitUntil condition take no argument for the world and reach it here; RunSeed sets
// it before the first component exists.
StressWorld* g_world = nullptr;

int SubtreeSize(const GameObject* g) {
    int n = 1;
    for (const auto& child : g->children())
        n += SubtreeSize(child.get());
    return n;
}

// Each hook checks its call against the record and updates it before it acts, since the action may
// destroy this component or set off its other hooks.
class Chaos : public Component {
    DECLARE_COMPONENT(Chaos)
public:
    Handle<GameObject> target;   // into the template's subtree when made for a template
    Handle<GameObject> outside;  // a scene object outside the subtree

    ~Chaos() override {
        // Template components die with the StressWorld, whose records map is declared later and so
        // destroyed earlier; the null test keeps them away from it. The count test avoids making a
        // record for a component that has none.
        if (g_world && g_world->records.count(GetInstanceID()))
            g_world->records[GetInstanceID()].freed = true;
    }

    void Awake() override {
        HookRecord& r = Enter("Awake");
        if (r.awoken)
            Fault("Awake twice");
        r.awoken = true;
        MaybeAct();
    }
    void OnEnable() override {
        HookRecord& r = Enter("OnEnable");
        if (!r.awoken)
            Fault("OnEnable before Awake");
        if (r.enabled)
            Fault("OnEnable twice without OnDisable");
        r.enabled = true;
        MaybeAct();
    }
    void OnDisable() override {
        HookRecord& r = Enter("OnDisable");
        if (!r.enabled)
            Fault("OnDisable without OnEnable");
        r.enabled = false;
        MaybeAct();
    }
    void Start() override {
        HookRecord& r = Enter("Start");
        if (r.starts++ > 0)
            Fault("Start twice");
        if (!r.enabled || !enabled())
            Fault("Start while disabled");
        if (g_world->Chance(40)) {
            // Copied while this component surely exists; after StartRoutine only the record can
            // tell whether members may still be touched.
            const int id = GetInstanceID();
            g_world->StartRoutine(this);  // its first step may destroy this component
            if (g_world->records[id].freed)
                return;
        }
        MaybeAct();
    }
    void Update() override {
        HookRecord& r = Enter("Update");
        if (!r.enabled || r.starts == 0)
            Fault("Update while disabled or before Start");
        MaybeAct(3);
    }
    void OnDestroy() override {
        HookRecord& r = Enter("OnDestroy");
        if (r.destroys++ > 0)
            Fault("OnDestroy twice");
        if (!r.awoken)
            Fault("OnDestroy without Awake");
        if (r.enabled)
            Fault("OnDestroy while still enabled");
        MaybeAct();
    }

    // The id and the step count are copied into the coroutine's frame, so the record can be looked
    // up after a resume without reading the component.
    Routine Run(int id, int steps) {
        for (int i = 0; i < steps; ++i) {
            switch (g_world->Roll(6)) {
                case 0:
                    co_await NextFrame{};
                    break;
                case 1:
                    co_await WaitForSeconds{0.01f * static_cast<float>(g_world->Roll(5))};
                    break;
                case 2:
                    co_await WaitForEndOfFrame{};
                    break;
                case 3:
                    co_await WaitForFixedUpdate{};
                    break;
                case 4:
                    // If Nested's action destroys this component, this body must not come back
                    // either: Resumed would record a fault.
                    co_await Nested(id);
                    break;
                default:
                    // The condition captures nothing, so polling it touches no component; each
                    // poll draws from the shared stream.
                    co_await WaitUntil{[] { return g_world->Chance(50); }};
                    break;
            }
            if (!Resumed(id))
                co_return;
            ActFromRoutine();
            // Only freed ends the body here. A component that had OnDestroy but is still in memory
            // goes on, and if it waits again, a resume after that is reported by Resumed.
            if (g_world->records[id].freed)
                co_return;
        }
    }

private:
    Routine Nested(int id) {
        co_await NextFrame{};
        if (!Resumed(id))
            co_return;
        ActFromRoutine();
    }

    /// Checks a routine's owner after a resume; false when the body must not touch `this`.
    bool Resumed(int id) {
        HookRecord& r = g_world->records[id];
        if (r.freed || r.destroys > 0) {
            g_world->Fault("routine resumed after its component was destroyed");
            return false;
        }
        if (!gameObject()->activeInHierarchy())
            g_world->Fault("routine resumed on an inactive object");
        return true;
    }
    void ActFromRoutine() {
        if (g_world->depth < 2 && g_world->Chance(40)) {
            ++g_world->depth;
            g_world->Act(gameObject());
            --g_world->depth;
        }
    }
    HookRecord& Enter(const char* hook) {
        HookRecord& r = g_world->records[GetInstanceID()];
        if (r.destroys > 0)
            Fault(std::string(hook) + " after OnDestroy");
        if (!gameObject() || !gameObject()->scene())
            Fault(std::string(hook) + " on a template");
        return r;
    }
    void Fault(const std::string& text) { g_world->Fault(std::string(type_name()) + ": " + text); }
    /// Performs random scene operations from inside a hook; `this` may be gone afterwards.
    void MaybeAct(int percent = 30) {
        if (g_world->depth >= 3 || !g_world->Chance(percent))
            return;
        ++g_world->depth;
        g_world->Act(gameObject());
        --g_world->depth;
    }
};

// Accepts null, so the results of creation calls can be passed straight in. Walking the finished
// subtree also picks up what hooks added to it meanwhile, which may list an object twice.
void StressWorld::Track(GameObject* root) {
    if (!root)
        return;
    objects.emplace_back(root);
    for (Chaos* c : root->GetComponents<Chaos>())
        chaos.emplace_back(c);
    for (const auto& child : root->children())
        Track(child.get());
}

void StressWorld::AddChaos(GameObject* go) {
    // Hooks run inside AddComponent and may destroy either object, so both are held by handles
    // across the call.
    Handle<GameObject> owner(go);
    Handle<GameObject> other(RandomObject());
    Chaos* c = go->AddComponent<Chaos>();
    if (!c || !owner)
        return;  // a creation hook destroyed it
    c->outside = other;
    chaos.emplace_back(c);
}

void StressWorld::StartRoutine(Chaos* c) {
    if (!c || !c->gameObject()->activeInHierarchy())
        return;
    int id = c->GetInstanceID();
    // Run gets 1 to 4 steps. The first may run before StartCoroutine returns, so c is not used
    // after this.
    RoutineHandle h = c->StartCoroutine(c->Run(id, 1 + Roll(4)), "stress");
    if (h)
        routines.push_back(h);
}

/// One random scene operation; `self` is the object whose hook performs it (null at top level).
void StressWorld::Act(GameObject* self) {
    Handle<GameObject> self_handle(self);
    // At the top level self is null and both picks are random. The two may be the same object, or
    // one may lie below the other.
    GameObject* a = (self && Chance(40)) ? self : RandomObject();
    GameObject* b = RandomObject();
    // Roll gives 0 to 15, so default is case 15; it and case 14 do nothing at the top level, where
    // there is no self.
    switch (Roll(16)) {
        case 0:
            if (!Crowded())
                Track(scene().CreateGameObject("n" + std::to_string(next_name++)));
            break;
        case 1:
            if (a && !Crowded())
                Track(a->CreateChild("c" + std::to_string(next_name++)));
            break;
        case 2:
            if (a)
                AddChaos(a);
            break;
        case 3: {
            if (Crowded())
                break;
            const GameObject* t =
                templates[static_cast<size_t>(Roll(static_cast<int>(templates.size())))].get();
            Transform* parent = (b && Chance(50)) ? b->transform() : nullptr;
            GameObject* clone =
                Chance(50) ? scene().Instantiate(t, parent)
                           : scene().Instantiate(t, Vector3(1, 2, 3), Quaternion::identity(), parent);
            // Hooks of the clone may already have destroyed it, so it is read only while the
            // handle is live.
            Handle<GameObject> clone_handle(clone);
            if (clone_handle) {
                for (Chaos* c : clone->GetComponentsInChildren<Chaos>(true)) {
                    // Targets lie inside the template, so cloning has to redirect them to the
                    // matching object in the clone.
                    if (GameObject* inside = c->target.get(); inside && inside->is_template())
                        Fault("clone's handle into its subtree still points at the template");
                    // A handle leaving the subtree has to be copied as it is; one whose object has
                    // died since is skipped.
                    if (GameObject* out = c->outside.get(); out && out->scene() != &scene())
                        Fault("clone's handle out of its subtree was changed");
                }
                Track(clone);
            }
            break;
        }
        case 4:
            // Without the size limit, copying a subtree into itself again and again could double
            // it each time.
            if (a && !Crowded() && SubtreeSize(a) < 20) {
                Transform* parent = (b && Chance(50)) ? b->transform() : nullptr;
                Track(scene().Instantiate(a, parent));
            }
            break;
        case 5:
            if (a)
                a->SetActive(!a->activeSelf());
            break;
        case 6:
            if (a) {
                Transform* parent = nullptr;
                if (Chance(30) && a->parent() && a->parent()->children().size() > 1)
                    parent = a->parent()->children()[0]->transform();  // under a sibling (or itself: refused)
                else if (b && Chance(70))
                    parent = b->transform();
                // Null makes the object a root. The new parent may be the object itself or lie
                // below it, which SetParent has to refuse to keep the tree free of cycles.
                a->transform()->SetParent(parent, Chance(50));
            }
            break;
        case 7:
            // Destroys the whole object or just its Chaos, null if it has none. A 0.03 delay
            // outlasts one 0.016 frame but not two (0.032).
            if (a)
                Object::Destroy(Chance(50) ? static_cast<Object*>(a) : a->GetComponent<Chaos>(),
                                Chance(20) ? 0.03f : 0.0f);
            break;
        case 8:
            if (a)
                Object::DestroyImmediate(Chance(50) ? static_cast<Object*>(a) : a->GetComponent<Chaos>());
            break;
        case 9:
            StartRoutine(Chance(50) && a ? a->GetComponent<Chaos>() : RandomChaos());
            break;
        case 10:
            if (!routines.empty())
                routines[static_cast<size_t>(Roll(static_cast<int>(routines.size())))].Stop();
            break;
        case 11:
            if (Chaos* c = RandomChaos())
                c->StopAllCoroutines();
            break;
        case 12:
            if (Chaos* c = RandomChaos())
                c->set_enabled(!c->enabled());
            break;
        case 13:
            if (Chaos* c = RandomChaos(); c && !Crowded() && SubtreeSize(c->gameObject()) < 20)
                if (Chaos* copy = scene().Instantiate(c))
                    Track(copy->gameObject());
            break;
        case 14:  // the hook's own family: its parent
            if (self_handle && self->parent()) {
                GameObject* parent = self->parent();
                switch (Roll(3)) {
                    case 0:
                        parent->SetActive(false);
                        break;
                    case 1:
                        // This takes self down while its own hook is still on the stack, so
                        // nothing after the switch may use self.
                        Object::DestroyImmediate(parent);
                        break;
                    default:
                        Object::Destroy(parent);
                        break;
                }
            }
            break;
        default:
            if (self_handle)
                Object::DestroyImmediate(Chance(50) ? static_cast<Object*>(self)
                                                    : self->GetComponent<Chaos>());
            break;
    }
}

void CollectReachable(const GameObject* g, std::set<const GameObject*>& objects, size_t& components) {
    objects.insert(g);
    components += g->components().size();
    for (const auto& child : g->children()) {
        if (child->parent() != g)
            g_world->Fault("child's parent link is wrong");
        CollectReachable(child.get(), objects, components);
    }
}

// Takes the tree as walked from the roots as the truth and compares the scene's lists, its counter
// and the hook records with it. Runs between frames, with no hook under way.
void CheckInvariants(StressWorld& w, const std::string& where) {
    std::set<const GameObject*> reachable;
    size_t components = 0;
    for (const auto& root : w.scene().roots()) {
        if (root->parent())
            w.Fault("a root has a parent");
        CollectReachable(root, reachable, components);
    }
    for (const auto& h : w.objects)
        if (GameObject* g = h.get(); g && !reachable.count(g))
            w.Fault("a live handle's object is not reachable from a root");
    std::vector<GameObject*> all = w.scene().AllObjects();
    if (all.size() != reachable.size())
        w.Fault("AllObjects has " + std::to_string(all.size()) + " objects, the tree " +
                std::to_string(reachable.size()));
    for (GameObject* g : all)
        if (!reachable.count(g))
            w.Fault("AllObjects lists an object outside the tree");
    if (w.scene().component_count() != components)
        w.Fault("component_count " + std::to_string(w.scene().component_count()) + " but the tree holds " +
                std::to_string(components));
    for (const GameObject* g : reachable)
        for (Chaos* c : g->GetComponents<Chaos>()) {
            // A component that has had no hook gets a blank record here, with enabled false, which
            // fits an object that was never active.
            const HookRecord& r = w.records[c->GetInstanceID()];
            bool should_be_enabled = c->enabled() && g->activeInHierarchy();
            if (r.enabled != should_be_enabled)
                w.Fault("a component's OnEnable state does not match its object's activity");
        }
    ASSERT_TRUE(w.faults.empty()) << where << ": " << w.faults.front() << " (" << w.faults.size()
                                  << " faults)";
}

// Needs tracked scene objects first, or outside would be empty. The third template's part is
// switched off, so its clones start with an inactive branch.
void BuildTemplates(StressWorld& w) {
    for (int i = 0; i < 3; ++i) {
        auto t = GameObject::CreateTemplate("t" + std::to_string(i));
        GameObject* child = t->CreateChild("part");
        GameObject* grandchild = child->CreateChild("leaf");
        for (GameObject* g : {t.get(), child, grandchild}) {
            Chaos* c = g->AddComponent<Chaos>();
            // The root points down to the leaf and the other two point up to the root, so cloning
            // is tested in both directions.
            c->target = (g == t.get()) ? grandchild : t.get();
            c->outside = w.RandomObject();
        }
        if (i == 2)
            child->SetActive(false);
        w.templates.push_back(std::move(t));
    }
}

void RunSeed(unsigned seed, int operations) {
    StressWorld w(seed);
    g_world = &w;
    LogCapture quiet;  // refused operations log errors by design
    for (int i = 0; i < 8; ++i)
        w.Track(w.scene().CreateGameObject("seed" + std::to_string(i)));
    BuildTemplates(w);
    // Both loops advance op: a frame with six actions moves it by seven, and at 4.5 on average
    // 3000 operations give about 670 frames.
    for (int op = 0; op < operations && w.faults.empty(); ++op) {
        std::vector<Handle<GameObject>> doomed;
        int ops_this_frame = 1 + w.Roll(6);
        for (int k = 0; k < ops_this_frame; ++k, ++op) {
            GameObject* g = w.RandomObject();
            // Ten percent are destroyed at once, ten percent of the remaining 90 (9) at the
            // frame's end, and the other 81 go to Act.
            if (g && w.Chance(10)) {
                Handle<GameObject> h(g);
                Object::DestroyImmediate(g);
                if (h)
                    w.Fault("DestroyImmediate left the object alive");
            } else if (g && w.Chance(10)) {
                doomed.emplace_back(g);
                Object::Destroy(g);
            } else {
                w.Act(nullptr);
            }
        }
        w.engine.Frame(0.016 + 0.01 * w.Roll(3));
        for (const auto& h : doomed)
            if (h)
                w.Fault("Destroy left the object alive after the frame");
        CheckInvariants(w, "seed " + std::to_string(seed) + " op " + std::to_string(op));
        if (::testing::Test::HasFatalFailure())
            break;
    }
    w.engine.scene().Clear();
    // Exactly one call is right: 0 means OnDestroy was skipped, 2 that it ran twice. Components
    // that never woke are passed over.
    for (auto& [id, r] : w.records)
        if (r.awoken && r.destroys != 1)
            w.Fault("a component was freed with " + std::to_string(r.destroys) + " OnDestroy calls");
    EXPECT_TRUE(w.faults.empty()) << "seed " << seed
                                  << " at teardown: " << (w.faults.empty() ? "" : w.faults.front());
    EXPECT_EQ(w.engine.routines().live_count(), 0u);
    // Cleared before w and its template components are destroyed.
    g_world = nullptr;
}

class SceneStressTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(SceneStressTest, RandomOperationsKeepTheSceneConsistent) {
    RunSeed(GetParam(), 3000);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SceneStressTest, ::testing::Values(1u, 7u, 42u, 1234u, 9001u, 31337u));

}  // namespace
