// The piggy bank in the running game: real guttered coins fill it up to its capacity, and each way of
// breaking it (free by VIP, through the store with the scripted host, a purchase while the dialog is
// closed) pays its content and its chest once, through the pending rewards.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/gui/GUIManager.h"
#include "content/machine/TolvaneGeometry.h"
#include "daily/piggy/PiggyBankDialog.h"
#include "daily/piggy/PiggyBankManager.h"
#include "daily/regen/WelcomeBackDialog.h"
#include "data/config/DataManager.h"
#include "data/progression/PlayerStats.h"
#include "data/progression/Progression.h"
#include "data/progression/WidgetPlayerResource.h"
#include "data/save/PlayerCoreData.h"
#include "data/save/PlayerSave.h"
#include "data/save/SavedDataManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "hud/flyoffs/CollectResourcesManager.h"
#include "hud/page/MainPage.h"
#include "hud/toasts/ToastHelper.h"
#include "machine/coins/Coin.h"
#include "machine/coins/CoinManager.h"
#include "tests/support/GameHarness.h"
#include "tests/support/MachineGame.h"

namespace {

using PRT = PlayerResourceType;

// Dereferences the save's core data without a null check, so it is for use after the game has
// started. Writing through it changes the live save that PiggyBankManager reads.
SavedDataManager::PlayerCoreData& Core() {
    return *SavedDataManager::playerCoreData();
}

/// Sets a table value for one test and puts it back afterwards.
template <class T>
struct Scoped {
    T& value;
    T saved;
    // The old value is copied into `saved` before the body overwrites the table, since
    // initialisers run first.
    Scoped(T& v, T now) : value(v), saved(v) { value = now; }
    // Runs on every way out of the scope, including the early return of a failed ASSERT. The
    // referenced table entry must outlive this object.
    ~Scoped() { value = saved; }
};

// Plays on an emptied field, so the coins that reach a gutter are the ones a test spawns itself.
class PiggyFill : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        game.ClearField();
        game.machine()->pause(true, false);
        game.RunFrames(2);
    }
    // Spawns a coin 0.05 inside the board's side and pushes it outwards at 2 units a second, so it
    // is over the side almost at once. The two seconds let it fall and be counted before the
    // caller looks at the bank.
    void GutterGold() {
        Coin* coin = Coin::spawn(game.machine()->get_default_coin_template(),
                                 {tolvane::kBoardHalfWidth - 0.05f, 0.05f, -1.6f},
                                 engine::Quaternion::identity(), CoinSpawnType::Normal, false, false);
        coin->Body()->set_velocity({2.0f, 0.0f, 0.0f});
        game.RunSeconds(2.0);
    }
    MachineGame game;
};

TEST_F(PiggyFill, GutteredCoinsFillTheBankToItsCapacityAndOneCoinBeyond) {
    // The two counters answer different questions: `guttered` shows that the coin really went down
    // the gutter, `events` that the bank reported it. Without the first, a coin that stayed on the
    // board would look like a bank refusing it.
    int events = 0;
    PiggyBankManager::OnCoinAddedToPiggyBankEvent.Add([&events] { ++events; });
    int guttered = 0;
    CoinManager::on_coin_guttered_event.Add([&guttered](Coin*) { ++guttered; });
    const int capacity = PiggyBankManager::CurrentUpperBound();
    ASSERT_GT(capacity, 0);
    // One short of full, so the next coin must still be accepted whatever it is worth. The check
    // below allows a total above the capacity.
    Core().savedCoinAmount = capacity - 1;
    ASSERT_FALSE(PiggyBankManager::IsFull());
    GutterGold();
    ASSERT_EQ(guttered, 1);
    const int after_first = PiggyBankManager::CurrentSavedAmount();
    EXPECT_GE(after_first, capacity) << "the test comes before the addition";
    EXPECT_TRUE(PiggyBankManager::IsFull());
    GutterGold();
    EXPECT_EQ(guttered, 2);
    EXPECT_EQ(PiggyBankManager::CurrentSavedAmount(), after_first) << "a full bank takes nothing more";
    EXPECT_EQ(events, 2) << "the event is raised for every coin, full or not";
}

