// Callbacks that change who listens while a step's messages are being delivered: a listener destroyed,
// disabled or added by an earlier callback of the same batch, an object deactivated or destroyed under
// its own messages, a compound body's object destroyed by its child's callback.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/PhysicsScene.h"

using namespace engine;

namespace {

/// Notes "<tag>:enter:<other>" and then runs its action, once.
class Meddler : public Component {
    DECLARE_COMPONENT(Meddler)
public:
    std::vector<std::string>* lines = nullptr;
    std::string tag;
    std::function<void(Meddler&)> action;
    void OnTriggerEnter(Collider* other) override {
        lines->push_back(tag + ":enter:" + other->object_name());
        if (auto run = std::move(action)) {
            action = nullptr;
            run(*this);
        }
    }
};

/// A trigger zone with a listener, and a body with two listeners "a" then "b" that enters it.
class CallbackReentryTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.AddSystem<PhysicsSystem>();
        zone = physics_test::MakeStaticBox(engine.scene(), "Zone", {0, 0, 0}, {1, 1, 1}, true)->gameObject();
        Listen(zone, "z");
        body = physics_test::MakeBoxBody(engine.scene(), "Coin", {3, 0, 0}, {0.2f, 0.2f, 0.2f});
        body->set_useGravity(false);
        a = Listen(body->gameObject(), "a");
        b = Listen(body->gameObject(), "b");
    }
    Meddler* Listen(GameObject* g, const std::string& tag) {
        auto* m = g->AddComponent<Meddler>();
        m->lines = &lines;
        m->tag = tag;
        return m;
    }
    void EnterZone() {
        body->transform()->set_position({0, 0, 0});
        engine.RunFrames(2, Time::fixedDeltaTime());
    }

    std::vector<std::string> lines;
    Engine engine;
    GameObject* zone = nullptr;
    Rigidbody* body = nullptr;
    Meddler* a = nullptr;
    Meddler* b = nullptr;
};

struct MeddleCase {
    const char* name;
    void (*action)(Meddler& self, Meddler& next);  // run by "a" on its first enter
    std::vector<std::string> expected;
};

class CallbackMeddleTest : public CallbackReentryTest, public ::testing::WithParamInterface<MeddleCase> {};

TEST_P(CallbackMeddleTest, LaterListenersOfTheBatchSeeTheChange) {
    a->action = [next = Handle<Meddler>(b), meddle = GetParam().action](Meddler& self) {
        if (Meddler* m = next.get())
            meddle(self, *m);
    };
    EnterZone();
    EXPECT_EQ(lines, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CallbackMeddleTest,
    ::testing::Values(MeddleCase{"DestroyNext",
                                 [](Meddler&, Meddler& next) { Object::DestroyImmediate(&next); },
                                 {"z:enter:Coin", "a:enter:Zone"}},
                      // Destroyed at the end of the frame: it still hears this step's messages.
                      MeddleCase{"DestroyNextAtFrameEnd",
                                 [](Meddler&, Meddler& next) { Object::Destroy(&next); },
                                 {"z:enter:Coin", "a:enter:Zone", "b:enter:Zone"}},
                      // Disabled components hear physics messages.
                      MeddleCase{"DisableNext",
                                 [](Meddler&, Meddler& next) { next.set_enabled(false); },
                                 {"z:enter:Coin", "a:enter:Zone", "b:enter:Zone"}},
                      MeddleCase{"DeactivateObject",
                                 [](Meddler& self, Meddler&) { self.gameObject()->SetActive(false); },
                                 {"z:enter:Coin", "a:enter:Zone"}},
                      MeddleCase{"DestroyObject",
                                 [](Meddler& self, Meddler&) { Object::DestroyImmediate(self.gameObject()); },
                                 {"z:enter:Coin", "a:enter:Zone"}},
                      // A listener added now does not hear the message being sent.
                      MeddleCase{"AddListener",
                                 [](Meddler& self, Meddler& next) {
                                     auto* late = self.gameObject()->AddComponent<Meddler>();
                                     late->lines = next.lines;
                                     late->tag = "late";
                                 },
                                 {"z:enter:Coin", "a:enter:Zone", "b:enter:Zone"}}),
    [](const ::testing::TestParamInfo<MeddleCase>& info) { return std::string(info.param.name); });

TEST_F(CallbackReentryTest, ZoneDisablingTheBodysColliderEndsThePairsMessages) {
    Meddler* z = zone->GetComponent<Meddler>();
    z->action = [collider = Handle<BoxCollider>(body->GetComponent<BoxCollider>())](Meddler&) {
        if (BoxCollider* c = collider.get())
            c->set_enabled(false);
    };
    EnterZone();
    EXPECT_EQ(lines, (std::vector<std::string>{"z:enter:Coin"}));
}

TEST_F(CallbackReentryTest, ChildDestroyingItsBodysObjectLeavesTheBodyUntold) {
    // The child collider's object hears first, then the body's object; the body's object is gone by then.
    GameObject* child = body->gameObject()->CreateChild("Extra");
    child->AddComponent<BoxCollider>()->set_size({0.1f, 0.1f, 0.1f});
    Meddler* x = Listen(child, "x");
    a->action = [](Meddler&) {};  // the body's own pair: noted, nothing done
    x->action = [](Meddler& self) { Object::DestroyImmediate(self.gameObject()->parent()); };
    EnterZone();
    EXPECT_EQ(lines, (std::vector<std::string>{"z:enter:Coin", "a:enter:Zone", "b:enter:Zone",
                                               "z:enter:Extra", "x:enter:Zone"}));
    EXPECT_EQ(engine.scene().Find("Coin"), nullptr);
}

}  // namespace
