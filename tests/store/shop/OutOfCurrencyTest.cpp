// The out-of-coins and out-of-premium dialogs in the running game: which offers they make, what each
// pays and how often, and what they leave behind when closed early.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/gui/GUIManager.h"
#include "app/host/Platform.h"
#include "app/tutorials/TutorialManager.h"
#include "daily/regen/CurrencyOffers.h"
#include "daily/regen/WelcomeBackDialog.h"
#include "data/config/DataManager.h"
#include "data/progression/PlayerStats.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "hud/flyoffs/CollectResourcesManager.h"
#include "hud/toasts/ToastHelper.h"
#include "store/ads/IncentiveManager.h"
#include "store/ads/IncentiveRewardDialog.h"
#include "store/ads/IncentivizedInfo.h"
#include "store/shop/NotEnoughCashDialog.h"
#include "store/shop/NotEnoughCoinDialog.h"
#include "store/shop/OfferPackDialog.h"
#include "store/shop/OfferPackManager.h"
#include "store/shop/ShopDialog.h"
#include "tests/support/GameHarness.h"
#include "tests/support/RewardPopup.h"

namespace {

using PRT = PlayerResourceType;

// An empty handle counts as hidden, and the check has to come first because the second half goes
// through the pointer.
bool Shown(const engine::Handle<engine::UIButton>& button) {
    return button.get() && button.get()->gameObject()->activeSelf();
}

// Boots the game and logs the changes of player resources from then on. Tests judge payouts by
// this log and its reasons instead of by wallet totals, so a change made for another reason does
// not disturb them.
class OutOfCurrency : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        game.RunUntilLoaded();
        // The start may leave this dialog open. It would cover the tests' own dialogs and be part
        // of the popup count that some of them expect to be 0, so it is closed and given a second
        // to go away.
        if (WelcomeBackDialog* dialog = GUIManager::WelcomeBackDialog(); dialog && dialog->enabled()) {
            dialog->HideGUIPopup(nullptr);
            game.RunSeconds(1.0);
        }
        // Added after loading and after the dialog above is gone, so the log does not contain what
        // those steps may have granted.
        PlayerStats::on_player_resource_changed_event.Add(
            [this](PRT type, int delta, PlayerResourceChangeType r) {
                grants.push_back({type, delta, r});
            });
    }
    static NotEnoughCoinDialog* Coins() {
        return dynamic_cast<NotEnoughCoinDialog*>(GUIManager::NotEnoughCoinDialog());
    }
    static NotEnoughCashDialog* Cash() {
        return dynamic_cast<NotEnoughCashDialog*>(GUIManager::NotEnoughCashDialog());
    }
    // Adds up the changes with one reason over all resource types. A test that must know which
    // currency was paid has to filter by type as well.
    int Granted(PlayerResourceChangeType reason) const {
        int sum = 0;
        for (const Grant& g : grants)
            if (g.reason == reason)
                sum += g.delta;
        return sum;
    }

    struct Grant {
        PRT type;
        int delta;
        PlayerResourceChangeType reason;
    };
    GameHarness game;
    std::vector<Grant> grants;
};