TEST_F(PiggyFill, TheCapacityOfACoinBankRoundsHalvesToEvenAndPremiumBanksUseTheirCash) {
    auto& pig = *DataManager::pigDataList[0];
    auto& level = *Progression::Instance()->CurrentLevelData();
    // Holds for the whole test, while the level's pig_gold is changed in two inner blocks so that
    // each case starts from the restored table. The capacity is the product of both values.
    const Scoped<float> gold(pig.gold, 2.5f);
    {
        // 2.5 * 5 = 12.5 goes down to the even 12, where rounding halves up would give 13.
        const Scoped<int> five(level.pig_gold, 5);
        EXPECT_EQ(PiggyBankManager::CurrentUpperBound(), 12);
    }
    {
        // 2.5 * 7 = 17.5 goes up to the even 18, where cutting off the fraction would give 17.
        // Only the two cases together pin the rule down.
        const Scoped<int> seven(level.pig_gold, 7);
        EXPECT_EQ(PiggyBankManager::CurrentUpperBound(), 18);
    }
    Core().savingPigLevel = 1;
    EXPECT_TRUE(PiggyBankManager::isCoinPiggy()) << "the second bank still holds coins";
    Core().savingPigLevel = 2;
    EXPECT_FALSE(PiggyBankManager::isCoinPiggy());
    EXPECT_EQ(PiggyBankManager::CurrentUpperBound(), DataManager::pigDataList[2]->cash);
    Core().savingPigLevel = 99;
    // Reading the current bank has a side effect: an index past the table is clamped to the last
    // row and written to the save. The next check depends on this call having run first.
    EXPECT_EQ(PiggyBankManager::CurrentPigData(), DataManager::pigDataList.back());
    EXPECT_EQ(Core().savingPigLevel, static_cast<int>(DataManager::pigDataList.size()) - 1)
        << "pulled back and kept";
}

class PiggyBreak : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        game.RunUntilLoaded();
        // The welcome dialog may or may not be up after loading. It is closed and given a second
        // to go, because the tests open another dialog and look at the HUD.
        if (WelcomeBackDialog* dialog = GUIManager::WelcomeBackDialog(); dialog && dialog->enabled()) {
            dialog->HideGUIPopup(nullptr);
            game.RunSeconds(1.0);
        }
        // Adds up only changes made for the piggy bank, so other gains during play do not blur the
        // totals. As amounts are summed, a reward paid twice shows up as double.
        PlayerStats::on_player_resource_changed_event.Add(
            [this](PRT type, int delta, PlayerResourceChangeType r) {
                if (r == PlayerResourceChangeType::PiggyBank)
                    paid[static_cast<int>(type)] += delta;
            });
    }
    static PiggyBankManager* manager() { return PiggyBankManager::Instance(); }
    static PiggyBankDialog* dialog() { return dynamic_cast<PiggyBankDialog*>(GUIManager::PiggyBankDialog()); }
    int Paid(PRT type) { return paid[static_cast<int>(type)]; }
    // Declared before `game` and therefore destroyed after it, so the handler still has a live map
    // while the game shuts down.
    std::map<int, int> paid;
    GameHarness game;
};

TEST_F(PiggyBreak, ABankBoughtThroughTheStorePaysItsContentAndChestOnce) {
    Core().savingPigLevel = 0;
    Core().savedCoinAmount = 240;
    dialog()->Show(nullptr);
    EXPECT_EQ(dialog()->label_Price->text(), "Break $1.99");
    EXPECT_EQ(dialog()->label_SavedCoinAmount->text(), " 240");
    ASSERT_EQ(PiggyBankManager::CurrentRewards().size(), 2u) << "the pig shows what its chest pays";
    EXPECT_EQ(dialog()->rewardItems[0].amount->text(), "+10");

    // Offline, a click must end in a toast and leave the bank untouched. The billing count of 1
    // after the second click also shows that this one never reached the store.
    game.host().network_access = false;
    manager()->OnBreakSavingPigButtonClick();
    EXPECT_EQ(ToastHelper::LastToastId(), "6");
    EXPECT_EQ(PiggyBankManager::CurrentSavedAmount(), 240);

    game.host().network_access = true;
    manager()->OnBreakSavingPigButtonClick();
    EXPECT_EQ(game.host().CountOf("internalBilling"), 1);
    ScriptedHost::PostPurchaseSuccess("pig_499");  // another product: ignored here
    game.Frame();
    EXPECT_EQ(PiggyBankManager::CurrentSavedAmount(), 240);
    // The click alone pays nothing; the posted success for the bank's own product does, once a
    // frame has run to handle it.
    ScriptedHost::PostPurchaseSuccess("pig_199");
    game.Frame();
    ScriptedHost::PostPurchaseSuccess("pig_199");  // a replayed callback
    game.Frame();
    // Would read 480 had the replayed callback paid again. The first success has already emptied
    // the bank and moved it to level 1.
    EXPECT_EQ(Paid(PRT::PrimaryCurrency), 240);
    EXPECT_EQ(Paid(PRT::VIPPoints), 10);
    EXPECT_EQ(Paid(PRT::DropGiantCount), 1);
    EXPECT_EQ(PiggyBankManager::CurrentSavedAmount(), 0);
    EXPECT_EQ(Core().savingPigLevel, 1);
    // Nothing may stay behind in the pending list once the rewards have been handed out.
    EXPECT_TRUE(SavedDataManager::playerSave()->record().pendingrewardplayerresource().empty());
    EXPECT_TRUE(dialog()->IsLocked()) << "locked while the gain shows";
    EXPECT_EQ(dialog()->label_Price->text(), "No Coins!");
    const CollectResourcesManager* collect = CollectResourcesManager::Instance();
    ASSERT_NE(collect, nullptr);
    EXPECT_GT(collect->IconsInFlight(), 0) << "the coins fly from the pig to the dialog's counter";
    // Polls in steps of 0.1 s and gives up after 6 s, so a dialog that stays locked fails the next
    // check instead of hanging the test.
    double waited = 0.0;
    while (dialog()->IsLocked() && waited < 6.0) {
        game.RunSeconds(0.1);
        waited += 0.1;
    }
    EXPECT_FALSE(dialog()->IsLocked());
    EXPECT_EQ(collect->IconsInFlight(), 0) << "unlocked once the coins have landed";
    ASSERT_TRUE(dialog()->widgetPrimary->gameObject()->activeSelf());
    // The counter shows the player's whole balance, not the 240 just gained.
    EXPECT_EQ(dialog()->widgetPrimary->m_label->text(),
              std::to_string(PlayerStats::GetAmount(PRT::PrimaryCurrency)));
    dialog()->HideGUIPopup(nullptr);
    game.RunSeconds(0.5);
    EXPECT_FALSE(dialog()->enabled());
}

