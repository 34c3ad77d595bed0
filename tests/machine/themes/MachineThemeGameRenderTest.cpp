#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/gui/GUIManager.h"
#include "data/config/DataManager.h"
#include "data/progression/Progression.h"
#include "data/save/PlayerCoreData.h"
#include "data/save/SavedDataManager.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "machine/themes/MachineThemeController.h"
#include "machine/themes/MachineThemePage.h"
#include "tests/support/GameRender.h"

namespace {

/// The running game drawn through OpenGL wearing each theme, with its jackpot effect and the theme
/// page; each picture is written as a PNG (game_theme_*.png, theme_page.png) to look at.
class MachineThemeGameRender : public ::testing::Test, protected render_test::GameRender {
protected:
    void SetUp() override {
        if (!Open())
            GTEST_SKIP() << SkipReason();
        CloseWelcomeBack();
        themes = MachineThemeController::OfMachine(MachineManager::CurrentMachine());
        ASSERT_NE(themes, nullptr);
    }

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
