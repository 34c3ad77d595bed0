/*
 * Runs the shop inside a fully started game, with a scripted host in place of the store and the
 * video ads. A test presses a row or button, posts the host's answer if one is due, and compares
 * balances, host calls and logged events with those from before. Grants from the host are checked
 * after game.Frame() has run, so a new test should keep the order press, post, frame, check. The
 * free coins depend on two other controls: the wall clock, moved by hand, and the one-second tick
 * that makes the shop look at it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/framework/time/TimeManager.h"
#include "app/gui/GUIManager.h"
#include "app/host/Platform.h"
#include "app/startup/GameShell.h"
#include "app/widgets/UIFlowLightCtl.h"
#include "data/config/DataManager.h"
#include "data/progression/PlayerStats.h"
#include "data/progression/Progression.h"
#include "data/save/SavedDataManager.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "hud/toasts/ToastHelper.h"
#include "store/shop/IAPManager.h"
#include "store/shop/ShopDialog.h"
#include "store/shop/ShopItems.h"
#include "tests/support/GameHarness.h"

namespace {

using engine::TimeSpan;

int Amount(PlayerResourceType type) {
    return PlayerStats::GetAmount(type);
}

// Digit runs compare as numbers: "cash_2" comes before "cash_10" because 2 < 10, though plain text
// order would put '1' before '2'. Equal ids must give false both ways, as a sort comparator
// requires. "coin_04" and "coin_4" have the same number but are different ids, so the padded one
// goes first and the order stays definite.
TEST(ShopRowOrder, IdsSortInNaturalOrder) {
    struct Case {
        const char* a;
        const char* b;
        bool less;
    };
    const Case cases[] = {{"cash_2", "cash_10", true}, {"cash_10", "cash_2", false},
                          {"cash_1", "cash_1", false}, {"coin_4", "coin_04", false},
                          {"coin_04", "coin_4", true}, {"cash_9", "coin_1", true},
                          {"a", "a1", true},           {"x10y2", "x10y10", true}};
    for (const Case& c : cases)
        EXPECT_EQ(IAPManager::NaturalLess(c.a, c.b), c.less) << c.a << " < " << c.b;
}

class Shop : public ::testing::Test {
protected:
    void SetUp() override { StartGame(); }
    // Looks up the manager and the dialog only after loading has finished. A failed ASSERT leaves
    // just this function, but a fatal failure during SetUp also makes gtest skip the test body, so
    // the bodies can use both pointers unchecked.
    void StartGame() {
        game.Start();
        game.RunUntilLoaded();
        iap = IAPManager::Instance();
        shop = dynamic_cast<ShopDialog*>(GUIManager::ShopDialog());
        ASSERT_NE(iap, nullptr);
        ASSERT_NE(shop, nullptr);
    }
    /// A tick of the game's one-second clock.
    void Tick() { GameShell::OnTimeChangeEvent.Raise(); }
    // Finds host events by their third part and returns the first two joined. An event
    // {"Recharge", "Recharge_Shop", "FirstRecharge_cash_499"} asked for by its last part gives
    // "Recharge/Recharge_Shop". Events of any other length are passed over, which also keeps e[2]
    // in range.
    std::vector<std::string> Events(const std::string& value) {
        std::vector<std::string> found;
        for (const auto& e : game.host().Events())
            if (e.size() == 3 && e[2] == value)
                found.push_back(e[0] + "/" + e[1]);
        return found;
    }

    GameHarness game;
    // Both point into the running game and are not owned here. After game.Restart() a test has to
    // fetch them again or leave them alone.
    IAPManager* iap = nullptr;
    ShopDialog* shop = nullptr;
};

TEST_F(Shop, TheGroupsHoldTheConfiguredRowsInOrder) {
    // The sizes are fatal checks because the loop below dereferences each row, and an index past
    // the end gives null, as the CashRow(6) check shows.
    ASSERT_EQ(iap->CashGroup().size(), 6u);
    ASSERT_EQ(iap->CoinGroup().size(), 4u);
    const char* products[] = {"cash_199", "cash_499", "cash_999", "cash_1999", "cash_4999", "cash_9999"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(iap->CashRow(i)->data->product_id, products[i]);
        EXPECT_EQ(iap->CashRow(i)->cash->iconIndex, i);
    }
    EXPECT_EQ(iap->CashRow(1)->cash->cashAmount, 55);
    EXPECT_EQ(iap->CashRow(1)->cash->vipPointsAmount, 49);
    EXPECT_EQ(iap->CoinRow(1)->coin->coinAmount, 1500);
    EXPECT_EQ(iap->CoinRow(1)->coin->price, 50);
    EXPECT_EQ(iap->CashRow(6), nullptr);
    EXPECT_EQ(shop->cashItem[1].get()->label_Price.get()->text(), "$ 4.99");
    EXPECT_EQ(shop->coinItems[1].get()->label_Amount.get()->text(), "1500");
}

TEST_F(Shop, ACashRowBillsItsOwnProductAndGrantsItOnceOnTheHostsAnswer) {
    const int cash = Amount(PlayerResourceType::PremiumCurrency);
    // VIP points roll over into VIP levels: count what is added.
    int vip_added = 0;
    PlayerStats::on_player_resource_changed_event.Add(
        [&vip_added](PlayerResourceType type, int delta, PlayerResourceChangeType) {
            if (type == PlayerResourceType::VIPPoints)
                vip_added += delta;
        });
    shop->Show(ShopDataType::Cash);
    game.RunSeconds(1.0);
    shop->cashItem[1].get()->button.get()->OnClick();
    ASSERT_EQ(game.host().CallsOf("internalBilling").size(), 1u);
    EXPECT_EQ(game.host().CallsOf("internalBilling")[0].args[0], "cash_499");
    EXPECT_EQ(Amount(PlayerResourceType::PremiumCurrency), cash);  // nothing before the answer
    ScriptedHost::PostPurchaseSuccess("cash_499");
    ScriptedHost::PostPurchaseSuccess("cash_499");   // repeated
    ScriptedHost::PostPurchaseSuccess("cash_9999");  // never requested
    // All three answers wait for this one frame. One request was made, so one grant of 55 must
    // come out: 110 would mean the repeat was paid too, and a larger sum that the unrequested
    // product was.
    game.Frame();
    EXPECT_EQ(Amount(PlayerResourceType::PremiumCurrency), cash + 55);
    EXPECT_EQ(vip_added, 49);
    EXPECT_EQ(Events("FirstRecharge_cash_499"), std::vector<std::string>{"Recharge/Recharge_Shop"});
    EXPECT_EQ(Events("Recharge_cash_499").size(), 1u);
    // The key contains the product id, so the first recharge is remembered for each product
    // separately.
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("FirstRecharge_cash_499"));
    // A second purchase of the product: the first-recharge event stays at one.
    shop->cashItem[1].get()->button.get()->OnClick();
    ScriptedHost::PostPurchaseSuccess("cash_499");
    game.Frame();
    EXPECT_EQ(Amount(PlayerResourceType::PremiumCurrency), cash + 110);
    EXPECT_EQ(Events("FirstRecharge_cash_499").size(), 1u);
    EXPECT_EQ(Events("Recharge_cash_499").size(), 2u);
}

TEST_F(Shop, ThePressedRowDecidesTheProductWhateverItsPosition) {
    // Rows 0 and 5 trade products: row 0 bills and grants the largest product, with row 0's amounts.
    const RowPtr<ShopData> row = iap->CashRow(0)->data;
    const RowPtr<ShopData> last = iap->CashRow(5)->data;
    // Edits the loaded rows themselves, so the dialog and the manager both see the traded ids.
    std::swap(row->product_id, last->product_id);
    const int cash = Amount(PlayerResourceType::PremiumCurrency);
    shop->OnCashItemButtonClick(0);
    EXPECT_EQ(game.host().CallsOf("internalBilling").at(0).args[0], "cash_9999");
    ScriptedHost::PostPurchaseSuccess("cash_9999");
    game.Frame();
    // 20 is row 0's own amount, the same one the test-mode purchase further down receives. The
    // grant therefore follows the row that now carries "cash_9999", not the place that id normally
    // has in the list.
    EXPECT_EQ(Amount(PlayerResourceType::PremiumCurrency), cash + 20);
    // Puts the ids back so the loaded rows are as configured for whatever uses them next.
    std::swap(row->product_id, last->product_id);
}

TEST_F(Shop, AnAnswerAfterARestartGrantsExactlyOnce) {
    shop->OnCashItemButtonClick(2);
    const int cash = Amount(PlayerResourceType::PremiumCurrency);
    // The restart falls between request and answer, so the pending purchase has to survive it for
    // the answer to be paid.
    game.Restart();
    game.RunUntilLoaded();
    ScriptedHost::PostPurchaseSuccess("cash_999");
    game.Frame();
    ScriptedHost::PostPurchaseSuccess("cash_999");
    game.Frame();
    EXPECT_EQ(Amount(PlayerResourceType::PremiumCurrency), cash + 120);
    // A second restart shows that the settled purchase stays settled in what is kept between runs.
    // Were it still pending there, the third answer would bring the total to cash + 240.
    game.Restart();
    game.RunUntilLoaded();
    ScriptedHost::PostPurchaseSuccess("cash_999");
    game.Frame();
    EXPECT_EQ(Amount(PlayerResourceType::PremiumCurrency), cash + 120);
}

TEST_F(Shop, OfflineNothingIsBilled) {
    game.host().network_access = false;
    shop->OnCashItemButtonClick(0);
    EXPECT_EQ(ToastHelper::LastToastId(), "6");
    EXPECT_EQ(game.host().CountOf("internalBilling"), 0);
    // Nothing may stay pending either, or a later answer for this product would match a purchase
    // that was never sent.
    EXPECT_EQ(Platform::PendingPurchaseCount("cash_199"), 0);
}

TEST_F(Shop, CoinPackagesCostPremiumCurrencyAndPayTheVipFactor) {
    // Exactly the price of the package, so the purchase also proves that a balance equal to the
    // price is enough.
    PlayerStats::SetAmount(PlayerResourceType::PremiumCurrency, 50);
    const int coins = Amount(PlayerResourceType::PrimaryCurrency);
    shop->OnCoinItemButtonClick(1);  // 1500 coins for 50
    EXPECT_EQ(Amount(PlayerResourceType::PremiumCurrency), 0);
    EXPECT_EQ(Amount(PlayerResourceType::PrimaryCurrency), coins + 1500);
    EXPECT_EQ(Events("Cash_Shop_300").size(), 1u);

    // At a VIP level whose factor is 1.5 the same package pays 2250; the row still shows 1500.
    const RowPtr<VIPData> vip = Progression::Instance()->CurrentVIPData();
    const float factor = vip->coin_packages;
    vip->coin_packages = 1.5f;
    // The factor was changed directly in the row data, so the label is refreshed by hand before it
    // is read.
    shop->coinItems[1].get()->UpdateVipBenefit();
    EXPECT_EQ(shop->coinItems[1].get()->label_VipPercent.get()->text(), "150%");
    // Enough for both purchases that follow: 50 for this package and 500 for row 3, which is why
    // the balance ends at 0.
    PlayerStats::SetAmount(PlayerResourceType::PremiumCurrency, 550);
    shop->OnCoinItemButtonClick(1);
    EXPECT_EQ(Amount(PlayerResourceType::PrimaryCurrency), coins + 1500 + 2250);
    EXPECT_EQ(shop->coinItems[1].get()->label_Amount.get()->text(), "1500");
    // A price outside 10, 50 and 200 logs no cash route.
    shop->OnCoinItemButtonClick(3);
    EXPECT_EQ(Amount(PlayerResourceType::PremiumCurrency), 0);
    EXPECT_EQ(Events("Cash_Shop_50").size() + Events("Cash_Shop_1500").size(), 0u);
    vip->coin_packages = factor;
}

TEST_F(Shop, TooLittlePremiumCurrencyOpensTheOutOfCurrencyDialogAndSpendsNothing) {
    std::vector<bool> opened;
    // Replaces the dialog hook with a recorder. The later comparison with a one-element list
    // checks both that it was called once and that it was told the shop asked.
    ToastHelper::ShowNotEnoughCashDialog = [&opened](bool fromShop) { opened.push_back(fromShop); };
    PlayerStats::SetAmount(PlayerResourceType::PremiumCurrency, 9);
    const int coins = Amount(PlayerResourceType::PrimaryCurrency);
    shop->OnCoinItemButtonClick(0);
    EXPECT_EQ(opened, std::vector<bool>{true});
    EXPECT_EQ(Amount(PlayerResourceType::PremiumCurrency), 9);
    EXPECT_EQ(Amount(PlayerResourceType::PrimaryCurrency), coins);
}

TEST_F(Shop, FreeCoinsComeEveryTwelveHoursByTheClock) {
    const int bonus = IAPManager::FreeCoinAmount();
    // With a bonus of 0 the balance checks below would pass even if nothing were ever paid.
    ASSERT_GT(bonus, 0);
    shop->Show(ShopDataType::Free);
    game.RunSeconds(1.0);
    EXPECT_EQ(shop->CountdownState(), FreeCoinCountdownState::TimeEnd);
    // The button shines only while its coins wait.
    ASSERT_NE(shop->freeCoinShine.get(), nullptr);
    EXPECT_TRUE(shop->freeCoinShine.get()->IsPlaying());
    const int coins = Amount(PlayerResourceType::PrimaryCurrency);
    shop->button_FreeCoin.get()->OnClick();
    shop->OnFreeCoinButtonClick();  // a second tap: nothing more
    EXPECT_FALSE(iap->OnFreeCoinClaimedClick());
    EXPECT_EQ(Amount(PlayerResourceType::PrimaryCurrency), coins + bonus);
    EXPECT_EQ(shop->CountdownState(), FreeCoinCountdownState::Timing);
    // The claim itself only puts up a placeholder; the next tick writes the remaining time.
    EXPECT_EQ(shop->label_FreeCoinTime.get()->text(), "...");
    EXPECT_FALSE(shop->freeCoinShine.get()->IsPlaying());
    EXPECT_EQ(iap->FreeCoinsTaken(), 1);
    Tick();
    EXPECT_EQ(shop->label_FreeCoinTime.get()->text(), "12:00:00");
    // The clock, not the count of ticks: a long pause between two ticks counts in full.
    game.AdvanceWallClock(TimeSpan::FromHours(11) + TimeSpan::FromMinutes(59));
    Tick();
    EXPECT_EQ(shop->label_FreeCoinTime.get()->text(), "00:01:00");
    EXPECT_FALSE(iap->IsFreeCoinClaimable());
    game.AdvanceWallClock(TimeSpan::FromMinutes(1));
    Tick();
    EXPECT_TRUE(iap->IsFreeCoinClaimable());
    EXPECT_EQ(shop->CountdownState(), FreeCoinCountdownState::TimeEnd);
    EXPECT_TRUE(shop->freeCoinShine.get()->IsPlaying());
    // The claimed flag in the save record has to drop along with the dialog's state, so the two
    // agree before the next claim.
    EXPECT_FALSE(SavedDataManager::playerSave()->record().isfreecoinclaimed());
    EXPECT_TRUE(iap->OnFreeCoinClaimedClick());
    EXPECT_EQ(Amount(PlayerResourceType::PrimaryCurrency), coins + 2 * bonus);
}

TEST_F(Shop, TheFreeCoinCountdownResumesAfterARestart) {
    ASSERT_TRUE(iap->OnFreeCoinClaimedClick());
    game.AdvanceWallClock(TimeSpan::FromHours(6));
    game.Restart();
    game.RunUntilLoaded();
    iap = IAPManager::Instance();
    EXPECT_FALSE(iap->IsFreeCoinClaimable());
    EXPECT_FALSE(iap->OnFreeCoinClaimedClick());
    Tick();
    // 12 hours less the 6 that passed around the restart.
    EXPECT_EQ(iap->FreeCoinTimeRemaining(), "06:00:00");
    // Away for the rest of the countdown: claimable at the next start.
    game.AdvanceWallClock(TimeSpan::FromHours(7));
    game.Restart();
    game.RunUntilLoaded();
    iap = IAPManager::Instance();
    // No manual tick here: two seconds of running let the game's own clock notice that 6 + 7 hours
    // exceed the 12.
    game.RunSeconds(2.0);
    EXPECT_TRUE(iap->IsFreeCoinClaimable());
}

TEST_F(Shop, TheFreePremiumVideoPaysFourForAStartedVideoOnly) {
    const int cash = Amount(PlayerResourceType::PremiumCurrency);
    // No video ready: the no-video message and no listener left behind.
    shop->OnFreeCashButtonClickVideo();
    EXPECT_EQ(ToastHelper::LastToastId(), "8");
    EXPECT_FALSE(Platform::OnVideoAdsSuccessEventOnce);
    game.host().video_ready = true;
    shop->Show(ShopDataType::Free);
    game.RunSeconds(0.5);
    EXPECT_EQ(shop->sprite_FreeCashBackground.get()->spriteName(), ShopDialog::SPRITE_READY);
    shop->button_FreeCash.get()->OnClick();
    // The first answer pays and removes the listener, so the second finds nobody to pay.
    ScriptedHost::PostVideoClosed();
    ScriptedHost::PostVideoClosed();  // a stray second answer
    game.Frame();
    EXPECT_EQ(Amount(PlayerResourceType::PremiumCurrency), cash + ShopDialog::FREE_CASH_A);
    EXPECT_FALSE(Platform::OnVideoAdsSuccessEventOnce);
    EXPECT_EQ(Events("Ads_Reward_ShopCashSuccess").size(), 1u);
    // A skipped video pays nothing and clears the listeners.
    shop->OnFreeCashButtonClickVideo();
    ScriptedHost::PostVideoSkipped();
    game.Frame();
    EXPECT_FALSE(Platform::OnVideoAdsSuccessEventOnce);
    EXPECT_EQ(Amount(PlayerResourceType::PremiumCurrency), cash + ShopDialog::FREE_CASH_A);
}

TEST_F(Shop, OpeningScrollsToTheTab) {
    shop->Show(ShopDataType::Free);
    game.RunSeconds(1.5);
    EXPECT_EQ(shop->DragAmount(), 0.0f);
    shop->HideGUIPopup(nullptr);
    game.RunSeconds(0.5);
    shop->Show(ShopDataType::Coin);
    game.RunSeconds(1.5);
    // 0 and 1 are the two ends of the scroll range and are compared exactly; the cash tab lies
    // between them and is compared with float tolerance.
    EXPECT_EQ(shop->DragAmount(), 1.0f);
    shop->OnCashButtonClick();
    game.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(shop->DragAmount(), ShopDialog::CASH_DRAG_AMOUNT);
}

TEST(ShopTestMode, AStorePurchaseSucceedsAtOnceWithoutBilling) {
    GameHarness::Options options;
    options.test_mode = true;
    GameHarness game(options);
    game.Start();
    game.RunUntilLoaded();
    auto* shop = dynamic_cast<ShopDialog*>(GUIManager::ShopDialog());
    const int cash = Amount(PlayerResourceType::PremiumCurrency);
    shop->OnCashItemButtonClick(0);
    // No answer is posted in this test, so the 20 must come from the press alone.
    game.Frame();
    EXPECT_EQ(Amount(PlayerResourceType::PremiumCurrency), cash + 20);
    EXPECT_EQ(game.host().CountOf("internalBilling"), 0);
    EXPECT_EQ(Platform::PendingPurchaseCount("cash_199"), 0);
}

TEST(ShopWithoutHost, NothingCanBeBoughtAndNoVideoWatched) {
    GameHarness::Options options;
    options.with_host = false;
    GameHarness game(options);
    game.Start();
    game.RunUntilLoaded();
    auto* shop = dynamic_cast<ShopDialog*>(GUIManager::ShopDialog());
    const int cash = Amount(PlayerResourceType::PremiumCurrency);
    shop->Show(ShopDataType::Free);
    game.RunSeconds(0.5);
    EXPECT_EQ(shop->sprite_FreeCashBackground.get()->spriteName(), ShopDialog::SPRITE_WAITING);
    shop->OnFreeCashButtonClickVideo();
    EXPECT_EQ(ToastHelper::LastToastId(), "8");
    shop->OnCashItemButtonClick(0);
    game.RunSeconds(0.5);
    // One check covers both attempts: neither the video button nor the cash row may have changed
    // the balance.
    EXPECT_EQ(Amount(PlayerResourceType::PremiumCurrency), cash);
    // The free coins need no host.
    EXPECT_TRUE(IAPManager::Instance()->OnFreeCoinClaimedClick());
}

TEST(PreferenceKeys, AProductIdReachesTheStoreOnlyAsABoundValue) {
    GameHarness game;
    game.Start();
    // The quote in this key would end a text literal if the key were pasted into an SQL statement.
    // As a bound value it is plain data and must come back unchanged after the restart.
    const std::string key = "FirstRecharge_x'); DROP TABLE prefs; --";
    engine::PlayerPrefs::SetInt(key, 1);
    engine::PlayerPrefs::Save();
    game.Restart();
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(key));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(key, 0), 1);
    // Another write and read show that the preference table is still there and usable.
    engine::PlayerPrefs::SetInt("FirstRecharge_ok", 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstRecharge_ok", 0), 2);
}

}  // namespace
