/*
 * Checks how chests choose their rewards, keep them in the save and pay them out, using small
 * tables built in code. Tests describe rows as recipes, the fixture turns these into the static
 * tables of DataManager, and the chest code reads them from there. The fixture's save record
 * carries a roll from one GenerateChest call to the next, and Restart passes it through its
 * serialized bytes so that only saved state survives. Tables and chest manager state are static,
 * so they are reset after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "data/config/DataManager.h"
#include "data/save/PlayerSave.h"
#include "engine/platform/Random.h"
#include "rewards/chests/Chest.h"
#include "rewards/chests/ChestManager.h"
#include "tests/support/FreshSaveRecord.h"

namespace {

// Describes one reward row, with defaults that a test overrides only where it matters. Each setter
// returns the recipe itself, so calls chain on the temporary made by Row, and the result is copied
// into the list before that temporary ends.
struct RowRecipe {
    std::string id;
    bool guarantee = false;
    // The level window is wide enough to let a row through unless a test narrows it. The VIP
    // window starts at 1 because a stored VIP of 0 is compared as 1.
    int level_min = 1, level_max = 9999;
    int vip_min = 1, vip_max = 8;
    int min = 1, max = 1;
    ChestRewardType type = ChestRewardType::PlayerResource;
    std::string reward_id = "PrimaryCurrency";
    std::string child_group;
    float weight = 10.0f;

    RowRecipe& Guaranteed() {
        guarantee = true;
        return *this;
    }
    RowRecipe& LevelMin(int v) {
        level_min = v;
        return *this;
    }
    RowRecipe& LevelMax(int v) {
        level_max = v;
        return *this;
    }
    RowRecipe& VipMin(int v) {
        vip_min = v;
        return *this;
    }
    RowRecipe& VipMax(int v) {
        vip_max = v;
        return *this;
    }
    RowRecipe& Amount(int low, int high) {
        min = low;
        max = high;
        return *this;
    }
    RowRecipe& Kind(ChestRewardType t) {
        type = t;
        return *this;
    }
    RowRecipe& Grants(std::string id_) {
        reward_id = std::move(id_);
        return *this;
    }
    RowRecipe& Child(std::string group) {
        child_group = std::move(group);
        return *this;
    }
};

RowRecipe Row(std::string id) {
    RowRecipe recipe;
    recipe.id = std::move(id);
    return recipe;
}

class ChestFixture : public ::testing::Test {
protected:
    FreshSaveRecord save;

    // A fixed seed makes the random picks and amounts the same in every run.
    void SetUp() override { engine::Random::Default().InitState(7); }
    // Without this, rows and counters of one test would still be there for the next, as both live
    // in statics.
    void TearDown() override {
        DataManager::Unload();
        ChestManager::ResetStatics();
    }

    // Rows go into a group named after the chest, "g_c" for chest "c". Adding the same id again
    // replaces the chest but appends to its group, so the tables have to be unloaded first to
    // start over.
    void AddChest(const std::string& id, int num_rewards, const std::vector<RowRecipe>& rows, int dash = 0) {
        auto chest = std::make_shared<ChestData>();
        chest->id = id;
        chest->rewards_group_id = "g_" + id;
        chest->num_rewards = num_rewards;
        chest->dash_point_amount = dash;
        DataManager::chestDataDic[id] = chest;
        AddGroup(chest->rewards_group_id, rows);
    }
    void AddGroup(const std::string& group, const std::vector<RowRecipe>& rows) {
        for (const RowRecipe& recipe : rows) {
            auto row = std::make_shared<ChestRewardData>();
            row->id = recipe.id;
            row->rewards_group_id = group;
            row->weight = recipe.weight;
            row->reward_type = recipe.type;
            row->reward_id = recipe.reward_id;
            row->min_spawn_num = recipe.min;
            row->max_spawn_num = recipe.max;
            row->level_min = recipe.level_min;
            row->level_max = recipe.level_max;
            row->vip_min = recipe.vip_min;
            row->vip_max = recipe.vip_max;
            row->guarantee = recipe.guarantee;
            row->children_reward_group = recipe.child_group;
            // One shared row object is entered in both tables. The second is keyed by row id
            // alone, so ids have to differ across groups too, or the later row takes the earlier
            // one's place.
            DataManager::chestRewardDataDic_GroupID.Append(group, row);
            DataManager::chestRewardDataDic_ID[row->id] = row;
        }
    }
    static std::vector<std::string> Ids(const std::vector<ChestReward>& rewards) {
        std::vector<std::string> ids;
        for (const ChestReward& reward : rewards)
            ids.push_back(reward.Row() ? reward.Row()->id : std::string("?"));
        return ids;
    }
    // The save as a new process reads it back from its file.
    void Restart() {
        // The bytes are taken before the record is cleared, so whatever was not written into the
        // message is gone afterwards.
        const std::string bytes = save.record().SerializeAsString();
        save.record().Clear();
        ASSERT_TRUE(save.record().ParseFromString(bytes));
    }
};

struct RollCase {
    const char* name;
    int num_rewards;
    std::vector<RowRecipe> rows;
    // The player's level, then the stored VIP number: {3, 1} is level 3 with VIP 1 stored, which
    // the rows' limits see as 2.
    ChestReward::Window window;
    std::vector<std::string> expected;  // empty: any picks, counted by `count`
    size_t count;
};

TEST_F(ChestFixture, RollsByLevelAndVipWindowSortedById) {
    // Guaranteed rows come first and random picks fill what is left of num_rewards. In the second
    // case 3 - 2 leaves one pick out of five, so only the count is fixed. In the last case 3 - 1
    // leaves two picks, but at level 3 only "x" is open, so the whole roll is empty and even the
    // guaranteed "g" is dropped.
    const std::vector<RollCase> cases = {
        {"a guaranteed row outside its window is still in",
         1,
         {Row("b").Guaranteed().LevelMin(50)},
         {3, 0},
         {"b"},
         1},
        {"two guaranteed rows and one pick, sorted",
         3,
         {Row("z9").Guaranteed(), Row("A2").Guaranteed(), Row("m1"), Row("m2"), Row("m3"), Row("m4"),
          Row("m5")},
         {3, 0},
         {},
         3},
        {"more guaranteed rows than the chest holds: all, no pick",
         2,
         {Row("c").Guaranteed(), Row("a").Guaranteed(), Row("b").Guaranteed(), Row("x")},
         {3, 0},
         {"a", "b", "c"},
         3},
        {"the level window decides the candidates",
         1,
         {Row("low").LevelMax(4), Row("high").LevelMin(5)},
         {5, 0},
         {"high"},
         1},
        {"VIP 0 stored counts as 1", 1, {Row("vip2").VipMin(2), Row("vip1").VipMax(1)}, {3, 0}, {"vip1"}, 1},
        {"VIP 1 stored counts as 2", 1, {Row("vip2").VipMin(2), Row("vip1").VipMax(1)}, {3, 1}, {"vip2"}, 1},
        {"too few candidates: nothing",
         3,
         {Row("g").Guaranteed(), Row("x"), Row("y").LevelMin(90)},
         {3, 0},
         {},
         0},
    };
    for (const RollCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case builds chest "c" anew; without the unload its group would still hold the rows
        // of the cases before.
        DataManager::Unload();
        AddChest("c", c.num_rewards, c.rows);
        const auto rewards = Chest::RollRewards(*DataManager::GetChestDataByID("c"), c.window);
        const auto ids = Ids(rewards);
        EXPECT_EQ(ids.size(), c.count);
        if (!c.expected.empty()) {
            EXPECT_EQ(ids, c.expected);
        }
        // Holds for random picks as well, where the exact ids are not known in advance.
        EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end(), Chest::IdLess));
        // A set drops duplicates, so it is smaller than the list if a row was picked twice.
        EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size()) << "picked twice";
    }
}

TEST_F(ChestFixture, IdsSortIgnoringCaseFirst) {
    // A plain byte sort would give A10, B0, a9, b1, with capitals first. Here the letters tie when
    // case is ignored and the digits decide, character by character, so "A10" precedes "a9"
    // because '1' is less than '9'.
    std::vector<std::string> ids = {"b1", "B0", "a9", "A10"};
    std::sort(ids.begin(), ids.end(), Chest::IdLess);
    EXPECT_EQ(ids, (std::vector<std::string>{"A10", "a9", "B0", "b1"}));
}

TEST_F(ChestFixture, AChestKeepsItsRowsAmountsAndChildDrawsAcrossARestart) {
    AddGroup("kids", {Row("k1").Kind(ChestRewardType::Coin).Grants("1010"),
                      Row("k2").Kind(ChestRewardType::Coin).Grants("1005"),
                      Row("k3").Kind(ChestRewardType::Coin).Grants("1031")});
    // Amounts from 1 to 500 and three possible children make it unlikely that a fresh draw would
    // match the first one by chance. With two picks and 50 dash points, the chest ends up with
    // three rewards.
    AddChest("quest", 2,
             {Row("r1").Amount(1, 500), Row("r2").Amount(1, 500).Kind(ChestRewardType::Coin).Child("kids"),
              Row("r3").Amount(1, 500), Row("r4").Amount(1, 500)},
             50);
    auto first = ChestManager::GenerateChest("quest", "Q1Normal");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Identifier(), "Q1Normal_quest");
    EXPECT_FALSE(first->WasRestored());
    ASSERT_EQ(first->Rewards().size(), 3u);
    EXPECT_TRUE(first->Rewards().back().IsDashPointRow());
    EXPECT_EQ(first->Rewards().back().SpawnNum(), 50);
    // This refers into the live record, so it is read before Restart clears it.
    const auto& saved = save.record().chestrewardsdata();
    ASSERT_EQ(saved.size(), 1);
    // The restored chest still has the same number of rewards, so the dash-point row is added
    // again on loading rather than read from the save.
    EXPECT_EQ(saved[0].value_size(), 2) << "the dash-point row is not saved";

    // Other rolls touching the same rows change nothing in this chest.
    for (int i = 0; i < 20; ++i)
        Chest::RollRewards(*DataManager::GetChestDataByID("quest"), {3, 0});
    Restart();
    auto again = ChestManager::GenerateChest("quest", "Q1Normal");
    ASSERT_TRUE(again->WasRestored());
    ASSERT_EQ(again->Rewards().size(), first->Rewards().size());
    for (size_t i = 0; i < first->Rewards().size(); ++i) {
        // `first` is still in memory with its original draws, which makes it the reference for the
        // chest rebuilt from the save. Comparing the reward id covers the child draw, since the
        // row id stays that of the parent.
        EXPECT_EQ(again->Rewards()[i].Row()->id, first->Rewards()[i].Row()->id);
        EXPECT_EQ(again->Rewards()[i].SpawnNum(), first->Rewards()[i].SpawnNum());
        EXPECT_EQ(again->Rewards()[i].RewardID(), first->Rewards()[i].RewardID());
    }
    // The direct calls to RollRewards and the restore do not count; only the first GenerateChest
    // does.
    EXPECT_EQ(ChestManager::s_chests_rolled, 1);
}

TEST_F(ChestFixture, AnOlderSaveWithRowIdsOnlyIsRestoredAndItsDrawsKeptFromThen) {
    AddChest("old", 2, {Row("r1").Amount(1, 900), Row("r2").Amount(1, 900), Row("r3")});
    auto* entry = save.record().add_chestrewardsdata();
    // Entries are found by prefix, underscore and chest id, so this has to match the "Egypt" and
    // "old" passed below. Only row ids are stored, with no amounts.
    entry->set_key("Egypt_old");
    entry->add_value("r2");
    entry->add_value("gone");  // a row that left the tables is skipped
    entry->add_value("r1");
    auto chest = ChestManager::GenerateChest("old", "Egypt");
    ASSERT_TRUE(chest->WasRestored());
    EXPECT_EQ(Ids(chest->Rewards()), (std::vector<std::string>{"r2", "r1"})) << "saved order, no sort";
    // Restoring had to draw the missing amounts, and it writes them to the save at once. Otherwise
    // the 1 to 900 range would be drawn again on the next start and the amount could change.
    ASSERT_EQ(save.record().chestrewardrolls().count("Egypt_old"), 1u);
    const int amount = chest->Rewards()[0].SpawnNum();
    Restart();
    auto again = ChestManager::GenerateChest("old", "Egypt");
    EXPECT_EQ(again->Rewards()[0].SpawnNum(), amount);
}

TEST_F(ChestFixture, DrawsLeftBehindByAnOlderBuildThatRerolledAreNotUsed) {
    // Each row has one possible amount, so the amount tells which row it came from: 7 for r1 and 9
    // for r2.
    AddChest("c", 1, {Row("r1").Amount(7, 7), Row("r2").Amount(9, 9)});
    auto* entry = save.record().add_chestrewardsdata();
    entry->set_key("p_c");
    entry->add_value("r2");
    // The saved draws name r1 while the saved row list names r2. The row list decides, and draws
    // that do not match it are ignored, so r2 comes out with its own 9.
    auto& stale = (*save.record().mutable_chestrewardrolls())["p_c"];
    auto* roll = stale.add_rewards();
    roll->set_rowid("r1");
    roll->set_amount(7);
    roll->set_rewardid("PrimaryCurrency");
    auto chest = ChestManager::GenerateChest("c", "p");
    ASSERT_EQ(Ids(chest->Rewards()), (std::vector<std::string>{"r2"}));
    EXPECT_EQ(chest->Rewards()[0].SpawnNum(), 9);
}

TEST_F(ChestFixture, OpeningAddsEveryRewardToItsPendingDictionaryAndForgetsTheChest) {
    // Five guaranteed rows for five rewards leave nothing to chance, and each amount has equal
    // bounds. The resource row names its type by the number "2" instead of by name, and it lands
    // under key 2 of the pending map.
    AddChest("all", 5,
             {Row("a").Guaranteed().Amount(3, 3).Grants("2"),
              Row("b").Guaranteed().Amount(2, 2).Kind(ChestRewardType::Coin).Grants("1001"),
              Row("c").Guaranteed().Kind(ChestRewardType::Prize).Grants("2055"),
              Row("d").Guaranteed().Amount(6, 6).Kind(ChestRewardType::Key).Grants("3001"),
              Row("e").Guaranteed().Kind(ChestRewardType::Badge).Grants("21001")},
             10);
    auto chest = ChestManager::GenerateChest("all", "DashPoint First Stage");
    int hidden = 0;
    chest->ShowRewardChest([&] { ++hidden; }, true);
    // The callback has already run when the call returns, as no dialog has to be closed first in
    // this fixture.
    EXPECT_EQ(hidden, 1);
    const auto& r = save.record();
    EXPECT_EQ(r.pendingrewardplayerresource().at(2), 3);   // PrimaryCurrency
    EXPECT_EQ(r.pendingrewardplayerresource().at(1), 10);  // the dash points
    EXPECT_EQ(r.pendingrewardcoin().at("1001"), 2);
    EXPECT_EQ(r.pendingrewardprize().at("2055"), 1);
    EXPECT_EQ(r.pendingrewardkey().at("3001"), 6);
    EXPECT_EQ(r.pendingrewardbadge().at("21001"), 1);
    // Both parts of the saved roll go, the row ids and the draws, so that a later chest under this
    // key does not restore them.
    EXPECT_TRUE(r.chestrewardsdata().empty());
    EXPECT_TRUE(r.chestrewardrolls().empty());
    chest->ShowRewardChest(nullptr, true);  // the caller's own flag guards a second opening
    // The opened chest object keeps its rewards, so opening it again adds them a second time: 2 +
    // 2 = 4. A null callback is accepted.
    EXPECT_EQ(r.pendingrewardcoin().at("1001"), 4);
    EXPECT_EQ(ChestManager::s_chests_opened, 2);
    // Opened, the next chest under the key rolls anew.
    EXPECT_FALSE(ChestManager::GenerateChest("all", "DashPoint First Stage")->WasRestored());
}

TEST_F(ChestFixture, AChildGroupWithoutACandidateGrantsNothing) {
    AddGroup("empty_kids", {Row("k").LevelMin(500)});
    // The row keeps its default reward id, yet the child group takes precedence over it. With no
    // child open at this level the reward stays in the list with an empty id, and saving it
    // returns false and writes nothing.
    AddChest("c", 1, {Row("r").Guaranteed().Kind(ChestRewardType::Coin).Child("empty_kids")});
    auto chest = ChestManager::GenerateChest("c", "p");
    ASSERT_EQ(chest->Rewards().size(), 1u);
    EXPECT_TRUE(chest->Rewards()[0].RewardID().empty());
    EXPECT_FALSE(chest->Rewards()[0].SaveReward(1));
    EXPECT_TRUE(save.record().pendingrewardcoin().empty());
}

TEST_F(ChestFixture, AnUnknownChestIdMakesNoChest) {
    // The result is a null pointer, not an empty chest, so it has to be tested before use.
    EXPECT_EQ(ChestManager::GenerateChest("nope", "p"), nullptr);
}

TEST_F(ChestFixture, TeardownAndResetForgetTheSavedRoll) {
    AddChest("c", 1, {Row("r1"), Row("r2")});
    auto chest = ChestManager::GenerateChest("c", "p");
    // Resetting leaves the saved roll in place, so the chest can still be restored. Only Teardown
    // removes it, together with the rewards held in memory.
    chest->ResetChest();
    EXPECT_EQ(save.record().chestrewardsdata_size(), 1);
    chest->Teardown();
    EXPECT_TRUE(chest->Rewards().empty());
    EXPECT_TRUE(save.record().chestrewardsdata().empty());
}

}  // namespace
