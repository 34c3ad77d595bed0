// Which components hear physics messages: a class's hook bits follow what it overrides, an object's are
// the union of its components', and a message reaches, in creation order, only the components whose
// class overrides its hook (every component of a class without DECLARE_COMPONENT).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/PhysicsScene.h"

using namespace engine;

namespace {

constexpr unsigned kTriggerHooks = Component::kTriggerEnterHook | Component::kTriggerExitHook;
constexpr unsigned kCollisionHooks = Component::kCollisionEnterHook | Component::kCollisionExitHook;

/// Where the components below write "<tag>:<hook>".
struct Journal {
    std::vector<std::string>* lines = nullptr;
    std::string tag;
    void Note(const char* hook) const {
        if (lines)
            lines->push_back(tag + ":" + hook);
    }
};

class Quiet : public Component {
    DECLARE_COMPONENT(Quiet)
};

class OnlyTriggerEnter : public Component {
    DECLARE_COMPONENT(OnlyTriggerEnter)
public:
    Journal journal;
    void OnTriggerEnter(Collider*) override { journal.Note("TriggerEnter"); }
};

class CollisionListener : public Component {
    DECLARE_COMPONENT(CollisionListener)
public:
    void OnCollisionEnter(const Collision&) override {}
    void OnCollisionExit(const Collision&) override {}
};

/// Adds nothing to its base: it still listens to what the base overrides.
class DerivedCollisionListener : public CollisionListener {
    DECLARE_COMPONENT(DerivedCollisionListener)
};

/// Overrides every physics hook and notes each call, without DECLARE_COMPONENT; `declared` stands for
/// the hook bits a class would have, so the notes show which messages the world sent it.
class HookCounter : public Component {
public:
    Journal journal;
    unsigned declared = kAllPhysicsHooks;
    const char* type_name() const override { return "HookCounter"; }
    std::unique_ptr<Component> CloneComponent() const override {
        return std::make_unique<HookCounter>(*this);
    }
    unsigned physics_hooks() const override { return declared; }
    void OnTriggerEnter(Collider*) override { journal.Note("TriggerEnter"); }
    void OnTriggerExit(Collider*) override { journal.Note("TriggerExit"); }
    void OnCollisionEnter(const Collision&) override { journal.Note("CollisionEnter"); }
    void OnCollisionExit(const Collision&) override { journal.Note("CollisionExit"); }
};

/// Like HookCounter but without a word about its hooks: it counts as overriding all.
class Unmarked : public Component {
public:
    Journal journal;
    const char* type_name() const override { return "Unmarked"; }
    std::unique_ptr<Component> CloneComponent() const override { return std::make_unique<Unmarked>(*this); }
    void OnTriggerEnter(Collider*) override { journal.Note("TriggerEnter"); }
    void OnTriggerExit(Collider*) override { journal.Note("TriggerExit"); }
    void OnCollisionEnter(const Collision&) override { journal.Note("CollisionEnter"); }
    void OnCollisionExit(const Collision&) override { journal.Note("CollisionExit"); }
};

TEST(PhysicsHookBitsTest, ClassesReportThePhysicsHooksTheyOverride) {
    EXPECT_EQ(Quiet().physics_hooks(), 0u);
    EXPECT_EQ(OnlyTriggerEnter().physics_hooks(), Component::kTriggerEnterHook);
    EXPECT_EQ(CollisionListener().physics_hooks(), kCollisionHooks);
    EXPECT_EQ(DerivedCollisionListener().physics_hooks(), kCollisionHooks);
    EXPECT_EQ(Unmarked().physics_hooks(), Component::kAllPhysicsHooks);
    // The engine's own components listen to nothing.
    EXPECT_EQ(Transform().physics_hooks(), 0u);
    EXPECT_EQ(BoxCollider().physics_hooks(), 0u);
    EXPECT_EQ(Rigidbody().physics_hooks(), 0u);
}

TEST(PhysicsHookBitsTest, AnObjectListensToWhatItsComponentsOverrideAndClonesKeepIt) {
    Engine engine;
    GameObject* g = engine.scene().CreateGameObject("g");
    g->AddComponent<BoxCollider>();
    g->AddComponent<Quiet>();
    EXPECT_EQ(g->physics_hooks(), 0u);
    auto* listener = g->AddComponent<OnlyTriggerEnter>();
    g->AddComponent<CollisionListener>();
    EXPECT_EQ(g->physics_hooks(), Component::kTriggerEnterHook | kCollisionHooks);

    GameObject* clone = engine.scene().Instantiate(g);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->physics_hooks(), Component::kTriggerEnterHook | kCollisionHooks);

