#include <gtest/gtest.h>

#include "app/gui/GUIManager.h"
#include "content/screens/PiggyFillSparks.h"
#include "daily/piggy/PiggyBankDialog.h"
#include "daily/regen/WelcomeBackDialog.h"
#include "data/progression/PlayerStats.h"
#include "data/save/PlayerCoreData.h"
#include "data/save/SavedDataManager.h"
#include "data/screens/VIPDialog.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UIButton.h"
#include "hud/page/MainPage.h"
#include "store/shop/NotEnoughCoinDialog.h"
#include "tests/support/GameRender.h"

namespace {

/// The welcome-back dialog of a returning player, drawn through OpenGL over the machine
/// (game_welcome_back.png), its help window (game_welcome_back_help.png) and the away coins flying to
/// the coin counter once it has closed (game_welcome_back_collect.png).
TEST(RegenGameRender, TheWelcomeBackDialogShowsTheAwayCoinsAndItsOffers) {
    // Whether the game draws is asked of the run after the restart, the one looked at.
    render_test::GameRender view;
    if (!view.Open({.skip_without_drawing = false}))
        GTEST_SKIP() << view.SkipReason();
    GameHarness& game = *view.game;
    PlayerStats::SetAmount(PlayerResourceType::PrimaryCurrency, 12);
    game.Pause();
    game.Quit();
    game.AdvanceWallClock(engine::TimeSpan::FromMinutes(25));
    game.Start();
    game.RunUntilLoaded();
    if (!view.Drawing())
        GTEST_SKIP() << view.SkipReason();
    auto* render = view.render();
    WelcomeBackDialog* dialog = GUIManager::WelcomeBackDialog();
    ASSERT_TRUE(dialog->enabled());
    EXPECT_EQ(dialog->RegenAmount(), 25);
    game.RunSeconds(0.5);
    auto brightness = [&](float fx, float fy) {
        return render_test::Brightness(render_test::PixelAtFraction(*render, fx, fy));
    };
    render->RequestScreenshot("game_welcome_back.png");
    game.Frame();
    ASSERT_FALSE(render->lastCapture().empty());
    const float beside_open = brightness(0.97f, 0.5f);
    dialog->OnHelperButtonClick();
    game.RunSeconds(0.5);
    render->RequestScreenshot("game_welcome_back_help.png");
    game.Frame();
    dialog->OnHelperBackButtonClick();
    game.RunSeconds(0.5);
    // Closed: the away coins burst out at the centre and fly to the coin counter
    // (game_welcome_back_collect.png).
    dialog->HideGUIPopup(nullptr);
    game.RunSeconds(0.6);
    render->RequestScreenshot("game_welcome_back_collect.png");
    game.Frame();
    game.RunSeconds(1.0);
    render->RequestCapture();
    game.Frame();
    EXPECT_LT(beside_open, brightness(0.97f, 0.5f)) << "the dialog's backdrop dims the machine";
}

/// The HUD pig's fill effect (game_piggy_fill.png), the piggy bank dialog with a bank of coins and its
/// chest (game_piggy_bank.png) and its pay-out in flight (game_piggy_bank_break.png), and the out-of-coins
/// dialog with its free coins and countdown (game_out_of_coins.png; the first showing's prompt in
/// game_out_of_coins_prompt.png).
TEST(RegenGameRender, ThePiggyBankAndTheOutOfCoinsDialogs) {
    render_test::GameRender view;
    if (!view.Open())
        GTEST_SKIP() << view.SkipReason();
    GameHarness& game = *view.game;
    engine::RenderSystem* render = view.render();
    // A guttered coin drops into the bank: coins burst out of the HUD's pig (game_piggy_fill.png).
    MainPage* page = GUIManager::MainPage();
    ASSERT_NE(page, nullptr);
    page->button_PiggyBank.get()->gameObject()->SetActive(true);
    PiggyBankManager::AddCoinToSavingPig(1);
    game.RunSeconds(0.2);
    const auto* sparks = page->fx_PiggyBank.get()->GetComponent<content::PiggyFillSparks>();
    ASSERT_NE(sparks, nullptr);
    EXPECT_TRUE(sparks->Showing());
    render->RequestScreenshot("game_piggy_fill.png");
    game.Frame();
    game.RunSeconds(1.5);
    EXPECT_FALSE(sparks->Showing()) << "gone once the effect has stopped";
    SavedDataManager::playerCoreData()->savedCoinAmount = 1234;
    auto* piggy = dynamic_cast<PiggyBankDialog*>(GUIManager::PiggyBankDialog());
    ASSERT_NE(piggy, nullptr);
    piggy->Show(nullptr);
    game.RunSeconds(0.5);
    render->RequestScreenshot("game_piggy_bank.png");
    game.Frame();
    ASSERT_FALSE(render->lastCapture().empty());
    // Bought: the coins fly from the pig to the dialog's counter (game_piggy_bank_break.png).
    PiggyBankManager::Instance()->OnPurchaseSuccessListener(PiggyBankManager::CurrentPigData()->product_id);
    game.RunSeconds(0.45);
    render->RequestScreenshot("game_piggy_bank_break.png");
    game.Frame();
    game.RunSeconds(3.0);
    piggy->HideGUIPopup(nullptr);
    game.RunSeconds(0.5);
    // The bank's VIP points raised the VIP level, whose dialog waits under the bank's.
    if (VIPDialog* vip = GUIManager::VIPDialog(); vip && vip->enabled())
        vip->HideGUIPopup(nullptr);
    game.RunSeconds(0.5);

    PlayerStats::SetAmount(PlayerResourceType::PrimaryCurrency, 0);
    auto* coins = dynamic_cast<NotEnoughCoinDialog*>(GUIManager::NotEnoughCoinDialog());
    ASSERT_NE(coins, nullptr);
    coins->Show();
    game.RunSeconds(0.3);  // before the first showing's tutorial prompt
    coins->UpdateRegenTimer(17);
    game.RunSeconds(0.1);
    render->RequestScreenshot("game_out_of_coins.png");
    game.Frame();
    // The first showing's prompt at the coin counter (game_out_of_coins_prompt.png).
    game.RunSeconds(1.0);
    render->RequestScreenshot("game_out_of_coins_prompt.png");
    game.Frame();
}

}  // namespace
