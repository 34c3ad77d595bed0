#include <gtest/gtest.h>

#include "app/gui/GUIManager.h"
#include "app/startup/GameShell.h"
#include "app/startup/SessionManager.h"
#include "app/tutorials/TutorialManager.h"
#include "root/startup/AppMain.h"
#include "store/ads/BannerForm.h"
#include "store/ads/IdleInterstitial.h"
#include "store/shop/ShopDialog.h"
#include "tests/support/GameHarness.h"

namespace {

/// The game left alone with an interstitial waiting at the host.
class IdleInterstitials : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        game.RunUntilLoaded();
        if (TutorialManager* tutorials = TutorialManager::Instance())
            tutorials->dismiss_all_tutorials();
        game.host().interstitial_ready = true;
        idle = AppMain::Instance()->GetIdleInterstitial();
        ASSERT_NE(idle, nullptr);
        AppMain::on_hardware_button_pressed_event.Raise();  // start counting from here
        game.host().ClearCalls();
    }
    int Shown() { return game.host().CountOf("internalShowAdsInterstitial"); }
    /// Runs frames until the idle count has reached `seconds` of game time.
    void IdleFor(float seconds) {
        for (int i = 0; i < 20000 && idle->Counter() < seconds && Shown() == 0; ++i)
            game.Frame();
    }

    GameHarness game;
    IdleInterstitial* idle = nullptr;
};

TEST_F(IdleInterstitials, ThirtySecondsWithoutInputShowOne) {
    IdleFor(29.0f);
    EXPECT_EQ(Shown(), 0);
    IdleFor(31.0f);
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(idle->RequestCount(), 1);
    EXPECT_LT(idle->Counter(), 1.0f);
}

TEST_F(IdleInterstitials, ATouchTheBackKeyOrAResumeStartTheCountAgain) {
    IdleFor(20.0f);
    AppMain::on_hardware_button_pressed_event.Raise();
    EXPECT_EQ(idle->Counter(), 0.0f);
    IdleFor(20.0f);
    SessionManager::OnApplicationResumeEvent().Raise(true);
    EXPECT_EQ(idle->Counter(), 0.0f);
    IdleFor(20.0f);
    game.TapScreenPoint({5.0f, 5.0f});
    EXPECT_LT(idle->Counter(), 0.1f);
    EXPECT_EQ(Shown(), 0);
}

TEST_F(IdleInterstitials, NoneWhileTheRateDialogIsOpen) {
    ASSERT_TRUE(IdleInterstitial::isRateDialogActive);  // installed by the game at start
    EXPECT_FALSE(IdleInterstitial::isRateDialogActive());
    IdleInterstitial::isRateDialogActive = [] { return true; };
    game.RunSeconds(40.0);
    EXPECT_EQ(Shown(), 0);
}

TEST_F(IdleInterstitials, NoneWhileTheShopIsOpenThenOneRightAfter) {
    ShopDialog::Open(ShopDataType::Free);
    for (int i = 0; i < 60 * 120; ++i)
        game.Frame();
    EXPECT_EQ(Shown(), 0);
    EXPECT_GT(idle->Counter(), 60.0f);
    GUIManager::ShopDialog()->HideGUIPopup(nullptr);
    game.Frame();
    game.Frame();
    EXPECT_EQ(Shown(), 1);
}

TEST_F(IdleInterstitials, PauseRequestsAndTheVideoSwitchFreezeTheCount) {
    IdleFor(10.0f);
    const float at = idle->Counter();
    IdleInterstitial::pause_counter();
    game.RunSeconds(40.0);
    EXPECT_EQ(idle->Counter(), at);
    IdleInterstitial::unpause_counter();
    idle->disable();
    game.RunSeconds(40.0);
    EXPECT_EQ(idle->Counter(), at);
    EXPECT_EQ(Shown(), 0);
    idle->enable();
    IdleFor(31.0f);
    EXPECT_EQ(Shown(), 1);
}

TEST_F(IdleInterstitials, NothingIsShownWhenTheHostHasNoneReady) {
    game.host().interstitial_ready = false;
    IdleFor(31.0f);
    game.RunSeconds(1.0);
    EXPECT_EQ(Shown(), 0);
    EXPECT_GE(game.host().CountOf("internalShowInterstitialAdsReady"), 1);
}

}  // namespace

namespace {

TEST(BannerStrip, FiftyDensityIndependentPixelsInUiUnits) {
    // 160 dpi is the base density: 50 pixels of a 1280-pixel screen are 50 units of a 1280-unit UI.
    EXPECT_FLOAT_EQ(BannerForm::HeightInUiUnits(160.0f, 0.0f, 1280.0f, 1280.0f), 50.0f);
    // 320 dpi doubles it; a 24-pixel inset adds to it; a half-height screen doubles the UI units.
    EXPECT_FLOAT_EQ(BannerForm::HeightInUiUnits(320.0f, 0.0f, 1280.0f, 1280.0f), 100.0f);
    EXPECT_FLOAT_EQ(BannerForm::HeightInUiUnits(160.0f, 24.0f, 1280.0f, 1280.0f), 74.0f);
    EXPECT_FLOAT_EQ(BannerForm::HeightInUiUnits(160.0f, 0.0f, 640.0f, 1280.0f), 100.0f);
    // A screen reporting no density counts as 160; no screen gives no strip.
    EXPECT_FLOAT_EQ(BannerForm::HeightInUiUnits(0.0f, 0.0f, 1280.0f, 1280.0f), 50.0f);
    EXPECT_FLOAT_EQ(BannerForm::HeightInUiUnits(160.0f, 0.0f, 0.0f, 1280.0f), 0.0f);
}

}  // namespace
