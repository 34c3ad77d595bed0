/*
 * Draws the HUD's screens in a running game at two window sizes, saves a picture of each and
 * measures where the widgets lie. A test opens its screen the way a player does, by raising a HUD
 * button's click, waits for the movement to end, takes the picture and then runs the layout
 * checks. Widget corners are turned into pixels through the UI camera and compared with the size
 * the test was given. All but the test of the loading cover must call Loaded first, which also
 * sets the page the others work on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/gui/GUIManager.h"
#include "app/gui/GUIPage.h"
#include "app/gui/GUIPopup.h"
#include "data/progression/Progression.h"
#include "data/save/SavedDataManager.h"
#include "data/screens/LevelPage.h"
#include "data/screens/VIPDialog.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "hud/dialogs/OptionDialog.h"
#include "hud/flyoffs/FlyoffManager.h"
#include "hud/page/LoadingCosmetic.h"
#include "hud/page/MainPage.h"
#include "machine/themes/MachineThemePage.h"
#include "tests/support/GameRender.h"

namespace {

struct ScreenSize {
    int width, height;
    const char* name;
};

/// Each HUD screen drawn through OpenGL at a phone's portrait size and in a wide window, written as a
/// PNG (hud_*.png) to look at, and checked for its layout: every drawn widget of the screen stays on
/// the screen, and the HUD's buttons do not cover one another.
class HudScreens : public ::testing::TestWithParam<ScreenSize>, protected render_test::GameRender {
protected:
    void SetUp() override {
        // The loading cover's own test looks at the frames before the game has loaded.
        const ScreenSize size = GetParam();
        // When the renderer cannot be opened the test is skipped and not failed. A skip in SetUp
        // also keeps the test body from running, so it never touches a game that was not opened.
        if (!Open({.width = size.width, .height = size.height, .run_until_loaded = false}))
            GTEST_SKIP() << SkipReason();
    }
    // Brings the game from the loading cover to a bare HUD. The welcome dialog is closed because
    // it would lie over the screens to be drawn.
    void Loaded() {
        game->RunUntilLoaded();
        CloseWelcomeBack();
        page = GUIManager::MainPage();
        ASSERT_NE(page, nullptr);
    }
    // The size's name is part of the file name, so the pictures of the two sizes do not overwrite
    // each other.
    std::string Name(const std::string& screen) const {
        return "hud_" + screen + "_" + GetParam().name + ".png";
    }
    void Shoot(const std::string& screen) { GameRender::Shoot(Name(screen)); }
    engine::Camera* UiCamera() {
        engine::UICamera* ui = GUIManager::UiCamera();
        return ui ? ui->GetComponent<engine::Camera>() : nullptr;
    }
    /// The screen rectangle (x0, y0, x1, y1) of a widget.
    engine::Vector4 ScreenRect(const engine::UIWidget& widget) {
        engine::Camera* camera = UiCamera();
        // The bounds start inverted, so the first corner sets all four. Taking the least and
        // greatest of the corners gives an upright box even around a turned widget.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const engine::Vector3& corner : widget.worldCorners()) {
            const engine::Vector3 p = camera->WorldToScreenPoint(corner);
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        return {x0, y0, x1, y1};
    }
    /// Every drawn widget under `root` lies on the screen (`skip` names widgets meant to overhang it).
    void ExpectOnScreen(engine::GameObject* root, const std::vector<std::string>& skip = {}) {
        // ScreenRect uses the camera without asking whether it is there, so this is settled before
        // any widget is measured.
        ASSERT_NE(UiCamera(), nullptr);
        const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
        int checked = 0;
        for (engine::UIWidget* widget : root->GetComponentsInChildren<engine::UIWidget>()) {
            // Hidden widgets and those almost fully transparent may lie anywhere, as nobody sees
            // them. The final alpha is used, so a widget under a faded parent is left out too.
            if (!widget->isVisible() || widget->finalAlpha() <= 0.01f ||
                std::find(skip.begin(), skip.end(), widget->gameObject()->name()) != skip.end())
                continue;
            const engine::Vector4 r = ScreenRect(*widget);
            ++checked;
            // One pixel of overhang is let through for rounding: at a width of 540, x may run from
            // -1 to 541.
            EXPECT_GE(r.x, -1.0f) << widget->gameObject()->name();
            EXPECT_GE(r.y, -1.0f) << widget->gameObject()->name();
            EXPECT_LE(r.z, w + 1.0f) << widget->gameObject()->name();
            EXPECT_LE(r.w, h + 1.0f) << widget->gameObject()->name();
        }
        // Without this, a screen that drew nothing would pass, as there would be no widget to
        // fail.
        EXPECT_GT(checked, 0);
    }
    /// The shown buttons of the HUD cover no other shown button.
    void ExpectButtonsApart() {
        std::vector<std::pair<std::string, engine::Vector4>> rects;
        for (engine::UIButton* button : page->gameObject()->GetComponentsInChildren<engine::UIButton>()) {
            auto* widget = button->gameObject()->GetComponent<engine::UIWidget>();
            // The two named buttons are left out of the comparison, along with buttons that have
            // no widget or a hidden one.
            if (!widget || !widget->isVisible() || button->gameObject()->name() == "sprite_CloseBG" ||
                button->gameObject()->name() == "button_CloseOption")
                continue;
            rects.emplace_back(button->gameObject()->name(), ScreenRect(*widget));
        }
        // Guards against an empty comparison: a HUD with hardly any buttons on show would pass the
        // loop below without having proved anything.
        ASSERT_GE(rects.size(), 5u);
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const engine::Vector4& a = rects[i].second;
                const engine::Vector4& b = rects[j].second;
                // Two boxes overlap only if they do so both across and upwards, and by more than
                // one pixel. Boxes from 0 to 100 and from 99 to 200 pass, since 99 < 100 - 1 is
                // false; from 98 on they would count as overlapping.
                const bool overlap = a.x < b.z - 1 && b.x < a.z - 1 && a.y < b.w - 1 && b.y < a.w - 1;
                EXPECT_FALSE(overlap) << rects[i].first << " and " << rects[j].first;
            }
    }

    MainPage* page = nullptr;
};

TEST_P(HudScreens, TheLoadingCoverFillsTheScreen) {
    // The game has been opened but not run until loaded, so after 30 frames the cover is still up.
    game->RunFrames(30);
    LoadingCosmetic* cover = GUIManager::LoadingCosmetic();
    ASSERT_NE(cover, nullptr);
    ASSERT_TRUE(cover->gameObject()->activeInHierarchy());
    Shoot("loading");
    // The background covers the screen: the screen's corners lie inside it.
    const auto widgets = cover->gameObject()->GetComponentsInChildren<engine::UIWidget>();
    ASSERT_FALSE(widgets.empty());
    // The first widget found is taken for the background. It may reach past the edges but must not
    // fall short of them by more than half a pixel, and for the same reason "Background" is left
    // out of the check below.
    const engine::Vector4 r = ScreenRect(*widgets.front());
    EXPECT_LE(r.x, 0.5f);
    EXPECT_LE(r.y, 0.5f);
    EXPECT_GE(r.z, GetParam().width - 0.5f);
    EXPECT_GE(r.w, GetParam().height - 0.5f);
    ExpectOnScreen(cover->gameObject(), {"Background"});
}

TEST_P(HudScreens, TheHudOverTheMachineWithFlyoffsInFlight) {
    Loaded();
    // The record, the level and the button states are set by hand so that the HUD is drawn with
    // more of its buttons, which makes the overlap check stricter.
    SavedDataManager::playerSave()->record().set_firsttimecollectprize(true);
    Progression::Instance()->set_CurrentLevel(12);
    page->SetPrizeButtonState(true, false);
    page->SetMachineThemeButtonState(true, false);
    page->SetPiggyBankButtonState(true, false);
    page->pop_up_coin_income(12);
    FlyoffManager* flyoffs = FlyoffManager::Instance();
    ASSERT_NE(flyoffs, nullptr);
    // Both limits are raised to 40, so the 3 x 6 coins and the 4 of the premium currency are not
    // cut down by them.
    flyoffs->m_global_max = 40;
    flyoffs->m_total_resource_max = 40;
    // The three groups start 0.1 seconds and 0.2 units apart, so the picture catches them spread
    // along their way.
    for (int i = 0; i < 3; ++i)
        flyoffs->ShowResourceFlyOffs(PlayerResourceType::PrimaryCurrency, 6, page->WidgetPrimary(), 0.1f * i,
                                     engine::Vector3{-0.2f * i, -0.6f, 0}, true, false, false);
    flyoffs->ShowResourceFlyOffs(PlayerResourceType::PremiumCurrency, 4, page->WidgetPremium(), 0.0f,
                                 engine::Vector3{0.3f, -0.4f, 0}, true, true, false);
    // The wait is short on purpose: the picture is of fly-offs in the air, and the next line stops
    // the test if they have already landed.
    game->RunSeconds(0.4);
    ASSERT_GT(flyoffs->NumActiveFlyoffs(), 0);
    Shoot("flyoffs");
    ExpectOnScreen(page->gameObject(), {"sprite_CloseBG"});
    ExpectButtonsApart();
    // The option panel drops down over the HUD and stays on the screen.
    page->ShowOption();
    game->RunSeconds(0.6);
    Shoot("options");
    ExpectOnScreen(page->optionPanel.get()->gameObject());
}

TEST_P(HudScreens, TheLevelPageOpenedFromTheHud) {
    Loaded();
    page->button_Level.get()->onClick.Raise();
    game->RunSeconds(1.5);
    LevelPage* level = GUIManager::LevelPage();
    // Comparing with the current page proves that the click led here. The check is an ASSERT
    // because a picture and a layout check of another page would say nothing.
    ASSERT_EQ(GUIPage::CurrentPage(), level);
    Shoot("level_page");
    ExpectOnScreen(level->gameObject());
}

TEST_P(HudScreens, TheThemePageOpenedFromTheHud) {
    Loaded();
    Progression::Instance()->set_CurrentLevel(30);
    SavedDataManager::playerSave()->record().set_firsttimecollectprize(true);
    page->SetMachineThemeButtonState(true, false);
    page->button_MachineTheme.get()->onClick.Raise();
    game->RunSeconds(1.5);
    // The page comes back as a more general type. If the cast failed, themes would be null and the
    // comparison with the current page would end the test before it is used.
    auto* themes = dynamic_cast<MachineThemePage*>(GUIManager::MachineThemePage());
    ASSERT_EQ(GUIPage::CurrentPage(), themes);
    Shoot("theme_page");
    ExpectOnScreen(themes->gameObject());
}

// The dialogs the HUD opens over itself: the VIP dialog, the shop on its free tab, the settings and the
// piggy bank.
TEST_P(HudScreens, TheDialogsOpenedFromTheHud) {
    Loaded();
    Progression::Instance()->set_CurrentLevel(12);
    page->SetPiggyBankButtonState(true, false);
    struct Case {
        const char* name;
        // A pointer to a member of MainPage lets one loop raise the click of a different button in
        // each case.
        engine::Handle<engine::UIButton> MainPage::*button;
        // The return type must match exactly for a plain function pointer. The VIP and option
        // dialogs therefore go through lambdas that turn their own types into GUIPopup*, while the
        // other two functions fit as they are.
        GUIPopup* (*dialog)();
    };
    for (const Case& c :
         {Case{"vip", &MainPage::button_VIP, []() -> GUIPopup* { return GUIManager::VIPDialog(); }},
          Case{"shop", &MainPage::button_Shop, &GUIManager::ShopDialog},
          Case{"settings", &MainPage::button_Setting,
               []() -> GUIPopup* { return GUIManager::OptionDialog(); }},
          Case{"piggy_bank", &MainPage::button_PiggyBank, &GUIManager::PiggyBankDialog}}) {
        // Adds the dialog's name to any failure in this pass, since all four share the same lines.
        SCOPED_TRACE(c.name);
        GUIPopup* dialog = c.dialog();
        if (!dialog)
            continue;  // its feature is not in the scene
        (page->*c.button).get()->onClick.Raise();
        game->RunSeconds(1.5);
        ASSERT_TRUE(dialog->enabled());
        Shoot(std::string("dialog_") + c.name);
        // The named widgets are backgrounds that may reach past the screen. A name that a dialog
        // does not have simply matches nothing.
        ExpectOnScreen(dialog->gameObject(), {"Shade", "Backdrop", "sprite_CloseBG"});
        dialog->HideGUIPopup(nullptr);
        game->RunSeconds(1.5);
        // Each case clicks a button of the HUD, so a dialog that left another page showing is
        // followed by a return to the main page before the next one.
        if (GUIPage::CurrentPage() != page)
            page->ShowMainPage();
        game->RunSeconds(1.0);
    }
}

// Runs every test once per size. The last argument names the runs after the size, and gtest takes
// only letters, digits and underscores there, so a new size needs a short, unique name of that
// kind.
INSTANTIATE_TEST_SUITE_P(Sizes, HudScreens,
                         ::testing::Values(ScreenSize{540, 960, "portrait"}, ScreenSize{1280, 720, "wide"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
