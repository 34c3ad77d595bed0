#include <gtest/gtest.h>

#include <algorithm>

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

// A gain landing on a counter pops its icon: still until played, then swelling to 118 % and back
// (in x and y only) while the counter keeps it playing, also while the game is paused.
TEST(ScreenKitTest, ImpactTweenPopsTheIconOnRealTime) {
    UITestScene ui;
    GameObject* icon = ui.Make("Icon");
    engine::UITweener* pop = content::screenkit::ImpactTween(icon);
    ui.engine.RunFrames(3, 0.04);
    EXPECT_FALSE(pop->enabled());
    EXPECT_FLOAT_EQ(icon->transform()->localScale().x, 1.0f);

    const RestoreTimeScale restore;
    Time::set_timeScale(0.0f);
    pop->ResetToBeginning();
    pop->set_enabled(true);
    float peak = 1.0f, low_after_peak = 2.0f;
    for (int frame = 0; frame < 60; ++frame) {  // 0.6 s: more than two swells
        ui.engine.RunFrames(1, 0.01);
        const engine::Vector3 scale = icon->transform()->localScale();
        EXPECT_FLOAT_EQ(scale.x, scale.y);
        EXPECT_FLOAT_EQ(scale.z, 1.0f);
        peak = std::max(peak, scale.x);
        if (peak > 1.17f)
            low_after_peak = std::min(low_after_peak, scale.x);
    }
    EXPECT_NEAR(peak, 1.18f, 0.005f);
    EXPECT_NEAR(low_after_peak, 1.0f, 0.005f);
}

}  // namespace
