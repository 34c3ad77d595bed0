/*
 * Changes resource amounts through PlayerStats in a running game and checks each change in the
 * stored counter, the change event and the events logged by the host. The fixture loads the game
 * and records change events in order; a test then sets a counter directly, without an event, and
 * calls AddAmount. A table puts the resource kinds through one add-and-take test, and later tests
 * take up caps, limits and nested changes. The last group adds a counter widget and advances game
 * time to check its label.
 */
#include <gtest/gtest.h>

#include "root/startup/StateScript.h"

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "data/config/DataManager.h"
#include "data/progression/PlayerStats.h"
#include "data/progression/Progression.h"
#include "data/progression/WidgetPlayerResource.h"
#include "data/save/SavedDataManager.h"
#include "tests/support/GameHarness.h"

namespace {

using Change = std::tuple<PlayerResourceType, int, PlayerResourceChangeType>;
using Type = PlayerResourceType;
using Reason = PlayerResourceChangeType;

/// A started game with the wallet's change events recorded.
class Wallet : public ::testing::Test {
protected:
    void SetUp() override {
        // core() and record() dereference the loaded save without a check, so loading has to
        // finish before a test body runs.
        game.Start();
        game.RunUntilLoaded();
        // Keeps the delta exactly as the event gives it, so `changes` shows what was announced,
        // which can differ from what was stored.
        PlayerStats::on_player_resource_changed_event.Add(
            [this](Type type, int delta, Reason reason) { changes.emplace_back(type, delta, reason); });
        game.host().ClearCalls();
    }
    static SavedDataManager::PlayerCoreData& core() { return *SavedDataManager::playerCoreData(); }
    static SavedDataManager::PlayerSave::Record& record() { return SavedDataManager::playerSave()->record(); }
    std::vector<std::vector<std::string>> NoCoinEvents() {
        std::vector<std::vector<std::string>> out;
        for (const auto& event : game.host().Events())
            if (!event.empty() && event[0] == "NoCoinAction")
                out.push_back(event);
        return out;
    }