TEST_F(OutOfCurrency, TheOutOfCoinsOffersFollowThePlacementTheVideoTheRowAndThePack) {
    // The inputs come first, then the buttons expected. With a placement a ready video wins over
    // free coins, and free coins, which need a row, win over the pack. Without a placement only
    // the pack is left. The shop button sits at -43.5 when it is alone and at -106 when an offer
    // is shown with it.
    struct Case {
        const char* name;
        bool placement, video, row, pack;
        bool free_coin, free_video, welcome_pack;
        float shop_y;
    };
    const std::vector<Case> cases = {
        {"no placement, pack bought: the shop alone", false, false, true, false, false, false, false, -43.5f},
        {"no placement, pack on sale", false, true, true, true, false, false, true, -106.0f},
        {"a video and a row: the video", true, true, true, true, false, true, false, -106.0f},
        {"no video, a row: free coins", true, false, true, true, true, false, false, -106.0f},
        {"no video, no row: the pack", true, false, false, true, false, false, true, -106.0f},
        {"no video, no row, pack bought: never offered again", true, false, false, false, false, false, false,
         -43.5f},
    };
    // This is a copy and not a reference, since the loop overwrites the table. It goes back at the
    // end so that the following tests find their rows.
    const auto rows = DataManager::detainmentDataDicGroupByType;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's flags have to be in place before Show(), because the buttons are checked
        // straight after it with no frame in between.
        CurrencyOffers::placementAvailable = [&c](IncentVideoPlacement) { return c.placement; };
        CurrencyOffers::welcomePackAvailable = [&c] { return c.pack; };
        game.host().video_ready = c.video;
        DataManager::detainmentDataDicGroupByType = c.row ? rows : decltype(rows){};
        NotEnoughCoinDialog* dialog = Coins();
        dialog->Show();
        EXPECT_EQ(Shown(dialog->button_FreeCoin), c.free_coin);
        EXPECT_EQ(Shown(dialog->button_FreeCoinVideo), c.free_video);
        EXPECT_EQ(Shown(dialog->button_WelcomePack), c.welcome_pack);
        EXPECT_TRUE(Shown(dialog->button_Shop));
        EXPECT_FLOAT_EQ(dialog->button_Shop->transform()->localPosition().y, c.shop_y);
        if (c.placement && c.video) {
            EXPECT_EQ(dialog->label_FreeCoinVideoAmount->text(), c.row ? "30" : "20");
        }
        // The dialog is the same object in each case, so it is closed and given half a second to
        // scale out before the next Show().
        dialog->HideGUIPopup(nullptr);
        game.RunSeconds(0.5);
    }
    DataManager::detainmentDataDicGroupByType = rows;
}

TEST_F(OutOfCurrency, FreeCoinsArePaidOnceAfterTheScaleOutHoweverOftenTheDialogIsClosed) {
    // With no video ready and a row in the table, free coins are the offer, as in the fourth case
    // of the table test above.
    game.host().video_ready = false;
    NotEnoughCoinDialog* dialog = Coins();
    dialog->Show();
    game.RunSeconds(0.5);
    ASSERT_TRUE(Shown(dialog->button_FreeCoin));
    EXPECT_EQ(dialog->label_FreeCoinAmount->text(), "10");
    // The fly-in counter runs on for the whole game, so the test compares with its value before
    // the click.
    const int collects = CollectResourcesManager::Instance()->CollectsPlayed();
    // The three calls follow one another with no frame between them, so the second and third
    // arrive while the dialog is already closing. The payout must stay at 10 and not become 20.
    dialog->OnFreeCoinClick();
    dialog->OnBackButtonClickBase();  // the back key during the scale-out
    dialog->OnFreeCoinClick();        // and a second tap
    EXPECT_EQ(Granted(PlayerResourceChangeType::FreeCoinFromNotEnoughCoinDialog), 0)
        << "not before the scale-out";
    game.RunSeconds(0.5);
    EXPECT_FALSE(dialog->enabled());
    EXPECT_EQ(Granted(PlayerResourceChangeType::FreeCoinFromNotEnoughCoinDialog), 10);
    EXPECT_EQ(CollectResourcesManager::Instance()->CollectsPlayed(), collects + 1) << "the coins fly in once";
    game.RunSeconds(1.0);
    // Showing and closing without a click must leave the sum at 10: the payment belongs to the
    // button and not to the closing of the dialog.
    dialog->Show();
    dialog->HideGUIPopup(nullptr);
    game.RunSeconds(0.5);
    EXPECT_EQ(Granted(PlayerResourceChangeType::FreeCoinFromNotEnoughCoinDialog), 10)
        << "closing pays nothing";
}

