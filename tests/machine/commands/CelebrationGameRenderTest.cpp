#include <gtest/gtest.h>

#include <memory>

#include "app/gui/GUIManager.h"
#include "daily/regen/WelcomeBackDialog.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "machine/commands/ApplyJackportCommand.h"
#include "machine/commands/SequenceCommandInvoker.h"
#include "machine/core/ServiceLocator.h"
#include "tests/support/GameHarness.h"

namespace {

float Brightness(engine::Color c) {
    return (c.r + c.g + c.b) / 3.0f;
}

/// A celebration in the running game, drawn through OpenGL: the overlay over the dimmed machine, then
/// its effect on the machine (game_celebration_*.png).
TEST(CelebrationGameRender, TheOverlayDimsTheMachineThenTheJackpotPlaysOnIt) {
    engine::Window::Options options;
    options.hidden = true;
    options.vsync = false;
    auto window = engine::Window::Create(options);
    if (!window)
        GTEST_SKIP() << "no display or no OpenGL 3.3";
    engine::Screen::SetSize(540, 960);
    GameHarness game;
    game.options().window = window.get();
    game.Start();
    game.RunUntilLoaded();
    auto* render = game.engine().GetSystem<engine::RenderSystem>();
    if (!render->draws())
        GTEST_SKIP() << "no drawing back end";
    if (WelcomeBackDialog* dialog = GUIManager::WelcomeBackDialog(); dialog && dialog->enabled()) {
        dialog->HideGUIPopup(nullptr);
        game.RunSeconds(1.0);
    }
    auto pixel = [&](float fx, float fy) {
        return render->ReadPixel(static_cast<int>(fx * 540), static_cast<int>(fy * 960));
    };
    render->RequestCapture();
    game.Frame();
    const float field_before = Brightness(pixel(0.5f, 0.3f));
    ServiceLocator::SequenceCommandInvoker()->AddCommand(std::make_shared<ApplyJackportCommand>());
    game.RunSeconds(1.0);
    render->RequestScreenshot("game_celebration_overlay.png");
    game.Frame();
    const float field_under = Brightness(pixel(0.5f, 0.3f));
    EXPECT_LT(field_under, field_before) << "the overlay dims the machine";
    game.RunSeconds(3.0);
    render->RequestScreenshot("game_celebration_jackpot.png");
    game.Frame();
    ASSERT_FALSE(render->lastCapture().empty());
}

}  // namespace
