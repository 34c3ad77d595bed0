/*
 * Draws each celebration overlay alone, without the game, and checks the picture. The fixture
 * builds a small UI scene over a plain bright background, lets the manager show the overlay named
 * by the test parameter, runs the engine until it has opened and compares a corner pixel with one
 * near the middle.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/commands/CelebrationOverlays.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UISprite.h"
#include "machine/commands/ApplyCoinTowerCommand.h"
#include "machine/commands/ApplyGiantCoinShowerCommand.h"
#include "machine/commands/ApplyJackportCommand.h"
#include "machine/commands/ApplyMegaPushCommand.h"
#include "machine/commands/SpecialCollectEffectManager.h"
#include "tests/support/OffscreenView.h"
#include "tests/support/UITestScene.h"

using namespace engine;
using engine::testing::UITestScene;

namespace {

/// The overlays drawn through the GL renderer over a bright stand-in for the machine.
class CelebrationOverlayRender : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (!view.Open())
            GTEST_SKIP() << view.SkipReason();
        ui.camera->clearFlags = Camera::ClearFlags::SolidColor;
        // The strong blue of 0.9 gives the dimming something to reduce; the test expects less than
        // 0.4 in the corner.
        ui.camera->backgroundColor = Color{0.2f, 0.6f, 0.9f, 1.0f};
        ui.engine.AddSystem<UISystem>();
        ui.engine.AddSystem<TweenSystem>();
        if (!view.DrawInto(ui.engine))
            GTEST_SKIP() << view.SkipReason();
        render = view.render();
        manager = ui.engine.scene()
                      .CreateGameObject("SpecialCollectEffectManager")
                      ->AddComponent<SpecialCollectEffectManager>();
        // The overlays are built and given the UI layer before Initialize runs on the manager.
        content::BuildCelebrationOverlays(ui.root_object, manager);
        ui.root_object->SetLayerRecursively(UIRoot::kLayer);
        manager->Initialize();
    }
    // The view is declared after the scene and so is destroyed first. Clearing here lets the
    // scene's objects go while the view still exists.
    void TearDown() override { ui.engine.scene().Clear(); }

    // Fractions must stay below 1, since 1 would give a column or row just past the image.
    Color PixelAtFraction(float fx, float fy) const {
        const FrameImage& image = render->lastCapture();
        return render->ReadPixel(static_cast<int>(fx * image.width), static_cast<int>(fy * image.height));
    }

    UITestScene ui;
    render_test::OffscreenView view;
    RenderSystem* render = nullptr;
    SpecialCollectEffectManager* manager = nullptr;
};

TEST_P(CelebrationOverlayRender, DimsTheScreenAndShowsItsTitle) {
    const std::string path = GetParam();
    ASSERT_TRUE(manager->Show(path, nullptr));
    // Sixty frames of 1/60 s make one second, short of the time at which the overlay closes by
    // itself.
    for (int i = 0; i < 60; ++i)
        ui.engine.Frame(1.0 / 60.0);
    render->RequestCapture();
    ui.engine.Frame(1.0 / 60.0);
    ASSERT_FALSE(render->lastCapture().empty());
    // The file name uses the part after the first slash: "A/B" gives "overlay_B.png". Without a
    // slash, npos + 1 wraps to 0 and the whole path is used.
    const std::string file = "overlay_" + path.substr(path.find('/') + 1) + ".png";
    render->lastCapture().SavePng(file);

    // The corner shows the machine darkened; the middle shows the overlay's glow.
    const Color corner = PixelAtFraction(0.03f, 0.03f);
    EXPECT_LT(corner.b, 0.4f) << "the background is dimmed";
    const Color middle = PixelAtFraction(0.5f, 0.53f);
    // The margin of 0.3 on the sum of the three channels keeps a merely even dimming from passing
    // as a glow.
    EXPECT_GT(middle.r + middle.g + middle.b, corner.r + corner.g + corner.b + 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Overlays, CelebrationOverlayRender,
                         ::testing::Values(ApplyCoinTowerCommand::COIN_TOWER_PATH,
                                           ApplyGiantCoinShowerCommand::GIANT_COIN_SHOWER_PATH,
                                           ApplyJackportCommand::JACKPORT_PATH,
                                           ApplyMegaPushCommand::MEGA_PUSHER_PATH));

}  // namespace