TEST_F(OutOfCurrency, ADialogClosedBeforeItsWindowScaledInListensToNothing) {
    NotEnoughCoinDialog* dialog = Coins();
    dialog->Show();
    // No frame runs between Show() and this call, so the window has not begun to scale in.
    // Whatever would subscribe at the end of the scale-in must not do so afterwards on a hidden
    // dialog.
    dialog->HideGUIPopup(nullptr);
    game.RunSeconds(1.0);
    EXPECT_FALSE(dialog->enabled());
    EXPECT_FALSE(dialog->ListensToRegeneration());
    // Nobody should be listening now. A dialog that still did would close a second time, and the
    // popup count and the screen lock checked below could end up wrong.
    CurrencyOffers::on_welcome_pack_purchased_event.Raise();
    game.RunSeconds(0.5);
    EXPECT_EQ(GUIPopup::ActivatedPopupCount(), 0);
    EXPECT_FALSE(GUIPopup::IsScreenLocked());

    dialog->Show();
    // Half a second lets the scale-in finish, and from then on the dialog listens. Without this
    // half the earlier false could also come from a dialog that never listens at all.
    game.RunSeconds(0.5);
    EXPECT_TRUE(dialog->ListensToRegeneration());
    CurrencyOffers::on_welcome_pack_purchased_event.Raise();  // a pack bought closes it
    game.RunSeconds(0.5);
    EXPECT_FALSE(dialog->enabled());
    EXPECT_FALSE(dialog->ListensToRegeneration());
}

TEST_F(OutOfCurrency, TheCountdownReadsNextInWithTwoDigitsAndHidesAtTheLimit) {
    NotEnoughCoinDialog* dialog = Coins();
    dialog->Show();
    // The update is called directly with a chosen number of seconds, so the test need not wait for
    // the real regeneration. 7 is padded to "07", and -1 stands for the limit reached and hides
    // the label.
    dialog->UpdateRegenTimer(7);
    EXPECT_TRUE(dialog->label_OnlineRegenSecondsRemaining->gameObject()->activeSelf());
    EXPECT_EQ(dialog->label_OnlineRegenSecondsRemaining->text(), "[b7deff]Next in :[-] [FF0000]07");
    dialog->UpdateRegenTimer(-1);
    EXPECT_FALSE(dialog->label_OnlineRegenSecondsRemaining->gameObject()->activeSelf());
    dialog->HideGUIPopup(nullptr);
    game.RunSeconds(0.5);
}

TEST_F(OutOfCurrency, AVideoPaysTheRowsCoinsAndAFailedOneLeavesTheDialog) {
    // Set before Show(), which picks the offer: with a video ready the dialog has the video button
    // and not the free coins.
    game.host().video_ready = true;
    NotEnoughCoinDialog* dialog = Coins();
    dialog->Show();
    game.RunSeconds(0.5);
    dialog->OnFreeCoinVideoClick();
    game.Frame();
    // A skipped video must leave the dialog open and the log without a payment, so that the same
    // button can start another video below.
    ScriptedHost::PostVideoSkipped();
    game.RunSeconds(0.2);
    EXPECT_TRUE(dialog->enabled());
    EXPECT_EQ(Granted(PlayerResourceChangeType::IncentiveAd), 0);
    dialog->OnFreeCoinVideoClick();
    game.Frame();
    ScriptedHost::PostVideoClosed();
    game.RunSeconds(1.0);
    EXPECT_FALSE(dialog->enabled());
    // The video does not pay by itself. It leads to the reward popup, and the 30 coins are logged
    // when that is collected.
    CollectRewardPopup(game);
    EXPECT_EQ(Granted(PlayerResourceChangeType::IncentiveAd), 30);
    // The one-time callback must be empty again, or the next completed video would run it for a
    // dialog long closed.
    EXPECT_FALSE(Platform::OnVideoAdsSuccessEventOnce);
}