    GameHarness game;
    std::vector<Change> changes;
};

struct KindCase {
    const char* name;
    Type type;
    /// Where the wallet keeps the amount; empty for a type it does not keep.
    std::function<int()> stored;
    bool changed_by_add;
};

std::vector<KindCase> AllKinds() {
    // Holds a pointer to the member and looks up the save at each call. The table is built before
    // any fixture has loaded a save, so the amount cannot be read here.
    auto core = [](int SavedDataManager::PlayerCoreData::*field) {
        return [field] { return SavedDataManager::playerCoreData()->*field; };
    };
    auto save = [](int32_t (SavedDataManager::PlayerSave::Record::*getter)() const) {
        return [getter] { return (SavedDataManager::playerSave()->record().*getter)(); };
    };
    using C = SavedDataManager::PlayerCoreData;
    using R = SavedDataManager::PlayerSave::Record;
    // Rows with a reader and true are stored and changed. CraftingItemCommon to
    // CraftingItemSuperRare and SpinWheelPrizes have a reader but false: GetAmount returns their
    // amount, while AddAmount leaves it alone. Rows with an empty reader must read -1, as must the
    // value outside the named kinds.
    return {
        {"Invalid", Type::Invalid, {}, false},
        {"DashPoint", Type::DashPoint, core(&C::dashPoints), true},
        {"PrimaryCurrency", Type::PrimaryCurrency, core(&C::primaryCurrencyAmount), true},
        {"PremiumCurrency", Type::PremiumCurrency, core(&C::premiumCurrencyAmount), true},
        {"XP", Type::XP, {}, false},
        {"RaiseWallCount", Type::RaiseWallCount, core(&C::raiseWallCount), true},
        {"CoinShowerCount", Type::CoinShowerCount, core(&C::coinShowerCount), true},
        {"DropGiantCount", Type::DropGiantCount, core(&C::dropGiantCount), true},
        {"SpinWheelSpins", Type::SpinWheelSpins, save(&R::spinwheelspins), true},
        {"VIPPoints", Type::VIPPoints, core(&C::vipPoints), true},
        {"UpgradePoint", Type::UpgradePoint, save(&R::upgradepoints), true},
        {"SlotMachineSpins", Type::SlotMachineSpins, core(&C::slotMachineSpins), true},
        {"BadgeStars", Type::BadgeStars, core(&C::badgStars), true},
        {"CraftingItemCommon", Type::CraftingItemCommon, core(&C::craftingItemCommon), false},
        {"CraftingItemUncommon", Type::CraftingItemUncommon, core(&C::craftingItemUncommon), false},
        {"CraftingItemRare", Type::CraftingItemRare, core(&C::craftingItemRare), false},
        {"CraftingItemSuperRare", Type::CraftingItemSuperRare, core(&C::craftingItemSuperRare), false},
        {"ScratchOffTokens", Type::ScratchOffTokens, core(&C::scratchOffTokens), true},
        {"LotteryTokens", Type::LotteryTokens, core(&C::lotteryTokens), true},
        {"SpinWheelPrizes", Type::SpinWheelPrizes, save(&R::spinwheelprizes), false},
        {"QuestTokens", Type::QuestTokens, save(&R::questtokens), true},
        {"SeasonalPoints", Type::SeasonalPoints, {}, false},
        {"CraftingItemSpecialEvent", Type::CraftingItemSpecialEvent, {}, false},
        {"OutOfRange", static_cast<Type>(99), {}, false},
    };
}

class WalletKinds : public Wallet, public ::testing::WithParamInterface<KindCase> {};

// The checks are relative to the starting amount: from 10, a kind that changes goes to 17 and then
// 14, while one that does not stays at 10.
TEST_P(WalletKinds, AddAndTakeLandWhereTheKindIsKeptAndRaiseOneEventAfterTheChange) {
    const KindCase& c = GetParam();
    const int before = c.stored ? c.stored() : 0;
    int seen_inside_event = INT_MIN;
    // A listener called before the counter was written would see the old amount. INT_MIN remains
    // if no event comes at all, and fails the check too.
    PlayerStats::on_player_resource_changed_event.Add(
        [&](Type, int, Reason) { seen_inside_event = PlayerStats::GetAmount(c.type); });

    PlayerStats::AddAmount(c.type, 7, Reason::Reward);
    const int after_add = c.stored ? c.stored() : 0;
    EXPECT_EQ(after_add, before + (c.changed_by_add ? 7 : 0));
    EXPECT_EQ(PlayerStats::GetAmount(c.type), c.stored ? after_add : -1);
    EXPECT_EQ(seen_inside_event, PlayerStats::GetAmount(c.type));  // the event follows the change

    PlayerStats::AddAmount(c.type, -3, Reason::CoinDrop);
    EXPECT_EQ(c.stored ? c.stored() : 0, before + (c.changed_by_add ? 4 : 0));
    // Both events are expected even where nothing was stored: an event tells of a request, not of
    // a changed amount.
    EXPECT_EQ(changes, (std::vector<Change>{{c.type, 7, Reason::Reward}, {c.type, -3, Reason::CoinDrop}}));
}

INSTANTIATE_TEST_SUITE_P(Table, WalletKinds, ::testing::ValuesIn(AllKinds()),
                         [](const auto& info) { return std::string(info.param.name); });

// 120 + 100 is held at 150, a gain of 30, yet the event says 100. A listener that adds up deltas
// would drift from the stored amount and has to read GetAmount instead.
TEST_F(Wallet, DashPointsStopAtTheCapButTheEventCarriesTheRequestedDelta) {
    core().dashPoints = 120;
    PlayerStats::AddAmount(Type::DashPoint, 100, Reason::Reward);
    EXPECT_EQ(PlayerStats::GetAmount(Type::DashPoint), 150);
    PlayerStats::AddAmount(Type::DashPoint, -150, Reason::DailyQuest);
    EXPECT_EQ(PlayerStats::GetAmount(Type::DashPoint), 0);
    PlayerStats::AddAmount(Type::DashPoint, -5, Reason::DailyQuest);
    EXPECT_EQ(PlayerStats::GetAmount(Type::DashPoint), -5);  // no lower bound
    EXPECT_EQ(changes, (std::vector<Change>{{Type::DashPoint, 100, Reason::Reward},
                                            {Type::DashPoint, -150, Reason::DailyQuest},
                                            {Type::DashPoint, -5, Reason::DailyQuest}}));
}

// Starts one point short of the first target and adds the whole second target, so one change
// passes both: with targets of 10 and 25 it would go from 9 to 34. Each stage logs its first-day
// event, then its repeat event.
TEST_F(Wallet, OneDashChangeCompletingBothStagesLogsTheFirstStageFirst) {
    record().set_daynumber(0);
    const auto& today = *DataManager::dashPointDataList.at(0);
    core().dashPoints = today.target_1 - 1;
    PlayerStats::AddAmount(Type::DashPoint, today.target_2, Reason::Reward);
    std::vector<std::vector<std::string>> quest;
    for (const auto& event : game.host().Events())
        if (event.size() == 3 && event[0] == "Quest")
            quest.push_back(event);
    ASSERT_TRUE(StateScript::IsFirstDay());  // a new player: the first-day events go out too
    EXPECT_EQ(quest, (std::vector<std::vector<std::string>>{
                         {"Quest", "Quest_FirstDaily_Complete", "DailyQuestDash1_Complete"},
                         {"Quest", "Quest_Repeat_Complete", "Type_DailyDash1_Complete"},
                         {"Quest", "Quest_FirstDaily_Complete", "DailyQuestDash2_Complete"},
                         {"Quest", "Quest_Repeat_Complete", "Type_DailyDash2_Complete"}}));
    game.host().ClearCalls();
    PlayerStats::AddAmount(Type::DashPoint, 1, Reason::Reward);  // both already complete
    EXPECT_TRUE(game.host().Events().empty());
}

// Going from 5 to exactly 0 makes RecordNoCoinAction return true, and the events name Counter.
// After the refill they name the reason of that change, and RecordNoCoinAction returns false. The
// last change, from 10 to 20, does not start at zero.
TEST_F(Wallet, EmptyingAndRefillingTheCoinsRecordTheNoCoinActionOnce) {
    core().primaryCurrencyAmount = 5;
    PlayerStats::AddAmount(Type::PrimaryCurrency, -5, Reason::CoinDrop);
    EXPECT_TRUE(PlayerStats::RecordNoCoinAction());
    EXPECT_EQ(NoCoinEvents(),
              (std::vector<std::vector<std::string>>{{"NoCoinAction", "FirstNoCoin", "Counter"},
                                                     {"NoCoinAction", "EveryTimeNoCoin", "Counter"}}));
    game.host().ClearCalls();
    PlayerStats::AddAmount(Type::PrimaryCurrency, 10, Reason::RegenOnline);
    EXPECT_FALSE(PlayerStats::RecordNoCoinAction());
    EXPECT_EQ(NoCoinEvents(),
              (std::vector<std::vector<std::string>>{{"NoCoinAction", "FirstNoCoin", "RegenOnline"},
                                                     {"NoCoinAction", "EveryTimeNoCoin", "RegenOnline"}}));
    game.host().ClearCalls();
    PlayerStats::AddAmount(Type::PrimaryCurrency, 10, Reason::RegenOnline);
    EXPECT_TRUE(NoCoinEvents().empty());
}

// AddAmount does not enforce HasAmount, so the caller has to ask first. Here 5 - 7 gives -2: the
// amount passes zero without stopping there, and no NoCoinAction event follows.
TEST_F(Wallet, SpendingPastZeroIsAllowedAndLogsNoNoCoinEvent) {
    core().primaryCurrencyAmount = 5;
    EXPECT_FALSE(PlayerStats::HasAmount(Type::PrimaryCurrency, 7));
    PlayerStats::AddAmount(Type::PrimaryCurrency, -7, Reason::CoinDrop);
    EXPECT_EQ(PlayerStats::GetAmount(Type::PrimaryCurrency), -2);
    EXPECT_FALSE(PlayerStats::RecordNoCoinAction());
    EXPECT_TRUE(NoCoinEvents().empty());
}

// Covers a counter in the core data and one in the save record. INT_MAX - 1 + 10 stays at INT_MAX
// and INT_MIN + 1 - 10 at INT_MIN, where plain int arithmetic would overflow. Each held amount
// logs one warning, hence 2.
TEST_F(Wallet, AmountsAreHeldAtTheLimitsOfTheirCounterInsteadOfWrapping) {
    core().premiumCurrencyAmount = INT_MAX - 1;
    record().set_questtokens(INT_MIN + 1);
    engine::LogCapture log;
    PlayerStats::AddAmount(Type::PremiumCurrency, 10, Reason::InAppPurchase);
    PlayerStats::AddAmount(Type::QuestTokens, -10, Reason::DailyQuest);
    EXPECT_EQ(PlayerStats::GetAmount(Type::PremiumCurrency), INT_MAX);
    EXPECT_EQ(PlayerStats::GetAmount(Type::QuestTokens), INT_MIN);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "limit"), 2);
}

