#include <gtest/gtest.h>

#include "content/screens/ScreenKit.h"
#include "engine/ui/UITweener.h"
#include "tests/support/UITestScene.h"

using engine::GameObject;
using engine::Time;
using engine::testing::UITestScene;

namespace {

struct RestoreTimeScale {
    ~RestoreTimeScale() { Time::set_timeScale(1.0f); }
};

// A gain landing on a counter pops its icon: still until played, then up to 118 % and back within
// 0.24 s of real time, also while the game is paused. Frames of 0.04 s; the first only starts it.
TEST(ScreenKitTest, ImpactTweenPopsTheIconOnRealTime) {
    UITestScene ui;
    GameObject* icon = ui.Make("Icon");
    engine::UITweener* pop = content::screenkit::ImpactTween(icon);
    ui.engine.RunFrames(3, 0.04);
    EXPECT_FALSE(pop->enabled());
    EXPECT_FLOAT_EQ(icon->transform()->localScale().x, 1.0f);

    const RestoreTimeScale restore;
    Time::set_timeScale(0.0f);
    pop->PlayForward();
    ui.engine.RunFrames(4, 0.04);
    EXPECT_NEAR(icon->transform()->localScale().x, 1.18f, 1e-3f);
    EXPECT_NEAR(icon->transform()->localScale().y, 1.18f, 1e-3f);
    EXPECT_FLOAT_EQ(icon->transform()->localScale().z, 1.0f);
    ui.engine.RunFrames(3, 0.04);
    EXPECT_NEAR(icon->transform()->localScale().x, 1.0f, 1e-3f);
}

}  // namespace