TEST_F(OutOfCurrency, TheOutOfPremiumDialogOverTheShopOrFromTheToast) {
    // Both ways into the shop are replaced by entries in this list, so the test sees which one was
    // taken, and in which order, without opening the real shop.
    std::vector<std::string> shop;
    CurrencyOffers::openShop = [&shop](ShopDataType tab) {
        shop.push_back(tab == ShopDataType::Cash ? "cash" : "coin");
    };
    CurrencyOffers::scrollShopToCash = [&shop] { shop.push_back("scroll"); };
    NotEnoughCashDialog* dialog = Cash();
    ToastHelper::ShowToast(ToastHelper::Toast_NoCash);
    ASSERT_TRUE(dialog->enabled()) << "toast 2 opens the dialog";
    EXPECT_FALSE(dialog->CalledFromShop());
    // Opened from the toast the panel has depth 26, and opened over the shop it has 29, so that it
    // stands above the shop's own panels.
    EXPECT_EQ(dialog->panel->depth, 26);
    EXPECT_EQ(dialog->label_FreeCashAmount->text(), "4");
    dialog->OnShopClick();
    EXPECT_TRUE(dialog->enabled()) << "the shop opens over it";
    dialog->HideGUIPopup(nullptr);
    game.RunSeconds(0.5);

    // The argument tells the dialog that it was called from the shop. The same button then scrolls
    // the open shop and closes the dialog, where before it opened the shop and left the dialog
    // there.
    dialog->Show(true);
    EXPECT_EQ(dialog->panel->depth, 29);
    dialog->OnShopClick();
    game.RunSeconds(0.5);
    EXPECT_FALSE(dialog->enabled()) << "from the shop it scrolls the shop and closes";
    EXPECT_EQ(shop, (std::vector<std::string>{"cash", "scroll"}));

    game.host().video_ready = true;
    dialog->Show(false);
    ASSERT_TRUE(Shown(dialog->button_FreeCash));
    dialog->OnFreeCashClick();
    game.Frame();
    ScriptedHost::PostVideoClosed();
    game.RunSeconds(1.0);
    EXPECT_FALSE(dialog->enabled());
    CollectRewardPopup(game);
    // Granted() does not look at the type, so the sum is made here for premium currency alone. The
    // 4 must match the amount the label promised.
    int premium = 0;
    for (const Grant& g : grants)
        if (g.type == PRT::PremiumCurrency && g.reason == PlayerResourceChangeType::IncentiveAd)
            premium += g.delta;
    EXPECT_EQ(premium, 4);
}

// The routes below run through the store itself: the video manager and its placement records, the
// reward popup, the offer-pack dialog with the host's purchase answer, and the shop.

TEST_F(OutOfCurrency, TheVideoRouteIsCountedOnItsPlacementAndPaysOnceThroughTheRewardPopup) {
    // Here the real availability check runs and not a replaced one, so the placement has to have
    // its row in the loaded configuration.
    ASSERT_TRUE(IncentivizedInfo::placement_available(IncentVideoPlacement::FreePrimary));
    const Incentivized* record = IncentivizedInfo::get_placement(IncentVideoPlacement::FreePrimary);
    ASSERT_NE(record, nullptr);
    // Both counters are read before the click and compared as differences. The record is kept as a
    // pointer, so the check at the end reads its live count.
    const int shown_before = record->FrequencyCapTimesShown;
    const int requested_before = IncentiveManager::Instance()->RequestedCount();
    game.host().video_ready = true;
    NotEnoughCoinDialog* dialog = Coins();
    dialog->Show();
    game.RunSeconds(0.5);
    ASSERT_TRUE(Shown(dialog->button_FreeCoinVideo));
    // Clicks the button itself where the tests above call the handler, so the connection between
    // the two is covered as well.
    dialog->button_FreeCoinVideo->OnClick();
    game.Frame();
    EXPECT_EQ(IncentiveManager::Instance()->RequestedCount(), requested_before + 1);
    EXPECT_EQ(IncentivizedInfo::LastPlacementShown(), IncentVideoPlacement::FreePrimary);
    ScriptedHost::PostVideoClosed();
    ScriptedHost::PostVideoClosed();  // a repeated answer for the one video
    game.RunSeconds(1.0);
    EXPECT_FALSE(dialog->enabled());
    auto* popup = dynamic_cast<IncentiveRewardDialog*>(GUIManager::IncentiveRewardDialog());
    ASSERT_TRUE(popup->enabled()) << "the reward popup shows what the video gives";
    EXPECT_EQ(popup->ResourceType(), PRT::PrimaryCurrency);
    EXPECT_EQ(popup->Amount(), 30);
    // The popup is open and already shows 30, but the log is still empty. The sum changes only
    // after the click on its collect button.
    EXPECT_EQ(Granted(PlayerResourceChangeType::IncentiveAd), 0) << "paid when collected";
    popup->button_Collect->OnClick();
    game.RunSeconds(1.0);
    EXPECT_EQ(Granted(PlayerResourceChangeType::IncentiveAd), 30);
    EXPECT_EQ(record->FrequencyCapTimesShown, shown_before + 1);
    // A late answer when no video is waiting. The sum must stay at 30 and not become 60.
    ScriptedHost::PostVideoClosed();
    game.RunSeconds(0.5);
    EXPECT_EQ(Granted(PlayerResourceChangeType::IncentiveAd), 30) << "paid once";
}

