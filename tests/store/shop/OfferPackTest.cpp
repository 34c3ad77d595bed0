/*
 * Buys the two offer packs in a running game and checks price, rewards and the period in which a
 * pack is not sold again. The skill pack is paid from the premium currency in the wallet at once,
 * while the welcome pack is billed through the host and granted when the answer for its product
 * arrives. After a purchase a pack stays unavailable until its reset date, also across a restart.
 * The dialog tests follow the two-second lock on closing, and a last test covers the countdown
 * text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/gui/GUIManager.h"
#include "app/host/Platform.h"
#include "data/progression/PlayerStats.h"
#include "engine/ui/UIButton.h"
#include "root/startup/AppMain.h"
#include "store/shop/OfferPackDialog.h"
#include "store/shop/OfferPackManager.h"
#include "store/shop/ShopDialog.h"
#include "tests/support/GameHarness.h"

namespace {

using engine::TimeSpan;

int Amount(PlayerResourceType type) {
    return PlayerStats::GetAmount(type);
}

class OfferPacks : public ::testing::Test {
protected:
    void SetUp() override { Boot(); }
    // The assertions sit in this helper, and a failure in it only returns from it. SetUp does
    // nothing afterwards, so no line there can use a null pack.
    void Boot() {
        game.Start();
        game.RunUntilLoaded();
        skill = OfferPackManager::SkillPack();
        welcome = OfferPackManager::WelcomePack();
        ASSERT_NE(skill, nullptr);
        ASSERT_NE(welcome, nullptr);
    }
    GameHarness game;
    NormalPack* skill = nullptr;
    RechargePack* welcome = nullptr;
};

TEST_F(OfferPacks, TheSkillPackIsSoldOncePerPeriod) {
    EXPECT_TRUE(skill->IsAvailable());
    // One unit short of the price: the purchase turns into the shop opened on its cash tab, with
    // nothing taken and the pack still on sale.
    PlayerStats::SetAmount(PlayerResourceType::PremiumCurrency, skill->price - 1);
    skill->LaunchPurchase();
    auto* shop = dynamic_cast<ShopDialog*>(GUIManager::ShopDialog());
    EXPECT_TRUE(shop->enabled());
    EXPECT_EQ(shop->CurrentTab(), ShopDataType::Cash);
    EXPECT_EQ(Amount(PlayerResourceType::PremiumCurrency), skill->price - 1);
    EXPECT_TRUE(skill->IsAvailable());

    PlayerStats::SetAmount(PlayerResourceType::PremiumCurrency, skill->price);
    const int walls = Amount(PlayerResourceType::RaiseWallCount);
    skill->LaunchPurchase();
    EXPECT_EQ(Amount(PlayerResourceType::PremiumCurrency), 0);
    EXPECT_EQ(Amount(PlayerResourceType::RaiseWallCount), walls + 2);
    EXPECT_FALSE(skill->IsAvailable());
    // Bought within its period it is not sold again.
    PlayerStats::SetAmount(PlayerResourceType::PremiumCurrency, skill->price);
    skill->LaunchPurchase();
    EXPECT_EQ(Amount(PlayerResourceType::PremiumCurrency), skill->price);
    EXPECT_EQ(skill->GrantCount(), 1);
    // The period holds across a restart and ends at its reset date exactly.
    game.AdvanceWallClock(TimeSpan::FromHours(skill->resetTime) - TimeSpan::FromSeconds(1));
    game.Restart();
    game.RunUntilLoaded();
    // The pointer from SetUp belongs to the game before the restart, so the pack is fetched again.
    skill = OfferPackManager::SkillPack();
    EXPECT_FALSE(skill->IsAvailable());
    EXPECT_TRUE(skill->IsPurchasedToday());
    // The clock was stopped one second before the reset date. This second lands exactly on it, and
    // the pack must already be on sale at that moment, not only after it.
    game.AdvanceWallClock(TimeSpan::FromSeconds(1));
    EXPECT_TRUE(skill->IsAvailable());
}

TEST_F(OfferPacks, TheWelcomePackIsGrantedOnTheHostsAnswerForItsOwnProductOnly) {
    const int coins = Amount(PlayerResourceType::PrimaryCurrency);
    // The listener samples the wallet each time the event is raised. One element equal to the
    // starting amount proves both that it was raised once and that it came before the rewards.
    std::vector<int> coins_at_event;
    welcome->OnPurchaseSuccessEvent.Add(
        [&coins_at_event] { coins_at_event.push_back(Amount(PlayerResourceType::PrimaryCurrency)); });
    welcome->LaunchPurchase();
    ASSERT_EQ(game.host().CallsOf("internalBilling").size(), 1u);
    EXPECT_EQ(game.host().CallsOf("internalBilling")[0].args[0], "welcomepack_999");
    Platform::Billing("cash_199");
    ScriptedHost::PostPurchaseSuccess("cash_199");
    game.Frame();
    EXPECT_TRUE(welcome->IsAvailable());
    ScriptedHost::PostPurchaseSuccess("welcomepack_999");
    // The repeated answer must add nothing: the wallet gains 5000 and not 10000.
    ScriptedHost::PostPurchaseSuccess("welcomepack_999");
    game.Frame();
    EXPECT_EQ(coins_at_event, std::vector<int>{coins});  // raised before the rewards are added
    EXPECT_EQ(Amount(PlayerResourceType::PrimaryCurrency), coins + 5000);
    EXPECT_EQ(welcome->GrantCount(), 1);
    EXPECT_FALSE(welcome->IsAvailable());
    // Bought for this period: a second purchase is not even billed.
    welcome->LaunchPurchase();
    EXPECT_EQ(game.host().CallsOf("internalBilling").size(), 2u);  // the cash_199 above
}

TEST_F(OfferPacks, TheWelcomePackOfflineBillsNothing) {
    game.host().network_access = false;
    welcome->LaunchPurchase();
    EXPECT_EQ(game.host().CountOf("internalBilling"), 0);
    EXPECT_EQ(Platform::PendingPurchaseCount("welcomepack_999"), 0);
}

TEST_F(OfferPacks, AWelcomePackAnswerAfterARestartIsGrantedOnce) {
    welcome->LaunchPurchase();
    // Taken before the restart and compared after it, so the test also relies on the saved wallet
    // coming back unchanged.
    const int cash = Amount(PlayerResourceType::PremiumCurrency);
    game.Restart();
    game.RunUntilLoaded();
    ScriptedHost::PostPurchaseSuccess("welcomepack_999");
    game.Frame();
    ScriptedHost::PostPurchaseSuccess("welcomepack_999");
    game.Frame();
    EXPECT_EQ(Amount(PlayerResourceType::PremiumCurrency), cash + 150);
    EXPECT_FALSE(OfferPackManager::WelcomePack()->IsAvailable());
}

TEST(OfferPacksTestMode, TheWelcomePackSucceedsOnceAndIsNotBilled) {
    // Test mode has to be given when the harness is built, so this test makes its own instead of
    // using the fixture, whose harness has default options.
    GameHarness::Options options;
    options.test_mode = true;
    GameHarness game(options);
    game.Start();
    game.RunUntilLoaded();
    RechargePack* welcome = OfferPackManager::WelcomePack();
    const int cash = Amount(PlayerResourceType::PremiumCurrency);
    welcome->LaunchPurchase();
    // No answer is posted here. In test mode the purchase succeeds by itself, and the host is
    // never asked to bill.
    game.Frame();
    EXPECT_EQ(Amount(PlayerResourceType::PremiumCurrency), cash + 150);
    EXPECT_EQ(welcome->GrantCount(), 1);
    EXPECT_EQ(game.host().CountOf("internalBilling"), 0);
}

TEST_F(OfferPacks, TheDialogLocksClosingForTwoSecondsAndHidesOnThePurchase) {
    auto* dialog = dynamic_cast<OfferPackDialog*>(GUIManager::OfferPackDialog());
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(OfferPackManager::ShowPack(skill));
    EXPECT_TRUE(GUIManager::LockEscapeButton);
    EXPECT_FALSE(dialog->backButton.get()->gameObject()->activeSelf());
    game.RunSeconds(1.5);
    AppMain::Instance()->HandleBackKey();
    EXPECT_TRUE(dialog->enabled());
    // 1.5 + 0.7 makes 2.2 seconds since the pack was shown, just past the two-second lock. The
    // back key ignored at 1.5 seconds now works.
    game.RunSeconds(0.7);
    EXPECT_FALSE(GUIManager::LockEscapeButton);
    EXPECT_TRUE(dialog->backButton.get()->gameObject()->activeSelf());
    AppMain::Instance()->HandleBackKey();
    game.RunSeconds(1.0);
    EXPECT_FALSE(dialog->enabled());

    // Bought before the lock ends: the dialog goes and leaves the back key free.
    ASSERT_TRUE(OfferPackManager::ShowPack(skill));
    // Exactly the price, so the click buys the pack instead of leading to the shop.
    PlayerStats::SetAmount(PlayerResourceType::PremiumCurrency, skill->price);
    game.RunSeconds(0.5);
    dialog->purchaseButton.get()->OnClick();
    EXPECT_FALSE(GUIManager::LockEscapeButton);
    game.RunSeconds(1.0);
    EXPECT_FALSE(dialog->enabled());
    // Runs well past the moment two seconds after the showing, when the lock would have ended, so
    // a timer left over from the closed dialog would have had its chance to change the flag.
    game.RunSeconds(2.0);
    EXPECT_FALSE(GUIManager::LockEscapeButton);
}

TEST(OfferPackCountdown, ShowsHoursMinutesAndSeconds) {
    // The input is in seconds: 3661 is one hour, one minute and one second. Negative values, as
    // after the end of an offer, are shown as zero.
    EXPECT_EQ(GUIOfferPackTemplate::FormatCountdown(60), "00:01:00");
    EXPECT_EQ(GUIOfferPackTemplate::FormatCountdown(3600), "01:00:00");
    EXPECT_EQ(GUIOfferPackTemplate::FormatCountdown(3661), "01:01:01");
    EXPECT_EQ(GUIOfferPackTemplate::FormatCountdown(-5), "00:00:00");
}

}  // namespace
