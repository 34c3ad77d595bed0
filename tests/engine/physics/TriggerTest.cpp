// Trigger enter/exit bookkeeping: one enter per collider pair, exit on leaving, reset on
// deactivation or disable, compound children reported to their body, callbacks that change the world.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/PhysicsScene.h"

using namespace engine;
using physics_test::CallbackLog;

namespace {

// Sets up a static zone at the origin and a coin body at x = 3, outside it. Both objects carry a
// log, so a test can check the two sides of a pair separately.
class TriggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.AddSystem<PhysicsSystem>();
        trigger = physics_test::MakeStaticBox(engine.scene(), "Zone", {0, 0, 0}, {1, 1, 1}, true);
        zone_log = trigger->gameObject()->AddComponent<CallbackLog>();
        body = physics_test::MakeBoxBody(engine.scene(), "Coin", {3, 0, 0}, {0.2f, 0.2f, 0.2f});
        // Without gravity the coin stays where a test puts it; otherwise it would fall out of the
        // zone and add exits of its own.
        body->set_useGravity(false);
        coin_log = body->gameObject()->AddComponent<CallbackLog>();
    }
    void Steps(int n) { engine.RunFrames(n, Time::fixedDeltaTime()); }
    // Moves the body by its transform and leaves its velocity alone, so a body at rest stays at
    // rest in the new place.
    void Place(const Vector3& p) { body->transform()->set_position(p); }

    Engine engine;
    BoxCollider* trigger = nullptr;
    Rigidbody* body = nullptr;
    CallbackLog* zone_log = nullptr;
    CallbackLog* coin_log = nullptr;
};

// The first two steps show that nothing is reported from outside. Five steps inside must still
// give one enter, so staying in the zone is not reported again.
TEST_F(TriggerTest, EntersOncePerPairAndExitsOnLeaving) {
    Steps(2);
    EXPECT_TRUE(zone_log->events.empty());
    Place({0, 0, 0});
    Steps(5);
    EXPECT_EQ(zone_log->events, (std::vector<std::string>{"enter:Coin"}));
    EXPECT_EQ(coin_log->events, (std::vector<std::string>{"enter:Zone"}));
    Place({3, 0, 0});
    Steps(3);
    EXPECT_EQ(zone_log->events, (std::vector<std::string>{"enter:Coin", "exit:Coin"}));
    EXPECT_EQ(coin_log->events, (std::vector<std::string>{"enter:Zone", "exit:Zone"}));
}

// Here the coin crosses the zone under simulation, from x = -2 along positive x, and is not placed
// inside. The whole log is compared, so a repeated enter on the way would fail.
TEST_F(TriggerTest, BodyMovingThroughByVelocityEntersAndExits) {
    Place({-2, 0, 0});
    body->set_velocity({5, 0, 0});
    Steps(60);
    EXPECT_EQ(zone_log->events, (std::vector<std::string>{"enter:Coin", "exit:Coin"}));
}

TEST_F(TriggerTest, SleepingBodyStaysInsideUntilTheZoneMovesAway) {
    // Pairs of sleeping bodies are not looked at again each step: their state must hold, and must
    // still end when the zone itself moves.
    Place({0, 0, 0});
    // The body has no velocity and no gravity, so 60 steps give it time to fall asleep. The
    // assertion stops the test if it has not, as the rest would then prove nothing about sleeping
    // pairs.
    Steps(60);
    ASSERT_TRUE(body->IsSleeping());
    EXPECT_EQ(zone_log->events, (std::vector<std::string>{"enter:Coin"}));
    // The zone is moved and the body left untouched, so the exit has to come from the zone's
    // movement.
    trigger->transform()->set_position({0, 5, 0});
    Steps(3);
    EXPECT_EQ(zone_log->events, (std::vector<std::string>{"enter:Coin", "exit:Coin"}));
    EXPECT_EQ(coin_log->events, (std::vector<std::string>{"enter:Zone", "exit:Zone"}));
}

