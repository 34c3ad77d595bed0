/*
 * Plays one jackpot celebration in the running game and compares the brightness of the same screen
 * point before and during the overlay, saving pictures of the overlay and of the effect that
 * follows.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/RenderSystem.h"
#include "machine/commands/ApplyJackportCommand.h"
#include "machine/commands/SequenceCommandInvoker.h"
#include "machine/core/ServiceLocator.h"
#include "tests/support/GameRender.h"

namespace {

/// A celebration in the running game, drawn through OpenGL: the overlay over the dimmed machine, then
/// its effect on the machine (game_celebration_*.png).
TEST(CelebrationGameRender, TheOverlayDimsTheMachineThenTheJackpotPlaysOnIt) {
    render_test::GameRender view;
    if (!view.Open())
        GTEST_SKIP() << view.SkipReason();
    view.CloseWelcomeBack();
    GameHarness& game = *view.game;
    engine::RenderSystem* render = view.render();
    auto pixel = [&](float fx, float fy) { return render_test::PixelAtFraction(*render, fx, fy); };
    // The request is served by the next frame drawn, so a frame must run before a pixel is read.
    render->RequestCapture();
    game.Frame();
    const float field_before = render_test::Brightness(pixel(0.5f, 0.3f));
    ServiceLocator::SequenceCommandInvoker()->AddCommand(std::make_shared<ApplyJackportCommand>());
    game.RunSeconds(1.0);
    render->RequestScreenshot("game_celebration_overlay.png");
    game.Frame();
    const float field_under = render_test::Brightness(pixel(0.5f, 0.3f));
    EXPECT_LT(field_under, field_before) << "the overlay dims the machine";
    // Four seconds after the command was added, the three-second overlay has closed and the
    // machine is visible again.
    game.RunSeconds(3.0);
    render->RequestScreenshot("game_celebration_jackpot.png");
    game.Frame();
    ASSERT_FALSE(render->lastCapture().empty());
}

}  // namespace
