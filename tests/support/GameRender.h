#pragma once
// The whole game on the test harness, drawing through OpenGL into a hidden window: what the tests that
// look at the running game share. A fixture derives from it beside its test base (or a test holds one),
// opens it in its set-up and skips when it cannot draw; each step it wants to look at is written as a
// PNG beside the test binary.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/gui/GUIManager.h"
#include "daily/regen/WelcomeBackDialog.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "tests/support/GameHarness.h"
#include "tests/support/OffscreenView.h"

namespace render_test {

struct GameRenderOptions {
    int width = kWidth;
    int height = kHeight;
    /// Runs the frames of the loading cover (and a returning player's welcome back) before the test.
    bool run_until_loaded = true;
    /// Off: `Open` does not ask whether the renderer draws (the test asks later, or asserts it).
    bool skip_without_drawing = true;
};

class GameRender {
public:
    using Options = GameRenderOptions;

    GameRender() = default;
    GameRender(const GameRender&) = delete;
    GameRender& operator=(const GameRender&) = delete;
    /// The game goes before its window; the screen is left at the window's own size for the next test.
    ~GameRender() {
        game.reset();
        offscreen.Close();
        engine::Screen::SetSize(kWidth, kHeight);
    }

    /// Opens the window, boots the game into it and, unless told otherwise, runs it until loaded.
    /// False (see `SkipReason`) without a display or OpenGL 3.3, or when nothing draws.
    bool Open(const Options& options = Options()) {
        if (!offscreen.Open(options.width, options.height))
            return false;
        game = std::make_unique<GameHarness>();
        game->options().window = offscreen.window();
        game->Start();
        if (options.run_until_loaded)
            game->RunUntilLoaded();
        return !options.skip_without_drawing || Drawing();
    }
    /// Whether the running game draws; when it does not, says so in `SkipReason`.
    bool Drawing() { return offscreen.Drawing(render()); }
    const std::string& SkipReason() const { return offscreen.SkipReason(); }

    /// The running game's render system (a new one after a restart).
    engine::RenderSystem* render() { return game->engine().GetSystem<engine::RenderSystem>(); }

    /// Hides the welcome-back dialog if it shows and lets it close.
    void CloseWelcomeBack() {
        if (WelcomeBackDialog* dialog = GUIManager::WelcomeBackDialog(); dialog && dialog->enabled()) {
            dialog->HideGUIPopup(nullptr);
            game->RunSeconds(1.0);
        }
    }
    /// Draws the next frame and writes it as the PNG `name`.
    void Shoot(const std::string& name) {
        render()->RequestScreenshot(name);
        game->Frame();
        ASSERT_FALSE(render()->lastCapture().empty());
    }
    /// The last captured pixel where the main camera shows `world`; clear black where it does not.
    engine::Color PixelOf(const engine::Vector3& world) {
        auto screen = game->ScreenPointOf(world);
        return screen ? PixelAt(*screen) : engine::Color{};
    }
    /// The last captured pixel at a screen point (pixels, origin bottom-left).
    engine::Color PixelAt(engine::Vector2 p) { return PixelAt(p.x, p.y); }
    engine::Color PixelAt(float x, float y) {
        return render()->ReadPixel(static_cast<int>(x), static_cast<int>(y));
    }

    OffscreenView offscreen;
    std::unique_ptr<GameHarness> game;
};

}  // namespace render_test
