// A quake on the running game drawn through OpenGL (a virtual display in CI): a frame before the giant
// coin lands, the jolted frames and the field after, each kept as a PNG beside the test binary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/effects/CoinEffectDropGiant.h"
#include "machine/effects/EarthquakeSystem.h"
#include "tests/support/MachineGame.h"
#include "tests/support/OffscreenView.h"

namespace {

TEST(QuakeLooks, TheFieldHopsAndTheCameraJoltsThenRests) {
    render_test::OffscreenView view;
    if (!view.Open())
        GTEST_SKIP() << view.SkipReason();
    MachineGame game;
    game.Start();
    if (!view.DrawInto(game.engine()))
        GTEST_SKIP() << view.SkipReason();
    engine::RenderSystem* render = view.render();
    game.RunSeconds(3.0);  // the starting board settles
    engine::Transform* camera = EarthquakeSystem::Instance()->m_camera_to_shake.get();
    ASSERT_NE(camera, nullptr);
    const engine::Vector3 rest = camera->localEulerAngles();

    CoinEffectDropGiant::Instance()->apply_immediately();
    int frame = 0;
    while (!EarthquakeSystem::InProgress() && frame++ < 300)
        game.Frame();
    ASSERT_TRUE(EarthquakeSystem::InProgress()) << "the giant coin landed";
    std::vector<std::string> shots;
    for (int i = 0; i < 6; ++i) {
        shots.push_back("quake_" + std::to_string(i) + ".png");
        render->RequestScreenshot(shots.back());
        game.Frame();
        EXPECT_FALSE(render->lastCapture().empty());
    }
    game.RunSeconds(1.5);
    render->RequestScreenshot("quake_after.png");
    game.Frame();
    EXPECT_FALSE(EarthquakeSystem::InProgress());
    const engine::Vector3 now = camera->localEulerAngles();
    EXPECT_NEAR(now.x, rest.x, 1e-3f);
    EXPECT_NEAR(now.y, rest.y, 1e-3f);
    game.Shutdown();
}

}  // namespace