// AddAmount raises the event but leaves Progression alone. HasAmount compares with the -1 that
// such kinds read as, so asking for 0 fails and asking for -1 succeeds.
TEST_F(Wallet, XpThroughTheWalletChangesNothingAndReadsMinusOne) {
    const int xp = Progression::Instance()->CurrentXP();
    PlayerStats::AddAmount(Type::XP, 50, Reason::CollectItem);
    EXPECT_EQ(Progression::Instance()->CurrentXP(), xp);
    EXPECT_EQ(changes, (std::vector<Change>{{Type::XP, 50, Reason::CollectItem}}));
    EXPECT_FALSE(PlayerStats::HasAmount(Type::XP, 0));
    EXPECT_TRUE(PlayerStats::HasAmount(Type::XP, -1));
}

TEST_F(Wallet, AListenerMayChangeTheWalletAgainInsideTheEvent) {
    // The condition ends the recursion: the nested change is PremiumCurrency for Reward, which
    // does not match it.
    PlayerStats::on_player_resource_changed_event.Add([](Type type, int, Reason reason) {
        if (type == Type::PrimaryCurrency && reason == Reason::SellPrize)
            PlayerStats::AddAmount(Type::PremiumCurrency, 1, Reason::Reward);
    });
    PlayerStats::AddAmount(Type::PrimaryCurrency, 3, Reason::SellPrize);
    // The nested change is raised inside the outer one: the recorder (added first) sees the outer first.
    EXPECT_EQ(changes, (std::vector<Change>{{Type::PrimaryCurrency, 3, Reason::SellPrize},
                                            {Type::PremiumCurrency, 1, Reason::Reward}}));
}