    Object::DestroyImmediate(listener);
    EXPECT_EQ(g->physics_hooks(), kCollisionHooks);
    Object::Destroy(g->GetComponent<CollisionListener>());  // leaves at the end of the frame
    EXPECT_EQ(g->physics_hooks(), kCollisionHooks);
    engine.Frame(0.0);
    EXPECT_EQ(g->physics_hooks(), 0u);
}

struct ListenerCase {
    const char* name;
    unsigned declared;  // the counter's hook bits
};

class CallbackListenerTest : public ::testing::TestWithParam<ListenerCase> {};

// A body enters a trigger zone, drops out of it onto the floor and is thrown off the floor: one message
// of each kind, in that order. Its object carries, in creation order, an unmarked component, the
// counter and a component that overrides only OnTriggerEnter.
TEST_P(CallbackListenerTest, MessagesReachOnlyTheComponentsThatOverrideTheirHook) {
    std::vector<std::string> lines;
    {
        Engine engine;
        engine.AddSystem<PhysicsSystem>();
        Scene& scene = engine.scene();
        physics_test::MakeStaticBox(scene, "Floor", {0, -0.5f, 0}, {20, 1, 20});
        physics_test::MakeStaticBox(scene, "Zone", {0, 1.5f, 0}, {1, 1, 1}, true);
        Rigidbody* body = physics_test::MakeBoxBody(scene, "Coin", {3, 3, 0}, {0.2f, 0.2f, 0.2f});
        body->set_useGravity(false);
        GameObject* coin = body->gameObject();
        coin->AddComponent<Unmarked>()->journal = {&lines, "u"};
        auto* counter = coin->AddComponent<HookCounter>();
        counter->journal = {&lines, "c"};
        counter->declared = GetParam().declared;
        coin->AddComponent<OnlyTriggerEnter>()->journal = {&lines, "e"};
        coin->AddComponent<Quiet>();
        auto steps = [&](int n) { engine.RunFrames(n, Time::fixedDeltaTime()); };
        steps(2);
        body->transform()->set_position({0, 1.5f, 0});
        steps(3);
        body->set_useGravity(true);
        body->transform()->set_position({0, 0.1f, 0});
        steps(3);
        body->set_velocity({0, 5, 0});
        steps(5);
    }
    std::vector<std::string> expected;
    const std::pair<const char*, unsigned> messages[] = {{"TriggerEnter", Component::kTriggerEnterHook},
                                                         {"TriggerExit", Component::kTriggerExitHook},
                                                         {"CollisionEnter", Component::kCollisionEnterHook},
                                                         {"CollisionExit", Component::kCollisionExitHook}};
    for (const auto& [hook, bit] : messages) {
        expected.push_back(std::string("u:") + hook);
        if (GetParam().declared & bit)
            expected.push_back(std::string("c:") + hook);
        if (bit == Component::kTriggerEnterHook)
            expected.push_back(std::string("e:") + hook);
    }
    EXPECT_EQ(lines, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Declared, CallbackListenerTest,
    ::testing::Values(ListenerCase{"Nothing", 0u}, ListenerCase{"TriggerEnter", Component::kTriggerEnterHook},
                      ListenerCase{"Triggers", kTriggerHooks}, ListenerCase{"Collisions", kCollisionHooks},
                      ListenerCase{"Exits", Component::kTriggerExitHook | Component::kCollisionExitHook},
                      ListenerCase{"All", Component::kAllPhysicsHooks}),
    [](const ::testing::TestParamInfo<ListenerCase>& info) { return std::string(info.param.name); });

}  // namespace
