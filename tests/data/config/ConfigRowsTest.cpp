// Values the configuration rows derive from their columns.
#include <gtest/gtest.h>

#include <map>

#include "data/rows/BadgeData.h"
#include "data/rows/BadgeThemeData.h"
#include "data/rows/CollectionData.h"
#include "data/rows/ItemData.h"
#include "data/rows/LevelData.h"
#include "data/rows/PrizeData.h"
#include "data/rows/UpgradeData.h"
#include "engine/core/Log.h"

namespace {

// A player's progress made of plain fields that each test sets directly. An upgrade missing from
// the map counts as 0, so a row adds nothing for it.
class FixedProgression : public ProgressionView {
public:
    std::map<UpgradeType, float> values;
    int level = 1;
    int vip = 0;
    float GetUpgradePropertyByType(UpgradeType type) const override {
        auto found = values.find(type);
        return found == values.end() ? 0.0f : found->second;
    }
    int CurrentLevel() const override { return level; }
    int VipLevel() const override { return vip; }
};

ItemData Item(const char* id, int primary, int xp) {
    ItemData item;
    item.id = id;
    item.rwd_primary = primary;
    item.rwd_xp = xp;
    return item;
}

TEST(ItemDataTest, RewardsAddTheirUpgradeValues) {
    FixedProgression progression;
    // The fractions tell cutting from rounding: 2.9, 3.5 and 12.7 must count as 2, 3 and 12, where
    // rounding would give 3, 4 and 13. SpecialCoinExtraCoin is a whole number because its fraction
    // is settled by chance, which would make the coin counts vary.
    progression.values = {{UpgradeType::CoinDouble, 2.9f},
                          {UpgradeType::SpecialCoinExtraXP, 3.5f},
                          {UpgradeType::XPCoinExtraXP, 12.7f},
                          {UpgradeType::SpecialCoinExtraCoin, 4.0f}};
    engine::Random random(7);
    const struct {
        const char* id;
        int coins;
        int xp;
    } cases[] = {
        {"1005", 1 + 2, 1 + 2},   // the basic coin adds the whole part of CoinDouble to both
        {"1015", 1 + 4, 12},      // the XP coin gives the XP upgrade alone, not its own 50
        {"1010", 1 + 4, 50 + 3},  // another special coin: its XP plus SpecialCoinExtraXP
    };
    for (const auto& c : cases) {
        // The id is compared as a std::string, since == on two char pointers would compare
        // addresses. The basic coin gets 1 XP of its own and the others 50.
        ItemData item = Item(c.id, 1, c.id == std::string("1005") ? 1 : 50);
        EXPECT_EQ(item.RewardCoinCount(progression, random), c.coins) << c.id;
        EXPECT_EQ(item.RewardXP(progression), c.xp) << c.id;
    }
    EXPECT_FALSE(Item("1005", 0, 0).IsSpecialCoin());
    EXPECT_TRUE(Item("1015", 0, 0).IsXpCoin());
}

TEST(ItemDataTest, AFractionalExtraCoinRoundsUpWithTheFractionsChance) {
    FixedProgression progression;
    progression.values = {{UpgradeType::SpecialCoinExtraCoin, 2.3f}};
    // A fixed seed gives the same draws in each run.
    engine::Random random(12345);
    ItemData silver = Item("1010", 0, 0);
    int threes = 0;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) {
        int extra = silver.GetSpecialCoinExtraCoin(progression, random);
        ASSERT_TRUE(extra == 2 || extra == 3);
        threes += extra == 3;
    }
    // 2.3 gives 2, and a third coin with a chance of 0.3. Over 4000 draws the standard deviation
    // of that share is sqrt(0.3 * 0.7 / 4000), about 0.007, so a margin of 0.04 is wide enough for
    // chance but not for a wrong rule.
    EXPECT_NEAR(static_cast<double>(threes) / draws, 0.3, 0.04);
}

TEST(PrizeDataTest, CoinsAndXpBothAddThePrizeUpgrade) {
    FixedProgression progression;
    // Only the whole part counts: 40 + 5 = 45 coins and 10 + 5 = 15 XP.
    progression.values = {{UpgradeType::PrizesGiveMoreXP, 5.8f}};
    PrizeData prize;
    prize.rwd_primary = 40;
    prize.rwd_xp = 10;
    EXPECT_EQ(prize.RewardCoinCount(progression), 45);
    EXPECT_EQ(prize.RewardXPCount(progression), 15);
}

TEST(LevelDataTest, ExtrasFollowTheVipLevelUpToSix) {
    LevelData row;
    row.v1_gold = 1, row.v2_gold = 2, row.v3_gold = 3, row.v4_gold = 4, row.v5_gold = 5, row.v6_gold = 6,
    row.v7_gold = 7;
    row.v1_cash = 10, row.v7_cash = 70;
    // The columns count from 1 and the VIP levels from 0, so level 0 reads v1 and level 6 reads
    // v7. Levels outside that range give 0, not the nearest column.
    for (int vip = 0; vip <= 6; ++vip)
        EXPECT_EQ(row.ExtraCoin(vip), vip + 1);
    EXPECT_EQ(row.ExtraCoin(7), 0);
    EXPECT_EQ(row.ExtraCoin(-1), 0);
    EXPECT_EQ(row.ExtraCash(0), 10);
    EXPECT_EQ(row.ExtraCash(6), 70);
    EXPECT_EQ(row.ExtraCash(7), 0);
}