TEST_F(Wallet, ResourceNamesComeFromTheResourceTable) {
    PlayerStats* wallet = PlayerStats::Instance();
    ASSERT_NE(wallet, nullptr);
    const auto row = DataManager::playerResourceDataDic.at(Type::PrimaryCurrency);
    EXPECT_EQ(wallet->GetNameSingular(Type::PrimaryCurrency), row->name_singular);
    EXPECT_EQ(wallet->GetNamePlural(Type::PrimaryCurrency), row->name_plural);
    engine::LogCapture log;
    EXPECT_EQ(wallet->GetNameSingular(static_cast<Type>(99)), std::nullopt);
    EXPECT_TRUE(log.Contains("donesn't exit!"));
}

// ---- the counter widget ----

class ResourceCounter : public Wallet {
protected:
    // The base SetUp comes first because the object is made in the running game's scene. Tests
    // finish setting amounts and widget fields before they call Actuate.
    void SetUp() override {
        Wallet::SetUp();
        engine::GameObject* go = game.engine().scene().CreateGameObject("Counter");
        label = go->AddComponent<engine::UILabel>();
        widget = go->AddComponent<WidgetPlayerResource>();
        widget->m_label = label;
        widget->m_resource_type = Type::PrimaryCurrency;
    }
    // At half speed, 0.7 real seconds are 0.35 scaled ones. A count-up of 0.6 s that followed
    // scaled time would still be unfinished when the label is checked.
    void RunSecondsAtHalfSpeed(double seconds) {
        engine::Time::set_timeScale(0.5f);  // the count-up runs on unscaled time
        game.RunSeconds(seconds);
        engine::Time::set_timeScale(0.9f);
    }
    engine::UILabel* label = nullptr;
    WidgetPlayerResource* widget = nullptr;
};

