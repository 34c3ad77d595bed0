#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/gui/GUIManager.h"
#include "daily/regen/WelcomeBackDialog.h"
#include "data/config/DataManager.h"
#include "data/progression/Progression.h"
#include "data/save/PlayerCoreData.h"
#include "data/save/SavedDataManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "machine/themes/MachineThemeController.h"
#include "machine/themes/MachineThemePage.h"
#include "tests/support/GameHarness.h"

namespace {

/// The running game drawn through OpenGL wearing each theme, with its jackpot effect and the theme
/// page; each picture is written as a PNG (game_theme_*.png, theme_page.png) to look at.
class MachineThemeGameRender : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Window::Options options;
        options.hidden = true;
        options.vsync = false;
        window = engine::Window::Create(options);
        if (!window)
            GTEST_SKIP() << "no display or no OpenGL 3.3";
        engine::Screen::SetSize(540, 960);
        game = std::make_unique<GameHarness>();
        game->options().window = window.get();
        game->Start();
        game->RunUntilLoaded();
        if (!render()->draws())
            GTEST_SKIP() << "no drawing back end";
        if (WelcomeBackDialog* dialog = GUIManager::WelcomeBackDialog(); dialog && dialog->enabled()) {
            dialog->HideGUIPopup(nullptr);
            game->RunSeconds(1.0);
        }
        themes = MachineThemeController::OfMachine(MachineManager::CurrentMachine());
        ASSERT_NE(themes, nullptr);
    }
    void TearDown() override {
        game.reset();
        window.reset();
    }
    engine::RenderSystem* render() { return game->engine().GetSystem<engine::RenderSystem>(); }
    engine::Color PixelOf(const engine::Vector3& world) {
        auto screen = game->ScreenPointOf(world);
        return screen ? render()->ReadPixel(static_cast<int>(screen->x), static_cast<int>(screen->y))
                      : engine::Color{};
    }
    void Shoot(const std::string& name) {
        render()->RequestScreenshot(name);
        game->Frame();
        ASSERT_FALSE(render()->lastCapture().empty());
    }

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<GameHarness> game;
    MachineThemeController* themes = nullptr;
};

TEST_F(MachineThemeGameRender, EachThemeAndItsJackpotShowInTheRunningGame) {
    game->RunFrames(3);
    Shoot("game_theme_plain.png");
    // Two neighbouring lamps of the jackpot's oval: the chase lights one of them at any time.
    auto lamp_pixels = [&] {
        float brightest = 0.0f;
        for (const char* path : {"Ring/Even/Lamp 0", "Ring/Odd/Lamp 1"}) {
            const engine::Transform* lamp =
                themes->CurrentMachineTheme()->JackportFX.get()->transform()->Find(path);
            if (!lamp)
                continue;
            const engine::Color c = PixelOf(lamp->position());
            brightest = std::max(brightest, c.r + c.g + c.b);
        }
        return brightest;
    };
    const float unlit = lamp_pixels();
    MachineManager::CurrentMachine()->ShowJackportEffect();
    // The jackpot stays lit through every theme switch.
    for (const auto& row : DataManager::machineThemeDataList) {
        themes->ChangeTheme(row->id);
        game->RunSeconds(0.4);
        Shoot("game_theme_" + std::to_string(row->id) + ".png");
        ASSERT_TRUE(themes->IsShowingJackportEffect());
        EXPECT_GT(lamp_pixels(), unlit + 0.3f) << "theme " << row->id;
    }
}

TEST_F(MachineThemeGameRender, TheThemePageOpensOnTheThemeInUse) {
    Progression::Instance()->set_CurrentLevel(60);
    SavedDataManager::playerCoreData()->usedThemeID = 5;
    auto* page = dynamic_cast<MachineThemePage*>(GUIManager::MachineThemePage());
    ASSERT_NE(page, nullptr);
    page->Show(nullptr);
    game->RunSeconds(1.0);
    Shoot("theme_page.png");
    ASSERT_EQ(page->ThemeItems().size(), DataManager::machineThemeDataList.size());
    EXPECT_TRUE(page->ThemeItems().back()->IsSelectedShown());
}

}  // namespace