TEST(BadgeDataTest, WeightStepsWithThePlayersLevel) {
    BadgeData badge;
    badge.level = "1;5;10";
    badge.weight = "10;20;30";
    // The weight belongs to the highest step that the level has reached: 4 is still in the step
    // from 1, and 5 begins the next. Level 0 lies below the first step and gets the first weight
    // all the same.
    const std::pair<int, int> cases[] = {{0, 10}, {1, 10}, {4, 10}, {5, 20}, {9, 20}, {10, 30}, {99, 30}};
    for (auto [level, weight] : cases)
        EXPECT_EQ(badge.GetCurrentWeight(level), weight) << level;
}

TEST(BadgeDataTest, AShortWeightListNeverReadsPastItsEnd) {
    engine::LogCapture log;
    BadgeData badge;
    badge.level = "1;5;10";
    badge.weight = "10";
    // Level 50 has reached the third step, but there is only one weight. That weight is given and
    // a single error is logged.
    EXPECT_EQ(badge.GetCurrentWeight(50), 10);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    BadgeData empty;
    // With both columns empty there is no step to pick, and the weight is 0.
    EXPECT_EQ(empty.GetCurrentWeight(3), 0);
}

TEST(BadgeThemeDataTest, BadgesAndGroupId) {
    BadgeThemeData theme;
    theme.id = BadgeThemeType::Pirate;
    theme.badge_id = "a;b;c";
    EXPECT_EQ(theme.Badges(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(theme.GroupID(), "Pirate");
    engine::LogCapture log;
    // A new row has the theme None, which has no group: the id is empty and the miss is logged.
    BadgeThemeData none;
    EXPECT_EQ(none.GroupID(), "");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Badge Theme Data cannot find. id: None"), 1);
}

TEST(CollectionDataTest, OneTierPerCostWithItsOwnCounts) {
    CollectionData line;
    line.id = "Car";
    line.upgrade_cost = "10;25";
    line.require_prize_counts = "1;2;3;4|5;6;7;8";
    // Builds the tiers from the text columns, so it has to run before they are read. "|" separates
    // the tiers and ";" the four counts within one; the first cost goes with the first group and
    // the second with the second.
    line.Initialize();
    const auto& tiers = line.TierRequirementsData();
    ASSERT_EQ(tiers.size(), 2u);
    EXPECT_EQ(tiers[0].requiredPrizeCounts, (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_EQ(tiers[0].premiumUpgradeTierCost, 10);
    EXPECT_EQ(tiers[1].requiredPrizeCounts, (std::array<int, 4>{5, 6, 7, 8}));
    EXPECT_EQ(tiers[1].premiumUpgradeTierCost, 25);
}

TEST(CollectionDataTest, MalformedTiersAreLoggedNotOverrun) {
    engine::LogCapture log;
    CollectionData line;
    line.id = "Hat";
    // The costs set the number of tiers, so there are three here. The first group has two counts
    // and the rest stay 0, the third tier has no group at all, and the cost "x" is read as 0.
    line.upgrade_cost = "10;20;x";
    line.require_prize_counts = "1;2|3;4;5;6";
    line.Initialize();
    ASSERT_EQ(line.TierRequirementsData().size(), 3u);
    EXPECT_EQ(line.TierRequirementsData()[0].requiredPrizeCounts, (std::array<int, 4>{1, 2, 0, 0}));
    EXPECT_EQ(line.TierRequirementsData()[2].premiumUpgradeTierCost, 0);
    EXPECT_GE(log.Count(engine::LogLevel::Error), 3);
}

TEST(CollectionDataTest, SaveKeyWords) {
    engine::LogCapture log;
    // Valid keys run from 1 to 17. 0 and 18 lie just outside on either side; each gives an empty
    // word and one logged error.
    const std::pair<int, const char*> cases[] = {
        {1, "Camera"}, {17, "Switch"}, {13, "Headphone"}, {0, ""}, {18, ""}};
    for (auto [key, word] : cases) {
        CollectionData line;
        line.save_key = key;
        EXPECT_EQ(line.SaveKey(), word) << key;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "save_key out of range"), 2);
}

TEST(UpgradeDataTest, AmountsAreParsedOnce) {
    UpgradeData upgrade;
    upgrade.amount = "0;1.5;3";
    upgrade.display_amount = "0;15;30";
    // This first call fixes the parsed list, so the new text below still yields three amounts and
    // not one.
    EXPECT_EQ(upgrade.Amounts(), (std::vector<float>{0.0f, 1.5f, 3.0f}));
    upgrade.amount = "9";  // columns never change after loading; the parsed list is kept
    EXPECT_EQ(upgrade.Amounts().size(), 3u);
    EXPECT_EQ(upgrade.DisplayAmounts()[2], 30.0f);
}

TEST(RowTextTest, LogForms) {
    LevelData level;
    level.id = 3, level.level_min = 10, level.reward_gold = 70, level.reward_vippoint = 2;
    // Only these four columns appear in the text, although the row has many more.
    EXPECT_EQ(level.ToString(), "id: 3; level_min: 10; reward_gold: 70; reward_vippoint: 2");
    ItemData item = Item("1005", 1, 2);
    item.name = "Gold Coin";
    // The 0 between the coins and the XP is a column that this test leaves unset.
    EXPECT_EQ(item.ToString(), "Gold Coin - 1 - 0 - 2");
    CollectionData line;
    line.id = "Car", line.unlock_level = 4, line.spawn_premium_cost = 6, line.video_offer_allowed = true;
    // The flag is written as "True" with a capital, not as 1 or "true".
    EXPECT_EQ(line.ToString(), "Car - 4 - 6 - True");
}

}  // namespace