TEST_F(PiggyBreak, AVipBreaksForFreeAndTheLastBankRepeats) {
    // Every VIP row breaks the first two banks for free (the banks' VIP points move the VIP level on).
    std::vector<std::unique_ptr<Scoped<int>>> free;
    // Held by pointer because a growing vector of Scoped would copy its elements and destroy the
    // old ones, and each destructor would put the table value back too early.
    for (const auto& vip : DataManager::vipDataList)
        free.push_back(std::make_unique<Scoped<int>>(vip->piggy_bank, 2));
    struct Case {
        int level;
        const char* price;
        int next_level;
        PRT content;
    };
    const int last = static_cast<int>(DataManager::pigDataList.size()) - 1;
    // With piggy_bank at 2, levels 0 and 1 are below the limit and free, while level 2 has a
    // price. It is also the first of these to pay premium currency.
    const std::vector<Case> cases = {
        {0, "Free", 1, PRT::PrimaryCurrency},
        {1, "Free", 2, PRT::PrimaryCurrency},
        {2, "Break $9.99", 3, PRT::PremiumCurrency},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Core().savingPigLevel = c.level;
        Core().savedCoinAmount = 50;
        EXPECT_EQ(PiggyBankDialog::PriceText(), c.price);
        // Cleared for each case, so the 50 expected below is this bank's payment alone.
        paid.clear();
        // A free bank breaks straight from the button. For the priced one the store is skipped and
        // the success listener is called with the bank's own product id.
        if (std::string(c.price) == "Free")
            manager()->OnBreakSavingPigButtonClick();
        else
            manager()->OnPurchaseSuccessListener(
                DataManager::pigDataList[static_cast<size_t>(c.level)]->product_id);
        EXPECT_EQ(Paid(c.content), 50);
        EXPECT_EQ(Core().savingPigLevel, c.next_level);
    }
    Core().savingPigLevel = last;
    Core().savedCoinAmount = 0;
    EXPECT_EQ(PiggyBankDialog::PriceText(), "No Cash!");
    manager()->OnBreakSavingPigButtonClick();
    EXPECT_EQ(Core().savingPigLevel, last) << "an empty bank does not break";
    // With something saved the purchase goes through, but the level stays at the last index
    // instead of stepping past the end of the table.
    Core().savedCoinAmount = 5;
    manager()->OnPurchaseSuccessListener(DataManager::pigDataList.back()->product_id);
    EXPECT_EQ(Core().savingPigLevel, last) << "the last bank repeats";
    EXPECT_EQ(PiggyBankDialog::AmountText(1234567), " 1,234,567");
}

TEST_F(PiggyBreak, TheHudsPiggyBankButtonOpensTheDialogOverTheMachineAndClosingShowsTheHudAgain) {
    MainPage* page = GUIManager::MainPage();
    ASSERT_NE(page->button_PiggyBank.get(), nullptr);
    // Raises the button's own click event, so the wiring from the HUD to the dialog is tested too.
    // The waits of 1.5 s leave time for the dialog to open and close.
    page->button_PiggyBank->onClick.Raise();
    game.RunSeconds(1.5);
    ASSERT_TRUE(dialog()->enabled());
    EXPECT_FALSE(GUIManager::MainCamera()->enabled()) << "the dialog covers the machine";
    dialog()->OnBackButtonClickBase();
    game.RunSeconds(1.5);
    EXPECT_FALSE(dialog()->enabled());
    EXPECT_TRUE(GUIManager::MainCamera()->enabled());
    EXPECT_TRUE(page->enabled()) << "the main page shows again";
}

}  // namespace
