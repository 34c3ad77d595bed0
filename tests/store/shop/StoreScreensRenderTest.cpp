#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/gui/GUIManager.h"
#include "app/tutorials/TutorialManager.h"
#include "store/ads/IncentiveRewardDialog.h"
#include "store/shop/OfferPackManager.h"
#include "store/shop/ShopDialog.h"
#include "tests/support/GameRender.h"

namespace {

/// The store's screens drawn over the running game through OpenGL, each written as a PNG to look at
/// (store_shop.png, store_shop_coins.png, store_reward_popup.png, store_offer_pack.png).
class StoreScreensRender : public ::testing::Test, protected render_test::GameRender {
protected:
    void SetUp() override {
        if (!Open())
            GTEST_SKIP() << SkipReason();
        if (TutorialManager* tutorials = TutorialManager::Instance())
            tutorials->dismiss_all_tutorials();
        game->host().video_ready = true;
    }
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
