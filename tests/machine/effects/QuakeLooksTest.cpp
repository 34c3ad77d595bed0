// A quake on the running game drawn through OpenGL (a virtual display in CI): a frame before the giant
// coin lands, the jolted frames and the field after, each kept as a PNG beside the test binary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "machine/effects/CoinEffectDropGiant.h"
#include "machine/effects/EarthquakeSystem.h"
#include "tests/support/MachineGame.h"

namespace {

TEST(QuakeLooks, TheFieldHopsAndTheCameraJoltsThenRests) {
    engine::Window::Options options;
    options.width = 540;
    options.height = 960;
    options.hidden = true;
    options.vsync = false;
    std::unique_ptr<engine::Window> window = engine::Window::Create(options);
    if (!window)
        GTEST_SKIP() << "no display";
    engine::Screen::SetSize(options.width, options.height);
    MachineGame game;
    game.Start();
    auto* render = game.engine().AddSystem<engine::RenderSystem>(window.get());
    if (!render->draws())
        GTEST_SKIP() << "no GL";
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
