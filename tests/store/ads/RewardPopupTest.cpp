/*
 * Drives the reward popup inside a running game and compares the player's wallet before and after.
 * The fixture boots the game, takes the popup from GUIManager and remembers the coin amount as a
 * baseline. A test shows the popup, runs half a second so the window can open, then collects or
 * presses the back key and runs time again for the hide. Together the tests hold that an amount
 * reaches the wallet on leaving the popup, not on showing it, and only once per showing.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/gui/GUIManager.h"
#include "data/config/DataManager.h"
#include "data/progression/PlayerStats.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "root/startup/AppMain.h"
#include "store/ads/IncentiveRewardDialog.h"
#include "tests/support/GameHarness.h"

namespace {

class RewardPopup : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        game.RunUntilLoaded();
        popup = dynamic_cast<IncentiveRewardDialog*>(GUIManager::IncentiveRewardDialog());
        ASSERT_NE(popup, nullptr);
        // Read after loading has finished, so CoinsGained() leaves out whatever the start of the
        // game put into the wallet.
        coins = PlayerStats::GetAmount(PlayerResourceType::PrimaryCurrency);
    }
    int CoinsGained() const { return PlayerStats::GetAmount(PlayerResourceType::PrimaryCurrency) - coins; }
    static std::string Text(const RewardPopupSlot& slot) { return slot.amount.get()->text(); }
    static bool Shown(const RewardPopupSlot& slot) { return slot.root.get()->activeSelf(); }

    GameHarness game;
    IncentiveRewardDialog* popup = nullptr;
    int coins = 0;
};

struct AmountCase {
    int amount;
    bool doubled;
    const char* first;
    const char* second;  // nullptr: the second slot is parked
};

TEST_F(RewardPopup, ShownAmountsAddUpToWhatIsGrantedOnCollect) {
    // A doubled amount is shown as two halves with the odd coin in the first slot: 101 gives 51
    // and 50, which add up to 101 again. An undoubled 7 stays whole in one slot.
    const AmountCase cases[] = {
        {100, true, "+50", "+50"}, {101, true, "+51", "+50"}, {7, false, "+7", nullptr}};
    for (const AmountCase& c : cases) {
        SCOPED_TRACE(c.amount);
        // The coins of the previous case stay in the wallet, so the baseline is taken anew. With
        // the one from SetUp the second case would read 100 + 101 = 201 instead of 101.
        coins = PlayerStats::GetAmount(PlayerResourceType::PrimaryCurrency);
        int hidden = 0;
        popup->Show(PlayerResourceType::PrimaryCurrency, c.amount, c.doubled, [&hidden] { ++hidden; });
        game.RunSeconds(0.5);
        EXPECT_EQ(Text(popup->resourceItems[0]), c.first);
        EXPECT_EQ(Shown(popup->resourceItems[1]), c.second != nullptr);
        if (c.second) {
            EXPECT_EQ(Text(popup->resourceItems[1]), c.second);
        }
        EXPECT_EQ(CoinsGained(), 0);
        popup->button_Collect->OnClick();
        EXPECT_EQ(CoinsGained(), c.amount);  // at once, before the window has shrunk
        game.RunSeconds(0.5);
        EXPECT_FALSE(popup->enabled());
        EXPECT_EQ(hidden, 1);
        EXPECT_EQ(CoinsGained(), c.amount);
    }
}

TEST_F(RewardPopup, EveryWayOfHidingGrantsOnce) {
    popup->Show(PlayerResourceType::PremiumCurrency, 4, false, nullptr);
    game.RunSeconds(0.5);
    const int cash = PlayerStats::GetAmount(PlayerResourceType::PremiumCurrency);
    // A second tap and the back key during the hide, then another hide request after it.
    popup->button_Collect->OnClick();
    popup->button_Collect->OnClick();
    AppMain::Instance()->HandleBackKey();
    game.RunSeconds(0.1);
    popup->HideGUIPopup(nullptr);
    game.RunSeconds(0.5);
    popup->HideGUIPopup(nullptr);
    EXPECT_EQ(PlayerStats::GetAmount(PlayerResourceType::PremiumCurrency), cash + 4);
}

TEST_F(RewardPopup, TheBackKeyAloneAlsoGrants) {
    popup->Show(PlayerResourceType::PrimaryCurrency, 30, false, nullptr);
    game.RunSeconds(0.5);
    AppMain::Instance()->HandleBackKey();
    game.RunSeconds(0.5);
    EXPECT_FALSE(popup->enabled());
    EXPECT_EQ(CoinsGained(), 30);
}

TEST_F(RewardPopup, SkippedAndChestRowVariantsNeverChangeTheWallet) {
    // The last argument selects the skipped variant: the popup opens and collects as usual, but
    // the 100 never reaches the wallet.
    popup->Show(PlayerResourceType::PrimaryCurrency, 100, true, nullptr, true);
    game.RunSeconds(0.5);
    popup->button_Collect->OnClick();
    game.RunSeconds(0.5);
    EXPECT_EQ(CoinsGained(), 0);

    // The first row serves as a sample, so the table must not be empty here.
    RowPtr<ChestRewardData> row = DataManager::chestRewardDataDic_ID.begin()->second;
    popup->Show(row, true, nullptr);
    game.RunSeconds(0.5);
    EXPECT_TRUE(popup->IsChestReward());
    EXPECT_TRUE(Shown(popup->chestItems[1]));
    EXPECT_FALSE(popup->grid_Resources.get()->gameObject()->activeSelf());
    popup->button_Collect->OnClick();
    game.RunSeconds(0.5);
    popup->ShowMysteryBoxReward(row, false, nullptr);
    game.RunSeconds(0.5);
    EXPECT_FALSE(Shown(popup->chestItems[1]));
    popup->button_Collect->OnClick();
    game.RunSeconds(0.5);
    EXPECT_EQ(CoinsGained(), 0);
}

TEST_F(RewardPopup, ItOpensAndClosesWhileTheGameIsStopped) {
    // The time scale is shared by the whole engine, hence the reset to 1 at the end. At scale 0
    // the window can reach full size only if its tween runs on unscaled time.
    engine::Time::set_timeScale(0.0f);
    popup->Show(PlayerResourceType::PrimaryCurrency, 10, false, nullptr);
    game.RunSeconds(0.5);
    EXPECT_EQ(popup->window.get()->localScale().x, 1.0f);
    popup->button_Collect->OnClick();
    game.RunSeconds(0.5);
    EXPECT_FALSE(popup->enabled());
    engine::Time::set_timeScale(1.0f);
}

}  // namespace