// Both bodies rest in one zone, at x = -0.3 and x = 0.3. The coin then leaves towards negative x,
// away from the sleeper, so it does not bump into it and wake it.
TEST_F(TriggerTest, PairsOfAwakeBodiesEndWhileOthersSleepOn) {
    Rigidbody* sleeper =
        physics_test::MakeBoxBody(engine.scene(), "Sleeper", {0.3f, 0, 0}, {0.2f, 0.2f, 0.2f});
    sleeper->set_useGravity(false);
    Place({-0.3f, 0, 0});
    Steps(60);
    ASSERT_TRUE(sleeper->IsSleeping());
    body->set_velocity({-5, 0, 0});  // leaves while the other sleeps inside
    Steps(30);
    // The exact list also fixes the order of the two enters, and it would show a false exit for
    // the sleeper.
    EXPECT_EQ(zone_log->events, (std::vector<std::string>{"enter:Coin", "enter:Sleeper", "exit:Coin"}));
    EXPECT_TRUE(sleeper->IsSleeping());
}

// Plain function pointers accept only lambdas without captures, so a case has to reach whatever it
// changes through the body it is given.
struct ResetCase {
    const char* name;
    void (*reset)(Rigidbody* body);
    void (*restore)(Rigidbody* body);
};

// Adds a parameter to the existing fixture. TestWithParam cannot be used for this, because it
// would bring in a second testing::Test base beside the one from TriggerTest.
class TriggerResetTest : public TriggerTest, public ::testing::WithParamInterface<ResetCase> {};

// Deactivating the object or disabling the collider forgets the pair without an exit (as the original
// engine does); coming back inside gives a fresh enter.
TEST_P(TriggerResetTest, ResetForgetsThePairWithoutExit) {
    Place({0, 0, 0});
    Steps(2);
    GetParam().reset(body);
    Steps(3);
    // An exit caused by the reset would appear here as a second entry.
    EXPECT_EQ(zone_log->events, (std::vector<std::string>{"enter:Coin"}));
    // The coin has not moved since the first enter, so the second one comes from the restore
    // alone.
    GetParam().restore(body);
    Steps(3);
    EXPECT_EQ(zone_log->events, (std::vector<std::string>{"enter:Coin", "enter:Coin"}));
}

INSTANTIATE_TEST_SUITE_P(
    Resets, TriggerResetTest,
    ::testing::Values(
        ResetCase{"Deactivate", [](Rigidbody* b) { b->gameObject()->SetActive(false); },
                  [](Rigidbody* b) { b->gameObject()->SetActive(true); }},
        ResetCase{"DisableCollider", [](Rigidbody* b) { b->GetComponent<BoxCollider>()->set_enabled(false); },
                  [](Rigidbody* b) { b->GetComponent<BoxCollider>()->set_enabled(true); }},
        ResetCase{"DisableTrigger",
                  [](Rigidbody* b) {
                      // The zone is looked up by name through the body's scene. Disabling only its
                      // collider leaves the object active, so the restore step can find it the
                      // same way.
                      b->gameObject()->scene()->Find("Zone")->GetComponent<BoxCollider>()->set_enabled(false);
                  },
                  [](Rigidbody* b) {
                      b->gameObject()->scene()->Find("Zone")->GetComponent<BoxCollider>()->set_enabled(true);
                  }}),
    [](const ::testing::TestParamInfo<ResetCase>& info) { return std::string(info.param.name); });