TEST_F(OutOfCurrency, TheWelcomePackRouteBuysThePackOnceAndClosesTheDialog) {
    game.host().video_ready = false;
    const auto rows = DataManager::detainmentDataDicGroupByType;
    // Emptied before Show(): with no video and no row, the choice falls through to the welcome
    // pack, provided it is still on sale.
    DataManager::detainmentDataDicGroupByType = {};  // no free coins: the pack is the offer
    RechargePack* pack = OfferPackManager::WelcomePack();
    ASSERT_NE(pack, nullptr);
    ASSERT_TRUE(pack->IsAvailable());
    auto* offer = dynamic_cast<OfferPackDialog*>(GUIManager::OfferPackDialog());
    NotEnoughCoinDialog* dialog = Coins();
    dialog->Show();
    game.RunSeconds(0.5);
    ASSERT_TRUE(Shown(dialog->button_WelcomePack));
    dialog->button_WelcomePack->OnClick();
    game.RunSeconds(0.5);
    ASSERT_TRUE(offer->enabled()) << "the offer dialog shows the welcome pack";
    EXPECT_FALSE(dialog->mask->activeSelf()) << "the offer dialog brings its own backdrop";
    // The purchase is made in the offer dialog while the out-of-coins dialog stays open
    // underneath. The pack is granted only once the host's answer is posted below.
    offer->purchaseButton->OnClick();
    game.Frame();
    EXPECT_EQ(game.host().CountOf("internalBilling"), 1);
    ScriptedHost::PostPurchaseSuccess("welcomepack_999");
    // Long enough for the answer to be handled and for both dialogs to scale out, the offer and
    // the one that was waiting under it.
    game.RunSeconds(1.5);
    EXPECT_EQ(pack->GrantCount(), 1);
    EXPECT_FALSE(pack->IsAvailable());
    EXPECT_FALSE(offer->enabled());
    EXPECT_FALSE(dialog->enabled()) << "the purchase closes the out-of-coins dialog";
    // The dialog was closed by the purchase and not through its free-coins button, so no free
    // coins may be logged.
    EXPECT_EQ(Granted(PlayerResourceChangeType::FreeCoinFromNotEnoughCoinDialog), 0);

    // Rows and video are still missing and the pack is now bought, so no offer is left and the
    // shop button moves to its place for standing alone.
    dialog->Show();
    EXPECT_FALSE(Shown(dialog->button_WelcomePack)) << "a pack bought is not offered again";
    EXPECT_FLOAT_EQ(dialog->button_Shop->transform()->localPosition().y, NotEnoughCoinDialog::SHOP_Y_ALONE);
    dialog->HideGUIPopup(nullptr);
    game.RunSeconds(0.5);
    NotEnoughCashDialog* cash = Cash();
    cash->Show(false);
    EXPECT_FALSE(Shown(cash->button_WelcomePack));
    cash->HideGUIPopup(nullptr);
    game.RunSeconds(0.5);
    // The table is shared by the whole process, so the saved rows go back for the tests that
    // follow.
    DataManager::detainmentDataDicGroupByType = rows;
}

