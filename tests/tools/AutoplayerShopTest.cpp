// The autoplayer's rules for the store's screens: the shop gives its free coins when they are ready and
// is closed otherwise; the out-of-coins dialog leads to the shop while the free coins are ready.
#include <gtest/gtest.h>

#include "app/gui/GUIManager.h"
#include "app/tutorials/TutorialManager.h"
#include "engine/ui/UIButton.h"
#include "store/shop/IAPManager.h"
#include "store/shop/NotEnoughCoinDialog.h"
#include "store/shop/ShopDialog.h"
#include "tests/support/MachineGame.h"
#include "tools/RunStats.h"
#include "tools/autoplay/ScreenRules.h"

namespace {

class AutoplayerShopRules : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        game.RunSeconds(2.0);
        shop = dynamic_cast<ShopDialog*>(GUIManager::ShopDialog());
        ASSERT_NE(shop, nullptr);
    }
    MachineGame game;
    ShopDialog* shop = nullptr;
    std::vector<ScreenRule> rules = DefaultScreenRules();
};

TEST_F(AutoplayerShopRules, TheShopGivesItsFreeCoinsWhenReadyElseItIsClosed) {
    ShopDialog::Open(ShopDataType::Free);
    game.RunSeconds(1.0);
    const ScreenRule* rule = ScreenUp(rules);
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->name, "shop");
    engine::UIButton* button = rule->button();
    ASSERT_EQ(button, shop->button_FreeCoin.get());
    RunStats* stats = game.scene().CreateGameObject("RunStats")->AddComponent<RunStats>();
    button->OnClick();
    EXPECT_EQ(stats->counters->free_coins_taken, 1);
    EXPECT_EQ(rule->button(), shop->backButton.get());
}

TEST_F(AutoplayerShopRules, OutOfCoinsLeadsToTheShopOnlyWhileTheFreeCoinsAreReady) {
    auto* dialog = dynamic_cast<NotEnoughCoinDialog*>(GUIManager::NotEnoughCoinDialog());
    ASSERT_NE(dialog, nullptr);
    // A player who has seen the out-of-coins prompt (its first showing comes over the dialog).
    TutorialManager::Instance()->set_has_been_shown(TutorialManager::NotEnoughCoinTutorial(), true);
    dialog->Show();
    game.RunSeconds(1.0);
    const ScreenRule* rule = ScreenUp(rules);
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->name, "out-of-coins");
    EXPECT_EQ(rule->button(), dialog->button_Shop.get());
    ASSERT_TRUE(IAPManager::Instance()->OnFreeCoinClaimedClick());
    EXPECT_EQ(rule->button(), dialog->backButton.get());
}

}  // namespace