// The child has no Rigidbody, so its sphere belongs to the coin's body. The zone hears one enter
// per collider, the child's log one, and the body's log two: its own collider and the child's.
TEST_F(TriggerTest, TwoCollidersOfOneBodyGiveTwoEntersAndReachTheBody) {
    GameObject* extra = body->gameObject()->CreateChild("Extra");
    extra->transform()->set_localPosition({0.3f, 0, 0});
    extra->AddComponent<SphereCollider>()->set_radius(0.1f);
    CallbackLog* extra_log = extra->AddComponent<CallbackLog>();
    Place({0, 0, 0});
    Steps(3);
    // Counting, instead of comparing the whole list, leaves open which of the two colliders is
    // reported first.
    EXPECT_EQ(zone_log->Count("enter:Coin"), 1);
    EXPECT_EQ(zone_log->Count("enter:Extra"), 1);
    // The child collider's object and the body's object both hear about the child.
    EXPECT_EQ(extra_log->events, (std::vector<std::string>{"enter:Zone"}));
    EXPECT_EQ(coin_log->Count("enter:Zone"), 2);
}

// Only the child is put on layer 9. The coin's own collider must still enter, which shows that the
// filter works per collider and not for the body as a whole.
TEST_F(TriggerTest, LayerMatrixFiltersEachColliderOfACompoundBody) {
    engine.GetSystem<PhysicsSystem>()->IgnoreLayerCollision(0, 9, true);
    GameObject* extra = body->gameObject()->CreateChild("Extra");
    extra->set_layer(9);
    extra->AddComponent<SphereCollider>()->set_radius(0.1f);
    Place({0, 0, 0});
    Steps(3);
    EXPECT_EQ(zone_log->events, (std::vector<std::string>{"enter:Coin"}));
}

TEST_F(TriggerTest, LayerChangeAtRunTimeTakesEffect) {
    engine.GetSystem<PhysicsSystem>()->IgnoreLayerCollision(0, 9, true);
    body->gameObject()->set_layer(9);
    Place({0, 0, 0});
    Steps(3);
    EXPECT_TRUE(zone_log->events.empty());
    // The coin already lies inside the zone and is not moved again, so the changed layer alone has
    // to bring about the enter.
    body->gameObject()->set_layer(0);
    Steps(2);
    EXPECT_EQ(zone_log->events, (std::vector<std::string>{"enter:Coin"}));
}

/// Spawns a falling body from inside the enter callback, and destroys the visitor.
class Spawner : public Component {
    DECLARE_COMPONENT(Spawner)
public:
    int spawned = 0;
    bool destroy_visitor = false;
    void OnTriggerEnter(Collider* other) override {
        // Spawned at x = 5, clear of the zone, so the new body does not enter it and set off
        // another spawn.
        Rigidbody* b =
            physics_test::MakeBoxBody(*gameObject()->scene(), "Spawned", {5, 2, 0}, {0.2f, 0.2f, 0.2f});
        // The velocity is read right after creation, inside the callback, so a new body must
        // answer queries before physics has stepped it.
        EXPECT_EQ(b->velocity(), Vector3::zero());
        ++spawned;
        if (destroy_visitor)
            Object::DestroyImmediate(other->gameObject());
    }
};

// One step runs the callback, which creates a body and destroys the coin while trigger events are
// being delivered. The height of 2 is then checked before and after further steps, to see when the
// new body starts to fall.
TEST_F(TriggerTest, SpawnAndDestroyInsideACallbackTakeEffectAfterTheStep) {
    auto* spawner = trigger->gameObject()->AddComponent<Spawner>();
    spawner->destroy_visitor = true;
    Place({0, 0, 0});
    Steps(1);
    ASSERT_EQ(spawner->spawned, 1);
    GameObject* spawned = engine.scene().Find("Spawned");
    ASSERT_NE(spawned, nullptr);
    // The coin is destroyed at this point, so the fixture's body and coin_log must not be used for
    // the rest of the test.
    EXPECT_EQ(engine.scene().Find("Coin"), nullptr);
    EXPECT_FLOAT_EQ(spawned->transform()->position().y, 2.0f);  // not simulated in the step that made it
    Steps(10);
    EXPECT_LT(spawned->transform()->position().y, 2.0f);  // falls from the next step on
    EXPECT_EQ(spawner->spawned, 1);
}

}  // namespace