TEST_F(OutOfCurrency, TheShopRoutesOpenTheShopScrolledToItsRows) {
    // A player who has seen the out-of-coins prompt (it stops the game clock while it shows).
    TutorialManager::Instance()->set_has_been_shown(TutorialManager::NotEnoughCoinTutorial(), true);
    auto* shop = dynamic_cast<ShopDialog*>(GUIManager::ShopDialog());
    ASSERT_NE(shop, nullptr);
    NotEnoughCoinDialog* dialog = Coins();
    dialog->Show();
    game.RunSeconds(0.5);
    dialog->button_Shop->OnClick();
    game.RunSeconds(1.5);
    ASSERT_TRUE(shop->enabled());
    EXPECT_EQ(shop->CurrentTab(), ShopDataType::Coin);
    // The coin rows are at the far end of the scroll range, which is 1. The cash rows further down
    // are compared with their own constant.
    EXPECT_FLOAT_EQ(shop->DragAmount(), 1.0f) << "scrolled to the coin rows";
    EXPECT_TRUE(dialog->enabled()) << "the out-of-coins dialog stays under the shop";
    // Closed from the top down: the shop lies over the dialog and goes first.
    shop->HideGUIPopup(nullptr);
    dialog->HideGUIPopup(nullptr);
    game.RunSeconds(1.0);

    // Short of premium currency in the shop: the dialog over it scrolls the shop to its cash rows.
    shop->Show(ShopDataType::Coin);
    game.RunSeconds(1.5);
    NotEnoughCashDialog* cash = Cash();
    // Called with true, the dialog scrolls the shop that is already open and closes itself, so
    // afterwards only the shop is left.
    cash->Show(true);
    cash->button_Shop->OnClick();
    game.RunSeconds(1.0);
    EXPECT_FALSE(cash->enabled());
    EXPECT_TRUE(shop->enabled());
    EXPECT_FLOAT_EQ(shop->DragAmount(), ShopDialog::CASH_DRAG_AMOUNT);
    shop->HideGUIPopup(nullptr);
    game.RunSeconds(1.0);

    // From a toast: the shop opens on its cash rows over the dialog.
    cash->Show(false);
    cash->button_Shop->OnClick();
    game.RunSeconds(1.5);
    // Called with false, the dialog stays open, and the shop comes up over it on the cash tab.
    // Both therefore have to be closed at the end.
    EXPECT_TRUE(cash->enabled());
    ASSERT_TRUE(shop->enabled());
    EXPECT_EQ(shop->CurrentTab(), ShopDataType::Cash);
    EXPECT_FLOAT_EQ(shop->DragAmount(), ShopDialog::CASH_DRAG_AMOUNT);
    shop->HideGUIPopup(nullptr);
    cash->HideGUIPopup(nullptr);
    game.RunSeconds(1.0);
}

TEST_F(OutOfCurrency, ADialogClosedEarlyIsNotClosedAgainByALaterPackPurchase) {
    game.host().video_ready = false;
    const auto rows = DataManager::detainmentDataDicGroupByType;
    // With no rows and no video the dialog offers the welcome pack, the very pack that is bought
    // elsewhere further down.
    DataManager::detainmentDataDicGroupByType = {};
    NotEnoughCoinDialog* dialog = Coins();
    dialog->Show();
    dialog->HideGUIPopup(nullptr);  // before its window has scaled in
    game.RunSeconds(1.0);
    ASSERT_FALSE(dialog->enabled());
    EXPECT_FALSE(dialog->ListensToRegeneration());
    // The pack bought elsewhere afterwards (the shop's own offer) reaches no hidden dialog.
    ASSERT_TRUE(OfferPackManager::ShowPack(OfferPackManager::WelcomePack()));
    auto* offer = dynamic_cast<OfferPackDialog*>(GUIManager::OfferPackDialog());
    // The pack is bought through the offer dialog and the host's answer, where the earlier test
    // only raised the event, so the whole chain runs with the first dialog hidden.
    offer->purchaseButton->OnClick();
    game.Frame();
    ScriptedHost::PostPurchaseSuccess("welcomepack_999");
    game.RunSeconds(1.5);
    // Proves that the purchase really went through. Without it the dialog could stay closed simply
    // because nothing had happened.
    EXPECT_EQ(OfferPackManager::WelcomePack()->GrantCount(), 1);
    EXPECT_FALSE(dialog->enabled());
    // The offer dialog has closed by now, so the count must be back at 0 and the screen unlocked.
    // A second close of the hidden dialog could upset either.
    EXPECT_EQ(GUIPopup::ActivatedPopupCount(), 0);
    EXPECT_FALSE(GUIPopup::IsScreenLocked());
    DataManager::detainmentDataDicGroupByType = rows;
}

}  // namespace
