/*
 * Pins down the life cycle of three singleton bases: a module that sits on a scene object and has
 * an initialize hook, a plain object created on demand, and a component that creates its own
 * object. Tests that need a scene build their own Engine, and the module tests also destroy their
 * object at the end.
 */
#include <gtest/gtest.h>

#include "app/modules/ComponentSingleton.h"
#include "app/modules/MSingletonNormal.h"
#include "app/modules/Module.h"
#include "engine/core/Core.h"

using namespace engine;

namespace {

class CoinDropSystemProbe : public Module<CoinDropSystemProbe> {
    DECLARE_COMPONENT(CoinDropSystemProbe)
public:
    int init_calls = 0;
    bool throw_once = false;
    bool reenter = false;

protected:
    // Each flag is cleared before it acts. A retry after the throw therefore succeeds, and the
    // nested Initialize call stops after one level instead of recursing without end.
    void AttemptToInitialize() override {
        ++init_calls;
        if (throw_once) {
            throw_once = false;
            throw std::runtime_error("boom");
        }
        if (reenter) {
            reenter = false;
            Initialize();
        }
    }
};

TEST(ModuleBases, DuplicateManagerLogsAndRemovesItsObjectDuringCreation) {
    Engine engine;
    LogCapture log;
    auto* first = engine.scene().CreateGameObject("first")->AddComponent<CoinDropSystemProbe>();
    GameObject* second_object = engine.scene().CreateGameObject("second");
    // The handle must exist before the component is added, since the object is destroyed inside
    // that call and AddComponent returns null.
    Handle<GameObject> second_handle(second_object);
    auto* second = second_object->AddComponent<CoinDropSystemProbe>();
    EXPECT_EQ(second, nullptr);
    EXPECT_FALSE(second_handle);  // gone before the end of its creation call
    EXPECT_EQ(CoinDropSystemProbe::Instance(), first);
    EXPECT_EQ(
        log.Count(
            LogLevel::Error,
            "Mutiple instance of CoinDropSystemProbe create.There can be only one. This instance will be "
            "Destroy"),
        1);
    Object::DestroyImmediate(first->gameObject());
    EXPECT_EQ(CoinDropSystemProbe::Instance(), nullptr);
}

// The throwing run counts as 1 and the retry as 2, and the third call is skipped. Teardown allows
// run 3. In the re-entrant case the module does not yet count as initialized inside the hook, so
// runs 4 and 5 follow.
TEST(ModuleBases, InitializeRunsHookOnceAndRetriesAfterThrow) {
    Engine engine;
    auto* m = engine.scene().CreateGameObject("m")->AddComponent<CoinDropSystemProbe>();
    m->throw_once = true;
    EXPECT_THROW(m->Initialize(), std::runtime_error);
    EXPECT_FALSE(m->IsInitialized());
    m->Initialize();
    m->Initialize();
    EXPECT_EQ(m->init_calls, 2);
    m->Teardown();
    m->Initialize();
    EXPECT_EQ(m->init_calls, 3);
    // Re-entrant Initialize from inside the hook runs the hook a second time.
    m->Teardown();
    m->reenter = true;
    m->Initialize();
    EXPECT_EQ(m->init_calls, 5);
    Object::DestroyImmediate(m->gameObject());
}

struct PlainThing {
    int value = 0;
};

TEST(ModuleBases, PlainSingletonIsStableUntilDestroyed) {
    PlainThing* a = MSingletonNormal<PlainThing>::Instance();
    a->value = 5;
    EXPECT_EQ(MSingletonNormal<PlainThing>::Instance(), a);
    MSingletonNormal<PlainThing>::Destroy();
    // A value of 0 instead of 5 shows that Destroy dropped the old object and Instance built a new
    // one.
    EXPECT_EQ(MSingletonNormal<PlainThing>::Instance()->value, 0);
}

class NetClock : public ComponentSingleton<NetClock> {
    DECLARE_COMPONENT(NetClock)
};

// The first Instance call creates the object, and loading another scene must not destroy it.
TEST(ModuleBases, ComponentSingletonCreatesNamedObjectKeptAcrossLoads) {
    Engine engine;
    NetClock* clock = NetClock::Instance();
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->gameObject()->name(), "NetClock");
    engine.scene().Load("Main", nullptr);
    EXPECT_EQ(NetClock::Instance(), clock);
}

}  // namespace
