#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/gui/GUIManager.h"
#include "app/tutorials/TutorialManager.h"
#include "daily/regen/WelcomeBackDialog.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "store/ads/IncentiveRewardDialog.h"
#include "store/shop/OfferPackManager.h"
#include "store/shop/ShopDialog.h"
#include "tests/support/GameHarness.h"

namespace {

/// The store's screens drawn over the running game through OpenGL, each written as a PNG to look at
/// (store_shop.png, store_shop_coins.png, store_reward_popup.png, store_offer_pack.png).
class StoreScreensRender : public ::testing::Test {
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
        if (TutorialManager* tutorials = TutorialManager::Instance())
            tutorials->dismiss_all_tutorials();
        game->host().video_ready = true;
    }
    void TearDown() override {
        game.reset();
        window.reset();
    }
    engine::RenderSystem* render() { return game->engine().GetSystem<engine::RenderSystem>(); }
    void Shoot(const std::string& name) {
        render()->RequestScreenshot(name);
        game->Frame();
        ASSERT_FALSE(render()->lastCapture().empty());
    }

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<GameHarness> game;
};

TEST_F(StoreScreensRender, TheShopThePopupAndAnOfferPack) {
    ShopDialog::Open(ShopDataType::Free);
    game->RunSeconds(0.8);
    Shoot("store_shop.png");
    auto* shop = dynamic_cast<ShopDialog*>(GUIManager::ShopDialog());
    shop->OnCoinButtonClick();
    game->RunSeconds(1.0);
    Shoot("store_shop_coins.png");
    shop->HideGUIPopup(nullptr);
    game->RunSeconds(0.5);

    auto* popup = dynamic_cast<IncentiveRewardDialog*>(GUIManager::IncentiveRewardDialog());
    popup->Show(PlayerResourceType::PremiumCurrency, 9, true, nullptr);
    game->RunSeconds(0.6);
    Shoot("store_reward_popup.png");
    popup->HideGUIPopup(nullptr);
    game->RunSeconds(0.5);

    ASSERT_TRUE(OfferPackManager::ShowPack(OfferPackManager::WelcomePack()));
    game->RunSeconds(2.2);  // past the close lock: the close button shows
    Shoot("store_offer_pack.png");
}

}  // namespace
