// The machine popups, the floating numbers and the system dialogs drawn through OpenGL, tapped through
// the window's input path; each step is written as a PNG (popups_*.png, dialogs_*.png) to look at.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/gui/GUIManager.h"
#include "data/progression/PlayerStats.h"
#include "data/save/PlayerSave.h"
#include "data/save/SavedDataManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UISprite.h"
#include "hud/dialogs/ExitDialog.h"
#include "hud/dialogs/OptionDialog.h"
#include "hud/page/MainPage.h"
#include "hud/page/PopupManager.h"
#include "hud/page/PopupNumber.h"
#include "machine/coins/Coin.h"
#include "machine/coins/CoinManager.h"
#include "machine/field/ItemStorage.h"
#include "machine/special/CoinBonusSystem.h"
#include "root/startup/AppMain.h"
#include "tests/support/GameRender.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// Starts the game in a 540 x 960 view and adds helpers that find a UI object on screen and tap it
// there. Tests alternate an action with RunSeconds, because popups and dialogs need game time to
// animate before their pixels or state are checked.
class PopupsAndDialogsRender : public ::testing::Test, protected render_test::GameRender {
protected:
    static constexpr int kWidth = 540, kHeight = 960;

    void SetUp() override {
        if (!Open({.width = kWidth, .height = kHeight}))
            GTEST_SKIP() << SkipReason();
    }
    /// Where the UI camera shows a UI object's centre, in screen pixels.
    static Vector2 ScreenPointOf(const engine::Transform* ui_object) {
        // Uses the UI camera rather than the one showing the machine, since UI positions map to
        // pixels only through it.
        engine::Camera* camera = GUIManager::UiCamera()->cachedCamera();
        const Vector3 screen = camera->WorldToScreenPoint(ui_object->position());
        return {screen.x, screen.y};
    }
    // The upper limits are exclusive: x = 539 is the last column inside and 540 is out.
    static bool OnScreen(Vector2 p) { return p.x >= 0 && p.y >= 0 && p.x < kWidth && p.y < kHeight; }
    /// Taps the button where a player sees it.
    void Tap(const engine::UIButton* button) {
        // A failed ASSERT returns from Tap only; the calling test is marked as failed but carries
        // on.
        ASSERT_NE(button, nullptr);
        const Vector2 at = ScreenPointOf(button->transform());
        ASSERT_TRUE(OnScreen(at)) << at.x << ", " << at.y;
        // The tap is given as a screen position, not as a call on the button, so the button has to
        // be reachable at that point.
        game->TapScreenPoint(at);
    }
};

TEST_F(PopupsAndDialogsRender, TheBonusBannerAndThePayoutNumbersShowOverTheMachine) {
    CoinBonusSystem::Instance()->play_coin_bonus(2, nullptr);
    game->RunSeconds(0.5);
    ASSERT_NE(PopupManager::Instance()->CurrentPopup(PopupManager::PopupLocations::BottomRight), nullptr);
    const Vector2 at = ScreenPointOf(PopupManager::Instance()->m_popup_location_data[2].popup_target.get());
    EXPECT_TRUE(OnScreen(at));
    Shoot("popups_double_coin.png");
    const Color middle = PixelAt(at + Vector2{60.0f, 22.0f});
    EXPECT_GT(middle.r, 0.6f) << "the gold banner covers its place";
    int collected = 0;
    for (ItemCollectable* item : ItemStorage::Instance()->CollectablesOnField()) {
        if (collected == 4)
            break;
        // Picks at most four coins beyond z = -0.6; the cast yields null for other kinds of
        // collectable, which are passed over.
        if (auto* coin = dynamic_cast<Coin*>(item); coin && coin->transform()->position().z < -0.6f) {
            CoinManager::Instance()->collect_item(coin);
            ++collected;
        }
    }
    // Short enough that the numbers are still in the air when they are counted.
    game->RunSeconds(0.25);
    int floating = 0;
    // The scene can also hold PopupNumber objects that are not floating, so those are left out.
    // Each collected coin should account for one that is.
    for (const PopupNumber* number : game->engine().scene().FindObjectsOfType<PopupNumber>()) {
        if (!number->IsFloating())
            continue;
        ++floating;
        EXPECT_TRUE(OnScreen(ScreenPointOf(number->transform())));
    }
    EXPECT_EQ(floating, collected);
    Shoot("popups_payout_numbers.png");
}

TEST_F(PopupsAndDialogsRender, TheSettingsOpenFromTheHudAndTheirTogglesSlide) {
    MainPage* page = GUIManager::MainPage();
    // The option panel's own placement is the HUD's: its settings button is pressed as the panel does.
    page->ShowOption();
    game->RunSeconds(0.5);
    ASSERT_NE(page->button_Setting.get(), nullptr);
    page->button_Setting.get()->OnClick();
    OptionDialog* settings = GUIManager::OptionDialog();
    ASSERT_TRUE(settings->enabled()) << "the settings button of the HUD's option panel opens the settings";
    game->RunSeconds(0.5);
    // The saved setting may start either way, so its value is kept and the tap is checked as a
    // flip.
    const bool music = SavedDataManager::playerSave()->record().musicon();
    Tap(settings->button_Music.get());
    EXPECT_NE(SavedDataManager::playerSave()->record().musicon(), music);
    // Lets the knob finish sliding before the picture is taken and the colours are read.
    game->RunSeconds(0.3);
    Shoot("dialogs_settings.png");
    // Beside each knob: the background, grey for the switched-off music, green for the sound still on.
    const Color music_look =
        PixelAt(ScreenPointOf(settings->sprite_MusicBG.get()->transform()) + Vector2{12, 0});
    // The offset is opposite to the one for music because the knobs rest at opposite ends, and the
    // sample has to miss the knob.
    const Color sound_look =
        PixelAt(ScreenPointOf(settings->sprite_SoundBG.get()->transform()) - Vector2{12, 0});
    // Only if music was on at first has the tap switched it off, giving grey against green.
    // Otherwise both toggles are now on and their colours would not differ.
    if (music) {
        EXPECT_GT(sound_look.g, music_look.g + 0.2f);
    }
    Tap(settings->backButton.get());
    game->RunSeconds(0.5);
    EXPECT_FALSE(settings->gameObject()->activeSelf());
}

TEST_F(PopupsAndDialogsRender, TheExitDialogFitsTheScreenAndItsButtonsTakeTaps) {
    PlayerStats::SetAmount(PlayerResourceType::PrimaryCurrency, 100);
    AppMain::Instance()->OnBackKey();  // what the window's close button sends
    // The dialog needs time to open before its buttons are at their final places for the picture
    // and the tap.
    game->RunSeconds(0.6);
    ExitDialog* exit = GUIManager::ExitDialog();
    ASSERT_TRUE(exit->enabled());
    EXPECT_TRUE(OnScreen(ScreenPointOf(exit->affirmativeButton->transform())));
    Shoot("dialogs_exit.png");
    Tap(exit->negativeButton.get());
    game->RunSeconds(0.5);
    EXPECT_FALSE(exit->enabled());
    // Declining must close the dialog and leave the game running, so no quit may have been
    // requested.
    EXPECT_FALSE(game->engine().quit_requested());
}

}  // namespace