// Each unit gained takes 0.2 s, so 3 coins take 0.6 s; 50 coins would take 10 s but are held at 2
// s. The loss of 20 then shows 153 - 20 = 133 without counting.
TEST_F(ResourceCounter, IncreasesCountUpAtAFifthOfASecondPerUnitAndDecreasesJump) {
    core().primaryCurrencyAmount = 100;
    widget->Actuate();
    EXPECT_EQ(label->text(), "100");
    PlayerStats::AddAmount(Type::PrimaryCurrency, 3, Reason::ItemCoin);
    ASSERT_TRUE(widget->CountTweener());
    EXPECT_FLOAT_EQ(widget->CountTweener()->TotalDuration(), 0.6f);
    RunSecondsAtHalfSpeed(0.7);
    EXPECT_EQ(label->text(), "103");

    PlayerStats::AddAmount(Type::PrimaryCurrency, 50, Reason::ItemCoin);
    EXPECT_FLOAT_EQ(widget->CountTweener()->TotalDuration(), 2.0f);
    PlayerStats::AddAmount(Type::PrimaryCurrency, -20, Reason::CoinDrop);
    EXPECT_EQ(label->text(), "133");  // at once, the count-up completed
}

// The first count-up aims at 150 and would run until 2.0 s; the second starts at 0.2 s and is over
// by 0.8 s. If the first went on writing after that, the label would end on 150.
TEST_F(ResourceCounter, OverlappingCountUpsEndOnTheTrueAmount) {
    core().primaryCurrencyAmount = 100;
    widget->Actuate();
    PlayerStats::AddAmount(Type::PrimaryCurrency, 50, Reason::ItemCoin);  // 2 s
    game.RunSeconds(0.2);
    PlayerStats::AddAmount(Type::PrimaryCurrency, 3, Reason::ItemCoin);  // shorter, started later
    game.RunSeconds(3.0);
    EXPECT_EQ(label->text(), "153");
}

// The change made after Deactuate leaves the label at 10; the next Actuate reads the wallet afresh
// and shows 6.
TEST_F(ResourceCounter, FollowsTheWalletOnlyBetweenActuateAndDeactuate) {
    core().primaryCurrencyAmount = 10;
    widget->Actuate();
    widget->Deactuate();
    PlayerStats::AddAmount(Type::PrimaryCurrency, -4, Reason::CoinDrop);
    EXPECT_EQ(label->text(), "10");
    widget->Actuate();
    EXPECT_EQ(label->text(), "6");
    PlayerStats::AddAmount(Type::PremiumCurrency, -4, Reason::CoinDrop);  // another kind
    EXPECT_EQ(label->text(), "6");
}

// The kind is replaced before Actuate, since SetUp chose PrimaryCurrency.
TEST_F(ResourceCounter, DashPointsShowTheCapAndFillTheBar) {
    auto* bar = widget->gameObject()->AddComponent<engine::UIProgressBar>();
    widget->progressBar = bar;
    widget->m_resource_type = Type::DashPoint;
    core().dashPoints = 37;
    widget->Actuate();
    EXPECT_EQ(label->text(), "37/150");
    EXPECT_FLOAT_EQ(bar->value(), 37.0f / 150.0f);
}

// Had the first unpause taken the count to -1, two pauses would give 1 and the next unpause 0, so
// the widget would run with one request still open.
TEST_F(ResourceCounter, PauseRequestsNeverGoBelowZero) {
    widget->unpause();
    EXPECT_EQ(widget->PauseRequests(), 0);
    widget->pause(1.0f);
    widget->pause(0.0f);
    widget->unpause();
    EXPECT_TRUE(widget->IsPaused());
    widget->unpause();
    EXPECT_FALSE(widget->IsPaused());
}

// The fixture's `label` still points to the component, which shows that the widget wrote nothing
// to it. The 1.5 s outlast the 1 s that counting 5 coins would take.
TEST_F(ResourceCounter, WithoutALabelNothingIsShownAndNothingFails) {
    widget->m_label = nullptr;
    widget->Actuate();
    PlayerStats::AddAmount(Type::PrimaryCurrency, 5, Reason::ItemCoin);
    game.RunSeconds(1.5);
    EXPECT_EQ(label->text(), "");
}

}  // namespace
