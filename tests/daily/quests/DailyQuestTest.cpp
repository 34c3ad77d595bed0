/*
 * Boots the game under a test-controlled clock and time zone and checks the daily quests from the
 * draw of a set to its rollover, its save and the page that shows it. Most tests call StartAt,
 * then raise the game's static events by hand instead of playing, and read the outcome back
 * through Quests() and DayNumber(). Counting tests build single quests from made-up rows, so they
 * don't depend on what the table happens to draw. Time moves for the manager when a test sets the
 * clock and then raises a tick; setting the clock alone rolls nothing over.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/gui/GUIManager.h"
#include "app/startup/GameShell.h"
#include "app/tutorials/TutorialManager.h"
#include "daily/quests/DailyQuestManager.h"
#include "daily/quests/DailyQuestPage.h"
#include "daily/quests/QuestBase.h"
#include "daily/quests/QuestItem.h"
#include "data/config/DataManager.h"
#include "data/config/EnumNames.h"
#include "data/progression/PlayerStats.h"
#include "data/progression/Progression.h"
#include "data/save/SavedDataManager.h"
#include "machine/coins/CoinManager.h"
#include "machine/core/Machine.h"
#include "machine/drop/CoinDropSystem.h"
#include "machine/effects/CoinEffectDropGiant.h"
#include "machine/effects/CoinEffectShower.h"
#include "machine/shake/ShakeSystem.h"
#include "machine/special/CoinBonusSystem.h"
#include "machine/tower/CoinTowerCreator.h"
#include "prizes/lines/Prize.h"
#include "prizes/lines/PrizeManager.h"
#include "rewards/chests/ChestRewardDialog.h"
#include "tests/support/GameHarness.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;

/// Sets TZ for the test's lifetime and restores the previous value.
class ScopedTimeZone {
public:
    // Copies the old value before Set overwrites it, because the pointer from getenv may go stale
    // once setenv changes the environment.
    explicit ScopedTimeZone(const char* zone) {
        if (const char* previous = std::getenv("TZ"))
            m_previous = previous;
        Set(zone);
    }
    ~ScopedTimeZone() {
        // An empty optional means TZ was not set at all, so it is removed again rather than given
        // some value. The tzset call is needed here too, or the C library would keep the test's
        // zone.
        if (m_previous)
            Set(m_previous->c_str());
        else {
            unsetenv("TZ");
            tzset();
        }
    }
    // Static so that a test can switch zones midway; the fixture's own ScopedTimeZone still
    // restores the value from before the test.
    static void Set(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }
    // A copy would restore the old zone a second time, at the end of its own life and perhaps in
    // the middle of a test.
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> m_previous;
};

// Looks the instance up on each call, so tests must not hold the reference across a restart. It
// dereferences without a check and is valid only once StartAt has booted the game.
DailyQuestManager& Quests() {
    return *DailyQuestManager::Instance();
}

int DayNumber() {
    return SavedDataManager::playerSave()->record().daynumber();
}

/// The booted game with a wall clock that the test sets in local time of the test's zone.
class DailyQuestTest : public ::testing::Test {
protected:
    // The clock is set before the boot because the set's end date follows from the time at which
    // it is drawn. A failed assertion in here leaves only this helper, not the calling test.
    void StartAt(DateTime local) {
        SetLocalNow(local);
        game.Start();
        game.RunUntilLoaded();
        ASSERT_NE(DailyQuestManager::Instance(), nullptr);
    }
    void SetLocalNow(DateTime local) {
        // SpecifyKind only labels the value as local; the shift comes from ToUniversalTime and
        // uses the zone in force at the call. In Berlin, 12:00 on 5 March 2024 becomes 11:00 UTC.
        game.clock().SetUtcTicks(DateTime::SpecifyKind(local, DateTimeKind::Local).ToUniversalTime().Ticks());
    }
    /// One per-second tick of the game shell, as the running game raises it.
    static void Tick() { GameShell::OnTimeChangeEvent.Raise(); }

    // Declared before the game, so it is constructed first and destroyed last: the game both boots
    // and shuts down in this zone.
    ScopedTimeZone zone{"Europe/Berlin"};
    GameHarness game;
};

// ---------------------------------------------------------------------------------------------
// Drawing a set

TEST_F(DailyQuestTest, ASetHoldsOneQuestOfEachGroupThatFitsThePlayersLevel) {
    StartAt(DateTime(2024, 3, 5, 12, 0, 0));
    for (int level : {1, 12, 40}) {
        Progression::Instance()->set_CurrentLevel(level);
        Quests().DebugGenerateNewQuest();
        // Collects the distinct group ids. Two quests from one group would leave fewer than ten
        // entries, which is how a repeated group shows up.
        std::set<int> groups;
        for (int i = 0; i < DailyQuestManager::kQuestCount; ++i) {
            const QuestBase* quest = Quests().Quest(i);
            ASSERT_NE(quest, nullptr) << "slot " << i << " at level " << level;
            EXPECT_EQ(quest->Index(), i);
            EXPECT_EQ(quest->CurrentValue(), 0);
            EXPECT_FALSE(quest->IsClaimed());
            EXPECT_LE(quest->QuestData()->unlock_level_min, level);
            EXPECT_GE(quest->QuestData()->unlock_level_max, level);
            groups.insert(quest->QuestData()->group_id);
        }
        EXPECT_EQ(groups.size(), 10u) << "one quest of each group at level " << level;
    }
}

// Sets single weights to zero in the live table, then draws many sets at three VIP levels. A row
// whose weight is zero for the current level must never come up, while the untouched weights at
// level 5 must let both shake types through.
TEST_F(DailyQuestTest, TheDrawIsWeightedByTheStoredVipLevel) {
    StartAt(DateTime(2024, 3, 5, 12, 0, 0));
    Progression::Instance()->set_CurrentLevel(12);
    // Shake quests may not be drawn at VIP level 3; full-power shakes not at VIP level 0.
    for (const RowPtr<QuestData>& row : *DataManager::questDataDic_GropID.Find(5)) {
        if (row->quest_type == QuestType::Shake)
            row->v3 = 0.0f;
        if (row->quest_type == QuestType::ShakeAtFullPower)
            row->v0 = 0.0f;
    }
    // Each set holds one quest of group 5, so 40 draws add up to 40 counts. A count of 40 for one
    // type therefore means the other was never drawn. At level 5 the result is random, hence the
    // loose bound of more than 5.
    auto shake_types = [](int vip) {
        SavedDataManager::playerCoreData()->vipLevel = vip;
        std::map<QuestType, int> drawn;
        for (int draw = 0; draw < 40; ++draw) {
            Quests().GenerateRandomQuests();
            for (int i = 0; i < DailyQuestManager::kQuestCount; ++i)
                if (Quests().Quest(i)->QuestData()->group_id == 5)
                    ++drawn[Quests().Quest(i)->Type()];
        }
        return drawn;
    };
    const auto vip0 = shake_types(0);
    const auto vip3 = shake_types(3);
    const auto vip5 = shake_types(5);
    EXPECT_EQ(vip0.count(QuestType::ShakeAtFullPower), 0u);
    EXPECT_EQ(vip0.at(QuestType::Shake), 40);
    EXPECT_EQ(vip3.count(QuestType::Shake), 0u);
    EXPECT_EQ(vip3.at(QuestType::ShakeAtFullPower), 40);
    EXPECT_GT(vip5.at(QuestType::Shake), 5) << "both weights count at VIP level 5";
    EXPECT_GT(vip5.at(QuestType::ShakeAtFullPower), 5);
}

TEST_F(DailyQuestTest, TheSameSeedDrawsTheSameSet) {
    StartAt(DateTime(2024, 3, 5, 12, 0, 0));
    Progression::Instance()->set_CurrentLevel(12);
    // Reseeds the shared default generator right before the draw, so nothing that used it earlier
    // can influence the set. The ids are compared in slot order, so the same quests in other slots
    // would count as a different set.
    auto draw = [](unsigned seed) {
        engine::Random::Default().InitState(seed);
        Quests().GenerateRandomQuests();
        std::vector<std::string> ids;
        for (int i = 0; i < DailyQuestManager::kQuestCount; ++i)
            ids.push_back(Quests().Quest(i)->QuestData()->id);
        return ids;
    };
    const auto first = draw(7);
    EXPECT_EQ(draw(7), first);
    // One other seed could draw the same set by chance, so up to twelve (8 to 19) are tried and
    // the loop stops at the first that differs.
    bool differs = false;
    for (unsigned seed = 8; seed < 20 && !differs; ++seed)
        differs = draw(seed) != first;
    EXPECT_TRUE(differs) << "other seeds draw other sets";
}

TEST_F(DailyQuestTest, EveryDrawEmptiesTheDashTrackWithANegativeChange) {
    StartAt(DateTime(2024, 3, 5, 12, 0, 0));
    PlayerStats::AddAmount(PlayerResourceType::DashPoint, 120, PlayerResourceChangeType::Debug);
    SavedDataManager::playerCoreData()->isDashPointFirstStageClaimed = true;
    SavedDataManager::playerCoreData()->isDashPointSecondStageClaimed = true;
    // Records only changes made for the daily-quest reason, which leaves out other sources.
    // Comparing the whole list with a single -120 checks the amount, the sign and that the change
    // is reported once.
    std::vector<int> deltas;
    const auto key = PlayerStats::on_player_resource_changed_event.Add(
        [&](PlayerResourceType type, int delta, PlayerResourceChangeType reason) {
            if (type == PlayerResourceType::DashPoint && reason == PlayerResourceChangeType::DailyQuest)
                deltas.push_back(delta);
        });
    Quests().GenerateRandomQuests();
    // The listener holds a reference to the local vector, so it has to go before the test returns.
    PlayerStats::on_player_resource_changed_event.Remove(key);
    EXPECT_EQ(deltas, std::vector<int>{-120});
    EXPECT_EQ(PlayerStats::GetAmount(PlayerResourceType::DashPoint), 0);
    EXPECT_FALSE(SavedDataManager::playerCoreData()->isDashPointFirstStageClaimed);
    EXPECT_FALSE(SavedDataManager::playerCoreData()->isDashPointSecondStageClaimed);
}

// ---------------------------------------------------------------------------------------------
// Counting

/// A quest row of `type` that no real day would hold: a target no event reaches.
RowPtr<QuestData> TestRow(QuestType type, int target = 1000) {
    auto row = std::make_shared<QuestData>();
    // The id uses the name that EnumName gives, which can differ from the C++ enumerator:
    // QuestType::Shake yields "test_ShakeNormal_", the id the claim test expects.
    row->id = "test_" + std::string(EnumName(type));
    row->quest_type = type;
    row->group_id = 99;
    row->target = target;
    // The upper level bound lies far above the levels used here, so a test can change the player's
    // level without leaving the row's range.
    row->unlock_level_max = 9999;
    return row;
}

/// Collects prize `index` (0 bronze .. 3 diamond) of the car line through the prize manager, as the
/// collector hands over a prize that fell over the front edge.
void CollectCarPrize(int index) {
    // The assertions here end only this helper. If the spawn fails, the test is marked as failed
    // but its remaining cases still run.
    PrizeManager* prizes = PrizeManager::Instance();
    ASSERT_NE(prizes, nullptr);
    engine::GameObject* prize =
        prizes->spawn_specific_prize("Car", index, PrizeManager::PrizeSpawnType::Debug, false);
    ASSERT_NE(prize, nullptr);
    prizes->collect_item(prize->GetComponent<Prize>());
}

// One action and the amount by which it must raise each quest type. A type missing from the map
// must not move at all, so an empty map states that the action counts for nothing.
struct CountingCase {
    const char* action;
    std::function<void(GameHarness&)> perform;
    std::map<QuestType, int> counted;
};

TEST_F(DailyQuestTest, EachQuestTypeCountsItsOwnEventsAndNoOther) {
    StartAt(DateTime(2024, 3, 5, 12, 0, 0));
    TutorialManager::TutorialsEnabled = false;
    // Levels up to where a level is more XP than the collected prizes below give together, so that
    // their XP never raises a level among the cases.
    Progression* progression = Progression::Instance();
    // Each pass adds exactly the XP missing for the next level, until a level needs at least 100.
    // The guard bounds the loop at 40 passes in case the requirement never grows that far, and the
    // assertion below then reports it.
    for (int guard = 0; guard < 40 && progression->NextLevelXPRequirement() - progression->CurrentXP() < 100;
         ++guard)
        progression->add_xp(progression->NextLevelXPRequirement() - progression->CurrentXP(), false);
    ASSERT_GE(progression->NextLevelXPRequirement() - progression->CurrentXP(), 100);
    // One quest of each type listens at the same time, so every event reaches all of them and a
    // type reacting to a foreign event is caught. The default target of 1000 keeps them from
    // completing and falling silent during the cases.
    std::map<QuestType, std::unique_ptr<QuestBase>> quests;
    for (int t = 1; t <= 19; ++t) {
        const auto type = static_cast<QuestType>(t);
        quests[type] = QuestBase::Create(TestRow(type), 0, 0, false);
        ASSERT_NE(quests[type], nullptr) << t;
    }
    using Level = ShakeSystem::ShakeLevel;
    // The cases share the same quests and run in this order. The last two depend on it: the 60th
    // second counts only because 59 ticks came just before.
    const std::vector<CountingCase> cases = {
        {"a log-in",
         [](GameHarness&) { GameShell::onPlayerLogInEvent.Raise(); },
         {{QuestType::LogInGame, 1}}},
        {"a collected coin",
         [](GameHarness&) { CoinManager::on_coin_collected_event.Raise(nullptr, 5, false); },
         {{QuestType::CollectCoins, 1}}},
        {"a collected tower of 12 coins",
         [](GameHarness&) { CoinTowerCreator::on_coin_tower_collected_event.Raise(12); },
         {{QuestType::CollectCoins, 12}}},
        {"a paid drop",
         [](GameHarness&) { CoinDropSystem::coin_drop_event.Raise(nullptr); },
         {{QuestType::DropCoins, 1}}},
        {"a small shake",
         [](GameHarness&) { ShakeSystem::on_shake_applied_event.Raise(Level::Small); },
         {{QuestType::Shake, 1}}},
        {"a full-power shake",
         [](GameHarness&) { ShakeSystem::on_shake_applied_event.Raise(Level::Large); },
         {{QuestType::Shake, 1}, {QuestType::ShakeAtFullPower, 1}}},
        {"a giant coin",
         [](GameHarness&) { CoinEffectDropGiant::OnDropGaintCoinApplyEvent.Raise(); },
         {{QuestType::UseBoosts, 1}, {QuestType::UseGiantCoinBoosts, 1}}},
        {"a coin shower",
         [](GameHarness&) { CoinEffectShower::OnCoinShowerApplyEvent.Raise(); },
         {{QuestType::UseBoosts, 1}, {QuestType::UseCoinShowerBoosts, 1}}},
        {"raised walls",
         [](GameHarness&) { Machine::OnRaiseWallEvent.Raise(); },
         {{QuestType::UseBoosts, 1}, {QuestType::UseCoinWallBoosts, 1}}},
        {"a collected common prize",
         [](GameHarness&) { CollectCarPrize(0); },
         {{QuestType::CollectPrizes, 1}}},
        {"a collected uncommon prize",
         [](GameHarness&) { CollectCarPrize(1); },
         {{QuestType::CollectPrizes, 1}}},
        {"a collected rare prize",
         [](GameHarness&) { CollectCarPrize(2); },
         {{QuestType::CollectPrizes, 1}, {QuestType::CollectRarePrize, 1}}},
        {"a collected super-rare prize",
         [](GameHarness&) { CollectCarPrize(3); },
         {{QuestType::CollectPrizes, 1}, {QuestType::CollectRarePrize, 1}}},
        {"a prize rescued from the gutter",
         [](GameHarness&) {
             // The rescue goes through a different entry point of the prize manager than a normal
             // collection, yet must count the same. Prize 3 is super-rare, so both prize quests
             // move by one.
             PrizeManager* prizes = PrizeManager::Instance();
             engine::GameObject* prize =
                 prizes->spawn_specific_prize("Car", 3, PrizeManager::PrizeSpawnType::Debug, false);
             ASSERT_NE(prize, nullptr);
             prizes->process_rescued_prize_from_gutter(prize->GetComponent<Prize>());
         },
         {{QuestType::CollectPrizes, 1}, {QuestType::CollectRarePrize, 1}}},
        {"a level-up",
         [](GameHarness&) {
             // Adds exactly the missing XP, so the player gains one level and the quest counts
             // one.
             Progression* progression = Progression::Instance();
             progression->add_xp(progression->NextLevelXPRequirement() - progression->CurrentXP(), false);
         },
         {{QuestType::LevelUp, 1}}},
        {"a coin attack",
         [](GameHarness&) { CoinBonusSystem::OnCoinAttackEvent.Raise(); },
         {{QuestType::GetCoinAttack, 1}}},
        {"30 premium currency spent",
         [](GameHarness&) {
             // Spending is a negative change, and the quest counts its size: -30 adds 30. The next
             // case adds +30 and must leave the quest alone.
             PlayerStats::AddAmount(PlayerResourceType::PremiumCurrency, -30,
                                    PlayerResourceChangeType::Debug);
         },
         {{QuestType::UseCash, 30}}},
        {"30 premium currency earned",
         [](GameHarness&) {
             PlayerStats::AddAmount(PlayerResourceType::PremiumCurrency, 30, PlayerResourceChangeType::Debug);
         },
         {}},
        {"59 seconds",
         [](GameHarness&) {
             // Stops one tick short of a minute, so a quest that rounded up or counted seconds
             // would fail here. The following single tick completes the minute and counts 1.
             for (int i = 0; i < 59; ++i)
                 Tick();
         },
         {}},
        {"the 60th second", [](GameHarness&) { Tick(); }, {{QuestType::GameDuration, 1}}},
    };
    // Gives the player enough to pay the 30 spent later. This happens before the first snapshot,
    // so it can't be taken for progress.
    PlayerStats::AddAmount(PlayerResourceType::PremiumCurrency, 100, PlayerResourceChangeType::Debug);
    for (const CountingCase& c : cases) {
        std::map<QuestType, int> before;
        // Values pile up across the cases, so each case is judged by its difference from this
        // snapshot and not by the total.
        for (const auto& [type, quest] : quests)
            before[type] = quest->CurrentValue();
        c.perform(game);
        for (const auto& [type, quest] : quests) {
            const auto expected = c.counted.find(type);
            EXPECT_EQ(quest->CurrentValue() - before[type],
                      expected == c.counted.end() ? 0 : expected->second)
                << EnumName(type) << " after " << c.action;
        }
    }
}

// The quest is created below level 3 and stays the same object throughout. It ignores the shake at
// level 2 and counts the one at level 3, so the level is looked at when the event arrives, not
// when the quest subscribes.
TEST_F(DailyQuestTest, BelowLevelThreeWithTutorialsOnNothingCounts) {
    StartAt(DateTime(2024, 3, 5, 12, 0, 0));
    TutorialManager::TutorialsEnabled = true;
    Progression::Instance()->set_CurrentLevel(2);
    auto quest = QuestBase::Create(TestRow(QuestType::Shake), 0, 0, false);
    ShakeSystem::on_shake_applied_event.Raise(ShakeSystem::ShakeLevel::Small);
    EXPECT_EQ(quest->CurrentValue(), 0);
    Progression::Instance()->set_CurrentLevel(3);
    ShakeSystem::on_shake_applied_event.Raise(ShakeSystem::ShakeLevel::Small);
    EXPECT_EQ(quest->CurrentValue(), 1);
}

TEST_F(DailyQuestTest, ACompleteQuestStopsCountingAndProgressIsCutToItsTarget) {
    StartAt(DateTime(2024, 3, 5, 12, 0, 0));
    TutorialManager::TutorialsEnabled = false;
    auto quest = QuestBase::Create(TestRow(QuestType::CollectCoins, 10), 0, 0, false);
    // The tower brings 25 against a target of 10. The value stops at 10, so the fill is 1.0 rather
    // than 2.5, and the coin raised afterwards changes nothing.
    CoinTowerCreator::on_coin_tower_collected_event.Raise(25);
    EXPECT_EQ(quest->CurrentValue(), 10);
    EXPECT_TRUE(quest->IsComplete());
    EXPECT_FLOAT_EQ(quest->FillValue(), 1.0f);
    CoinManager::on_coin_collected_event.Raise(nullptr, 1, false);
    EXPECT_EQ(quest->CurrentValue(), 10);
    // A quest made from the save at its target never listens.
    auto loaded = QuestBase::Create(TestRow(QuestType::Shake, 2), 0, 7, false);
    EXPECT_EQ(loaded->CurrentValue(), 2);
}

TEST_F(DailyQuestTest, ProgressFractionsAreRealFractions) {
    StartAt(DateTime(2024, 3, 5, 12, 0, 0));
    // The third argument is the starting value, so this is 10 of 40. Integer division would give 0
    // instead of 0.25.
    auto quest = QuestBase::Create(TestRow(QuestType::CollectCoins, 40), 0, 10, false);
    EXPECT_FLOAT_EQ(quest->FillValue(), 0.25f);
}

// ---------------------------------------------------------------------------------------------
// Claims and the advance form

TEST(QuestAdvanceDraw, ProbabilityPTurnsExactlyPOfTheHundredDraws) {
    for (float p : {0.0f, 1.0f, 50.0f, 99.0f, 100.0f}) {
        int turns = 0;
        // Runs through all hundred possible draws instead of sampling. An off-by-one comparison
        // would turn 49 or 51 of them for p = 50, or let a draw through at p = 0.
        for (int r = 1; r <= 100; ++r)
            turns += QuestBase::AdvanceDrawTurns(p, r) ? 1 : 0;
        EXPECT_EQ(turns, static_cast<int>(p)) << p;
    }
}

TEST_F(DailyQuestTest, AClaimTurnsTheQuestIntoItsAdvanceFormKeepingItsValue) {
    // Set before the boot. Without it, the probability of 50 given to the row below would make the
    // claim turn in only about half the runs.
    game.options().test_mode = true;  // the advance draw always turns
    StartAt(DateTime(2024, 3, 5, 12, 0, 0));
    TutorialManager::TutorialsEnabled = false;
    auto row = TestRow(QuestType::Shake, 10);
    row->advance_quest_probability = 50.0f;
    row->advance_quest_target = 25;
    auto quest = QuestBase::Create(row, 0, 0, false);
    std::vector<std::string> claimed;
    const auto key = QuestBase::OnClaimButtonClickEvent.Add([&](std::string id) { claimed.push_back(id); });
    quest->OnClaimRewardButtonClik();
    EXPECT_TRUE(claimed.empty()) << "an incomplete quest claims nothing";
    // Brings the value to 10 of 10. The claim then raises the target to 25 but keeps the 10, so
    // the quest is incomplete again, and the next shake makes it 11.
    quest->force_completion();
    quest->OnClaimRewardButtonClik();
    // Removed before the second claim, so the list holds the first claim alone.
    QuestBase::OnClaimButtonClickEvent.Remove(key);
    EXPECT_EQ(claimed, std::vector<std::string>{"test_ShakeNormal_"});
    EXPECT_TRUE(quest->IsAdvanceQuest());
    EXPECT_FALSE(quest->IsClaimed());
    EXPECT_TRUE(quest->ShowUpgradeEffect);
    EXPECT_EQ(quest->CurrentValue(), 10);
    EXPECT_EQ(quest->CompleteValue(), 25);
    ShakeSystem::on_shake_applied_event.Raise(ShakeSystem::ShakeLevel::Small);
    EXPECT_EQ(quest->CurrentValue(), 11) << "the advance form listens again";
    quest->force_completion();
    quest->OnClaimRewardButtonClik();
    EXPECT_TRUE(quest->IsClaimed()) << "an advance quest never turns again";
    EXPECT_TRUE(quest->IsAdvanceQuest());
}

// ---------------------------------------------------------------------------------------------
// Rollover, save and load

TEST(DailyQuestEndDate, TheSetEndsAtTheNextSevenOClock) {
    // One minute before seven ends the set the same day, while seven exactly belongs to the next
    // day. Otherwise a set drawn at the very moment of a rollover would already be over. The last
    // case crosses a year's end.
    EXPECT_EQ(DailyQuestManager::EndDateFor(DateTime(2024, 3, 5, 6, 59, 0)), DateTime(2024, 3, 5, 7, 0, 0));
    EXPECT_EQ(DailyQuestManager::EndDateFor(DateTime(2024, 3, 5, 7, 0, 0)), DateTime(2024, 3, 6, 7, 0, 0));
    EXPECT_EQ(DailyQuestManager::EndDateFor(DateTime(2024, 12, 31, 23, 0, 0)), DateTime(2025, 1, 1, 7, 0, 0));
}

TEST_F(DailyQuestTest, TheSetRollsOverAtSevenLocalTimeAndTheDayCounterMovesOn) {
    StartAt(DateTime(2024, 3, 5, 6, 58, 0));
    const DateTime first_end = Quests().EndDate();
    EXPECT_EQ(first_end.Hour(), 7);
    EXPECT_EQ(first_end.Day(), 5);
    EXPECT_EQ(DayNumber(), 0);
    const std::string first_id = Quests().Quest(1)->QuestData()->id;
    Tick();
    // The start date still carries the minute of the first draw, which shows that the tick did not
    // replace the set.
    EXPECT_EQ(Quests().StartDate().Minute(), 58) << "no rollover before 07:00";
    SetLocalNow(DateTime(2024, 3, 5, 7, 0, 1));
    Tick();
    EXPECT_EQ(DayNumber(), 1);
    EXPECT_EQ(Quests().EndDate().Day(), 6);
    EXPECT_EQ(Quests().EndDate().Hour(), 7);
    Tick();
    // From 07:00:01 to 07:00:00 on the following day is one second less than 24 hours.
    EXPECT_EQ(Quests().TimeRemaining(), "23:59:59");
}

TEST_F(DailyQuestTest, DaySixMovesOnToDayZero) {
    StartAt(DateTime(2024, 3, 5, 12, 0, 0));
    // Puts the counter on its last value directly instead of playing six rollovers. The track runs
    // from 0 to 6, so the next day must read 0, not 7.
    SavedDataManager::playerSave()->record().set_daynumber(6);
    SetLocalNow(DateTime(2024, 3, 6, 7, 0, 0));
    Tick();
    EXPECT_EQ(DayNumber(), 0);
}

TEST_F(DailyQuestTest, ATimeZoneChangeNeitherEndsTheSetEarlyNorKeepsItLate) {
    StartAt(DateTime(2024, 3, 5, 22, 0, 0));  // Berlin: the set ends 2024-03-06 06:00 UTC
    // Berlin is one hour ahead of UTC in March, so 07:00 there is 06:00 UTC. The instant is held
    // in UTC, so the zone switch below can't shift it.
    const std::int64_t end_utc = DateTime(2024, 3, 6, 6, 0, 0, DateTimeKind::Utc).Ticks();
    EXPECT_EQ(Quests().EndDate().ToUniversalTime().Ticks(), end_utc);
    // Flying west: New York's wall clock is six hours behind; the set still ends at the same instant.
    ScopedTimeZone::Set("America/New_York");
    // Sets the clock in UTC ticks because SetLocalNow would now convert by New York time.
    game.clock().SetUtcTicks(end_utc - engine::TimeSpan::FromSeconds(1).Ticks());
    Tick();
    EXPECT_EQ(DayNumber(), 0) << "one second before the instant the set was drawn to end";
    game.clock().SetUtcTicks(end_utc);
    Tick();
    EXPECT_EQ(DayNumber(), 1);
    // The next set ends at 07:00 of the new zone.
    EXPECT_EQ(Quests().EndDate().Hour(), 7);
    // At the rollover it is 01:00 in New York, five hours behind UTC, so the next seven o'clock is
    // still on 6 March and equals 12:00 UTC.
    EXPECT_EQ(Quests().EndDate().ToUniversalTime().Ticks(),
              DateTime(2024, 3, 6, 12, 0, 0, DateTimeKind::Utc).Ticks());
}

TEST_F(DailyQuestTest, TheRolloverWaitsWhileTheQuestPageIsCurrent) {
    StartAt(DateTime(2024, 3, 5, 12, 0, 0));
    GUIPage* page = GUIManager::DailyQuestPage();
    if (!page)
        GTEST_SKIP() << "the scene has no quest page";
    Quests().OnShowDailyQuestPageReciever([] {});
    game.RunFrames(5);
    // An hour past the set's end, so only the open page can be holding the rollover back. It is
    // postponed, not dropped: after the page has gone, the next tick carries it out.
    SetLocalNow(DateTime(2024, 3, 6, 8, 0, 0));
    Tick();
    EXPECT_EQ(DayNumber(), 0);
    page->HideGUIPopup(nullptr);
    game.RunFrames(60);
    Tick();
    EXPECT_EQ(DayNumber(), 1);
}

TEST_F(DailyQuestTest, ARolloverInTheTickTheMinutesQuestCountsNeverReachesTheFreedQuest) {
    StartAt(DateTime(2024, 3, 5, 12, 0, 0));
    TutorialManager::TutorialsEnabled = false;
    Progression::Instance()->set_CurrentLevel(12);
    // A set drawn in the running game (as at a rollover) subscribes its minutes quest to the
    // per-second tick after the manager, whose listener then frees that quest in the same tick.
    const auto holds_minutes_quest = [] {
        for (int i = 0; i < DailyQuestManager::kQuestCount; ++i)
            if (const QuestBase* quest = Quests().Quest(i); quest && quest->Type() == QuestType::GameDuration)
                return true;
        return false;
    };
    // Redraws until the set contains a minutes quest, with a limit of 200 so that a table without
    // one fails the assertion instead of looping forever.
    for (int draws = 0; draws < 200 && !holds_minutes_quest(); ++draws)
        Quests().DebugGenerateNewQuest();
    ASSERT_TRUE(holds_minutes_quest()) << "the table draws a minutes-played quest at level 12";
    for (const DateTime day : {DateTime(2024, 3, 6, 7, 0, 0), DateTime(2024, 3, 7, 7, 0, 0)}) {
        SetLocalNow(day);
        Tick();
    }
    // Exactly two, although sets were redrawn above: a debug draw leaves the day counter alone.
    EXPECT_EQ(DayNumber(), 2) << "two rollovers in one run";
    // No expectation follows because the tick itself is the check: a listener left behind by a
    // freed quest would be called here.
    Tick();
}

TEST_F(DailyQuestTest, ANewSetAroundTheOpenQuestPageLeavesEveryRowOnItsOwnSlotsQuest) {
    StartAt(DateTime(2024, 3, 5, 12, 0, 0));
    TutorialManager::TutorialsEnabled = false;
    Progression::Instance()->set_CurrentLevel(12);
    auto* page = dynamic_cast<DailyQuestPage*>(GUIManager::DailyQuestPage());
    if (!page)
        GTEST_SKIP() << "the scene has no quest page";
    // Each row shows its slot's quest of the set standing now, never one of a set that went.
    const auto rows_follow_the_set = [&](const char* when) {
        // Compares addresses, not ids, since a new set could contain the same table row in a new
        // quest object.
        for (int i = 0; i < DailyQuestManager::kQuestCount; ++i)
            EXPECT_EQ(page->Row(i)->CurrentQuest(), Quests().Quest(i)) << when << ", row " << i;
    };
    Quests().Quest(1)->force_completion();
    Quests().OnShowDailyQuestPageReciever([] {});
    game.RunFrames(5);
    ASSERT_EQ(GUIPage::CurrentPage(), page);
    // A set drawn while the page shows (the developer console's new set): the rows take the new set
    // and the page still hides cleanly (the rows' chests go through their quests).
    Quests().DebugGenerateNewQuest();
    rows_follow_the_set("a new set while the page shows");
    for (int i = 0; i < DailyQuestManager::kQuestCount; ++i)
        page->Row(i)->UpdateChestAnimation(Quests().Quest(i));
    game.RunFrames(5);
    // The rollover comes due while the page slides away (it is no longer current).
    page->HideGUIPopup(nullptr);
    SetLocalNow(DateTime(2024, 3, 6, 8, 0, 0));
    // Alternates a tick with a single frame so that the rollover lands as early as the page
    // allows, while it is still sliding out. Waiting 60 frames first would miss that moment.
    for (int frame = 0; frame < 60 && DayNumber() == 0; ++frame) {
        Tick();
        game.RunFrames(1);
    }
    ASSERT_EQ(DayNumber(), 1) << "the set rolled over once the page was no longer current";
    game.RunFrames(60);
    rows_follow_the_set("a rollover as the page hides");
    // Opened again, a row claims its new quest's chest.
    Quests().Quest(2)->force_completion();
    Quests().OnShowDailyQuestPageReciever([] {});
    game.RunFrames(5);
    rows_follow_the_set("opened again");
    ASSERT_TRUE(page->Row(2)->ChestButtonAvailable());
    page->Row(2)->OnChestButtonClick();
    auto* dialog = dynamic_cast<ChestRewardDialog*>(GUIManager::ChestRewardDialog());
    // Taps through the reward dialog until it closes, leaving time between taps for its
    // animations. The limit of 20 keeps a dialog that never closes from hanging the test.
    for (int taps = 0; dialog && taps < 20 && dialog->enabled(); ++taps) {
        game.RunSeconds(1.5);
        dialog->OnScreenTapped();
    }
    game.RunSeconds(1.0);
    // Test mode is off here, so the advance draw is random and either outcome proves that the
    // claim reached the new quest.
    EXPECT_TRUE(Quests().Quest(2)->IsClaimed() || Quests().Quest(2)->IsAdvanceQuest());
}

TEST_F(DailyQuestTest, TheManagersTeardownLeavesNoRowOnAQuestItFreed) {
    StartAt(DateTime(2024, 3, 5, 12, 0, 0));
    auto* page = dynamic_cast<DailyQuestPage*>(GUIManager::DailyQuestPage());
    if (!page)
        GTEST_SKIP() << "the scene has no quest page";
    Quests().OnShowDailyQuestPageReciever([] {});
    game.RunFrames(5);
    // Called with the page still open, the case in which the rows would otherwise keep pointers to
    // the freed quests.
    Quests().Teardown();
    for (int i = 0; i < DailyQuestManager::kQuestCount; ++i)
        EXPECT_EQ(page->Row(i)->CurrentQuest(), nullptr) << "row " << i;
    // Hiding the page puts the rows' chests away: nothing of the freed set is read.
    page->HideGUIPopup(nullptr);
    game.RunFrames(60);
}

TEST_F(DailyQuestTest, ASetSurvivesARestartAndALaterDayStartsTheNextDay) {
    StartAt(DateTime(2024, 3, 5, 12, 0, 0));
    TutorialManager::TutorialsEnabled = false;
    std::vector<std::string> ids;
    for (int i = 0; i < DailyQuestManager::kQuestCount; ++i)
        ids.push_back(Quests().Quest(i)->QuestData()->id);
    Quests().Quest(2)->force_completion();
    Quests().Quest(2)->set_IsClaimed(true);
    // The restart may itself raise events that this quest counts, so the value is only required
    // not to fall.
    const int value3 = Quests().Quest(3)->CurrentValue();
    game.Restart();
    game.RunUntilLoaded();
    for (int i = 0; i < DailyQuestManager::kQuestCount; ++i)
        EXPECT_EQ(Quests().Quest(i)->QuestData()->id, ids[static_cast<size_t>(i)]);
    EXPECT_TRUE(Quests().Quest(2)->IsComplete());
    EXPECT_TRUE(Quests().Quest(2)->IsClaimed());
    EXPECT_GE(Quests().Quest(3)->CurrentValue(), value3);
    EXPECT_EQ(DayNumber(), 0);

    game.Quit();
    // The clock jumps while the game is shut down, so the load has to notice the passed end date.
    // Four days away still move the counter by one, and 10:00 is past seven, so the new set ends
    // on the 10th.
    SetLocalNow(DateTime(2024, 3, 9, 10, 0, 0));
    game.Start();
    game.RunUntilLoaded();
    EXPECT_EQ(DayNumber(), 1) << "a player back on a later day starts the next day of the track";
    EXPECT_EQ(Quests().EndDate().Day(), 10);
}

TEST_F(DailyQuestTest, ASavedQuestTheTableLostLeavesNoEmptySlot) {
    StartAt(DateTime(2024, 3, 5, 12, 0, 0));
    SavedDataManager::PlayerSave* save = SavedDataManager::playerSave();
    // Overwrites the id just as the game saves on quitting, so the next start reads an id that the
    // table doesn't know.
    const auto key = GameShell::on_before_save_event.Add(
        [save] { save->set_string("DailyQuests.Quest4.ID", "no_such_quest"); });
    game.Quit();
    GameShell::on_before_save_event.Remove(key);
    game.Start();
    game.RunUntilLoaded();
    std::set<int> groups;
    for (int i = 0; i < DailyQuestManager::kQuestCount; ++i) {
        ASSERT_NE(Quests().Quest(i), nullptr) << i;
        groups.insert(Quests().Quest(i)->QuestData()->group_id);
    }
    EXPECT_EQ(groups.size(), 10u) << "the lost slot is drawn again from the group the set lacks";
}

TEST_F(DailyQuestTest, AShortTableStillFillsEverySlot) {
    StartAt(DateTime(2024, 3, 5, 12, 0, 0));
    Progression::Instance()->set_CurrentLevel(12);
    // Two groups offer nothing at this level.
    for (int group : {4, 8})
        for (const RowPtr<QuestData>& row : *DataManager::questDataDic_GropID.Find(group))
            row->unlock_level_min = 500;
    Quests().GenerateRandomQuests();
    std::set<std::string> ids;
    for (int i = 0; i < DailyQuestManager::kQuestCount; ++i) {
        ASSERT_NE(Quests().Quest(i), nullptr) << i;
        ids.insert(Quests().Quest(i)->QuestData()->id);
    }
    EXPECT_EQ(ids.size(), 10u) << "no quest twice";
    EXPECT_GE(Quests().AvailableChest(), 0);
    // A freshly drawn set has no complete quest, so there is nothing to claim.
    EXPECT_EQ(Quests().GetClaimableQuest(), nullptr);
}

}  // namespace
