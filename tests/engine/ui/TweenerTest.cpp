/*
 * Runs the property tweeners on a test scene and checks the values they write to transforms and
 * widgets. Most tests advance time with fixed 0.1 s frames, of which the first only starts the
 * tweener, so n frames give n - 1 steps of progress. Others call Sample with a factor, or Begin
 * with no duration, and read the result without a frame. The time scale is static state, so the
 * test that changes it sets it back at its end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenColor.h"
#include "engine/ui/TweenHeight.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/TweenWidth.h"
#include "tests/support/UITestScene.h"

using namespace engine;
using engine::testing::UITestScene;

namespace {

struct TimeCase {
    float time_scale;
    bool ignore_time_scale;
    float expected_after_half_second;  // factor of a 1 s linear tween
};

class TweenerTimeTest : public ::testing::TestWithParam<TimeCase> {};

// Frames of 0.1 s real time; the first frame only starts the tweener.
TEST_P(TweenerTimeTest, ForwardReverseResetAndFinish) {
    const TimeCase& c = GetParam();
    UITestScene ui;
    Time::set_timeScale(c.time_scale);
    GameObject* go = ui.Make("Moving");
    auto* tw = go->AddComponent<TweenPosition>();
    tw->from = {0, 0, 0};
    tw->to = {100, 0, 0};
    tw->duration = 1.0f;
    tw->ignoreTimeScale = c.ignore_time_scale;
    int finished = 0;
    tw->onFinished.Add([&] { ++finished; });
    // One starting frame and five steps make 0.5 s of real time. At scale 0.9 a tween that follows
    // the scale reaches factor 0.45, so x is 45.
    ui.engine.RunFrames(6, 0.1);
    EXPECT_NEAR(go->transform()->localPosition().x, 100.0f * c.expected_after_half_second, 0.01f);
    ui.engine.RunFrames(30, 0.1);
    // With a scale of 0 that is not ignored, the tween gets no time: it never finishes and stays
    // enabled, which the next two checks expect.
    bool moves = c.expected_after_half_second > 0.0f;
    EXPECT_EQ(finished, moves ? 1 : 0);
    EXPECT_EQ(tw->enabled(), !moves);
    if (moves) {
        EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 100.0f);
        // A finished tweener has disabled itself; this enables it again and runs it from 100 back
        // to 0. The finish event fires for this run too, making two.
        tw->PlayReverse();
        ui.engine.RunFrames(30, 0.1);
        EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 0.0f);
        EXPECT_EQ(finished, 2);
        EXPECT_FALSE(tw->enabled());
    }
    // Reset shows the start of the current direction at once.
    tw->PlayForward();
    // The moving cases are in reverse here, where the beginning is x = 100, so the direction had
    // to be turned forward first.
    tw->ResetToBeginning();
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(tw->tweenFactor(), 0.0f);
    Time::set_timeScale(1.0f);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, TweenerTimeTest,
                         ::testing::Values(TimeCase{0.9f, false, 0.45f}, TimeCase{0.9f, true, 0.5f},
                                           TimeCase{0.0f, false, 0.0f}, TimeCase{0.0f, true, 0.5f}));

TEST(TweenerTest, DelayHoldsTheStart) {
    UITestScene ui;
    GameObject* go = ui.Make("Delayed");
    auto* tw = TweenScale::Begin(go, 0.5f, Vector3{2, 2, 2});
    tw->delay = 0.3f;
    ui.engine.RunFrames(3, 0.1);  // start frame + 0.2 s
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.0f);
    // The total is now 1.0 s after the start frame, beyond the 0.3 s delay plus the 0.5 s
    // duration.
    ui.engine.RunFrames(8, 0.1);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 2.0f);
}

TEST(TweenerTest, BeginWithZeroDurationJumpsToTheEnd) {
    UITestScene ui;
    GameObject* go = ui.Make("Jump");
    auto* tw = TweenRotation::Begin(go, 0.0f, Quaternion::Euler(0, 0, 90));
    // No frame has run, so Begin itself has to apply the end value and leave the tweener disabled.
    EXPECT_FALSE(tw->enabled());
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 90.0f, 1e-3f);
}

TEST(TweenerTest, RotationGoesTheLongWayThroughEulerAngles) {
    UITestScene ui;
    GameObject* go = ui.Make("Spin");
    auto* tw = go->AddComponent<TweenRotation>();
    tw->from = {0, 0, 0};
    tw->to = {0, 0, 360};
    tw->Sample(0.5f, false);
    // Rotations of 0 and 360 degrees are the same orientation, so blending them as quaternions
    // would not turn the object. Blending the angles gives 180 at half way.
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 180.0f, 1e-2f);
}

TEST(TweenerTest, LoopAndPingPong) {
    UITestScene ui;
    GameObject* go = ui.MakeWidget("Fade", nullptr, 10, 10, 0)->gameObject();
    auto* tw = go->AddComponent<TweenAlpha>();
    tw->from = 0.0f;
    tw->to = 1.0f;
    tw->style = UITweener::Style::PingPong;
    ui.engine.RunFrames(1 + 15, 0.1);  // 1.5 s: up to 1 and half way back
    EXPECT_NEAR(go->GetComponent<UIWidget>()->alpha(), 0.5f, 1e-3f);
    // The direction turned round when the factor reached 1.
    EXPECT_EQ(tw->direction(), UITweener::Direction::Reverse);
    tw->style = UITweener::Style::Loop;
    tw->PlayForward();
    // Another second forward from factor 0.5 passes the end, where a looping tween carries on
    // instead of disabling itself.
    ui.engine.RunFrames(10, 0.1);
    EXPECT_TRUE(tw->enabled());
}

TEST(TweenerTest, WidgetPropertyTweeners) {
    UITestScene ui;
    UIWidget* w = ui.MakeWidget("Box", nullptr, 100, 40, 0);
    // Begin takes the current width as its start, so half way from 100 to 200 is 150.
    TweenWidth::Begin(w->gameObject(), 1.0f, 200)->Sample(0.5f, false);
    EXPECT_EQ(w->width(), 150);
    TweenHeight::Begin(w->gameObject(), 1.0f, 80)->Sample(1.0f, true);
    EXPECT_EQ(w->height(), 80);
    TweenColor::Begin(w->gameObject(), 1.0f, Color::black())->Sample(0.5f, false);
    EXPECT_NEAR(w->color.r, 0.5f, 1e-5f);
}

TEST(TweenerTest, OnFinishedMayDestroyTheObject) {
    UITestScene ui;
    GameObject* go = ui.Make("Gone");
    auto* tw = TweenScale::Begin(go, 0.2f, Vector3{0, 0, 0});
    // The object is destroyed from inside its own tweener's callback, so the tweener must cope
    // with its owner going away during the update. The lambda copies the pointer.
    tw->onFinished.Add([go] { Object::Destroy(go); });
    ui.engine.RunFrames(10, 0.1);
    EXPECT_EQ(ui.engine.scene().Find("Gone"), nullptr);
}

}  // namespace
