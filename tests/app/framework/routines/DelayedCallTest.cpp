/*
 * Checks helpers that run an action later on behalf of a host component: after a delay, after some
 * frames, or once a condition holds. Time moves only when a test runs engine frames, and the
 * counter runs shows whether and when an action took place. Actions end with their host, and
 * ComponentProxy offers a shared host to callers that have none.
 */
#include <gtest/gtest.h>

#include "app/framework/routines/ComponentExtensions.h"
#include "app/framework/routines/ComponentProxy.h"
#include "app/framework/routines/GameHelperZv.h"
#include "engine/core/Core.h"

using namespace engine;

namespace {

class Host : public Component {
    DECLARE_COMPONENT(Host)
};

class DelayedCallTest : public ::testing::Test {
protected:
    Engine engine;
    Host* host = nullptr;
    int runs = 0;
    void SetUp() override { host = engine.scene().CreateGameObject("host")->AddComponent<Host>(); }
    // The closure refers to the fixture, so all delayed calls of a test add to the same counter.
    std::function<void()> count() {
        return [this] { ++runs; };
    }
};

TEST_F(DelayedCallTest, DelayOfZeroOrLessRunsInsideTheCall) {
    ComponentExtensions::ExecuteAfterDelay_Extend(host, 0.0f, count());
    EXPECT_EQ(runs, 1);
    ComponentExtensions::ExecuteAfterDelay_Extend(host, -1.0f, count());
    EXPECT_EQ(runs, 2);
}

TEST_F(DelayedCallTest, UnscaledDelayRunsWhileTimeScaleIsZero) {
    Time::set_timeScale(0.0f);
    ComponentExtensions::ExecuteAfterDelay_Extend(host, 0.5f, count());
    // 0.4 s is short of the 0.5 s delay. Two more frames make 0.6 s.
    engine.RunFrames(4, 0.1);
    EXPECT_EQ(runs, 0);
    engine.RunFrames(2, 0.1);
    EXPECT_EQ(runs, 1);
}

TEST_F(DelayedCallTest, ScaledWaitToCallIsFrozenAtTimeScaleZero) {
    Time::set_timeScale(0.0f);
    GameHelperZv::wait_to_call(host, count(), 0.5f, false);
    // A whole second passes without counting. Only the 0.7 s after the scale is restored use up
    // the delay.
    engine.RunFrames(10, 0.1);
    EXPECT_EQ(runs, 0);
    Time::set_timeScale(1.0f);
    engine.RunFrames(7, 0.1);
    EXPECT_EQ(runs, 1);
}

TEST_F(DelayedCallTest, FrameCountsAndConditions) {
    ComponentExtensions::ExecuteAfterFrames_Extend(host, 0, count());
    EXPECT_EQ(runs, 1);
    ComponentExtensions::ExecuteAfterFrames_Extend(host, 2, count());
    engine.Frame(0.02);
    EXPECT_EQ(runs, 1);
    engine.Frame(0.02);
    EXPECT_EQ(runs, 2);

    ComponentExtensions::ExecuteUponCondition_Extend(
        host, [] { return true; }, count());
    EXPECT_EQ(runs, 3);
    bool ready = false;
    // The condition is polled as frames run, so setting ready has no effect until the next frame.
    ComponentExtensions::ExecuteUponCondition_Extend(
        host, [&] { return ready; }, count());
    engine.RunFrames(2, 0.02);
    EXPECT_EQ(runs, 3);
    ready = true;
    engine.Frame(0.02);
    EXPECT_EQ(runs, 4);
}

TEST_F(DelayedCallTest, ActionDiesWithItsHost) {
    ComponentExtensions::ExecuteAfterDelay_Extend(host, 0.1f, count());
    // A delay of zero does not run inside the call here, unlike ExecuteAfterDelay_Extend, so
    // hiding the host still stops it.
    GameHelperZv::wait_to_call(host, count(), 0.0f, false);
    host->gameObject()->SetActive(false);
    engine.RunFrames(10, 0.05);
    EXPECT_EQ(runs, 0);
    GameHelperZv::wait_to_call(host, count(), 0.0f, false);  // inactive host: never runs
    // Showing the host again does not revive actions that were dropped.
    host->gameObject()->SetActive(true);
    engine.RunFrames(2, 0.05);
    EXPECT_EQ(runs, 0);
}

TEST_F(DelayedCallTest, ProxyRunsDelayedActionsAndRefusesSecondInstance) {
    ComponentProxy* proxy = ComponentProxy::Instance();
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->object_name(), "Component Proxy");
    ComponentProxy::ExecuteAfterDelay(0.05f, count());
    engine.RunFrames(3, 0.02);
    EXPECT_EQ(runs, 1);

    LogCapture log;
    Handle<GameObject> second(engine.scene().CreateGameObject("second"));
    second->AddComponent<ComponentProxy>();
    engine.Frame(0.02);
    EXPECT_EQ(log.Count(LogLevel::Warning, "There is already an instance create"), 1);
    // The second instance removes its whole game object, not just the component.
    EXPECT_FALSE(second);
    EXPECT_EQ(ComponentProxy::Instance(), proxy);
    Object::DestroyImmediate(proxy->gameObject());
}

}  // namespace
