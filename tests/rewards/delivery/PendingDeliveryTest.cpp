/*
 * Checks how rewards pending in the save are delivered onto the field over time. Tests write
 * entries straight into the save record, call HandlePendingRewards, let the game run and then
 * compare the remaining entries with what has appeared. The spawn functions in RewardSources can
 * be replaced, which lets a test record or block deliveries. The rule behind all of it is that a
 * unit leaves its entry when it is really out, so that stopping the game midway neither repeats
 * nor loses one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/progression/PlayerStats.h"
#include "data/save/PlayerSave.h"
#include "data/save/SavedDataManager.h"
#include "engine/core/Time.h"
#include "machine/field/ItemStorage.h"
#include "prizes/badges/BadgeManager.h"
#include "rewards/delivery/PendingRewardManager.h"
#include "rewards/delivery/RewardSources.h"
#include "tests/support/GameHarness.h"

namespace {

using Record = coinpusher::save::PlayerSave;

Record& SaveRecord() {
    return SavedDataManager::playerSave()->record();
}

int OnField(const std::string& system, const std::string& data_id) {
    int count = 0;
    for (ItemCollectable* item : ItemStorage::Instance()->CollectablesOnField())
        if (item && item->SystemId() == system && item->DataID() == data_id)
            ++count;
    return count;
}

int PendingCoins(const std::string& id) {
    const auto& map = SaveRecord().pendingrewardcoin();
    // An entry disappears with its last unit, so a missing key counts as 0; at() would need the
    // key to be there.
    const auto it = map.find(id);
    return it == map.end() ? 0 : it->second;
}

class PendingDelivery : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        game.RunUntilLoaded();
    }
    GameHarness game;
};

TEST_F(PendingDelivery, CoinsThenPrizesThenBadgesOneUnitEveryHalfSecondKeysStay) {
    std::vector<std::pair<std::string, double>> units;
    RewardSources::spawn_prize = [&](const std::string& id) {
        units.emplace_back("prize " + id, engine::Time::timeAsDouble());
        return true;
    };
    // The real spawner is kept and captured by value, because the replacement must call it and not
    // itself.
    const auto badge = RewardSources::spawn_badge;
    RewardSources::spawn_badge = [&, badge](const std::string& id) {
        units.emplace_back("badge " + id, engine::Time::timeAsDouble());
        return badge(id);
    };
    Record& r = SaveRecord();
    (*r.mutable_pendingrewardcoin())["1010"] = 3;
    (*r.mutable_pendingrewardprize())["2055"] = 2;
    (*r.mutable_pendingrewardbadge())["21001"] = 1;
    (*r.mutable_pendingrewardkey())["3001"] = 6;
    (*r.mutable_pendingrewardplayerresource())[static_cast<int>(PlayerResourceType::PremiumCurrency)] = 4;
    const int premium = PlayerStats::GetAmount(PlayerResourceType::PremiumCurrency);
    const double start = engine::Time::timeAsDouble();
    auto* pending = PendingRewardManager::Instance();
    pending->HandlePendingRewards();
    pending->HandlePendingRewards();  // a second call in the same frame delivers nothing twice
    // Resources are paid within the call, all at once; only the other kinds are spread over time.
    EXPECT_EQ(PlayerStats::GetAmount(PlayerResourceType::PremiumCurrency), premium + 4);
    EXPECT_TRUE(r.pendingrewardplayerresource().empty());
    EXPECT_EQ(PendingCoins("1010"), 2) << "the first coin leaves its entry as it drops";
    // At 0.9 speed 1.2 seconds are 1.08 of game time. The coins drop at 0, 0.5 and 1.0, so all
    // three are out while the first prize, due at 1.5, is not.
    game.RunSeconds(1.2);
    EXPECT_EQ(PendingCoins("1010"), 0);
    EXPECT_TRUE(units.empty()) << "prizes follow the last coin's wait";
    game.RunSeconds(2.4);  // the game runs at 0.9 of real time
    ASSERT_EQ(units.size(), 3u);
    EXPECT_EQ(units[0].first, "prize 2055");
    EXPECT_EQ(units[1].first, "prize 2055");
    EXPECT_EQ(units[2].first, "badge 21001");
    EXPECT_NEAR(units[0].second - start, 1.5, 0.05);
    EXPECT_NEAR(units[1].second - units[0].second, 0.5, 0.05);
    EXPECT_NEAR(units[2].second - units[1].second, 0.5, 0.05);
    // Three coins, two prizes and one badge; the resources are not counted as units.
    EXPECT_EQ(PendingRewardManager::s_units_delivered, 6);
    EXPECT_TRUE(r.pendingrewardprize().empty());
    EXPECT_TRUE(r.pendingrewardbadge().empty());
    EXPECT_EQ(r.pendingrewardkey().at("3001"), 6) << "keys are never delivered";
    EXPECT_EQ(OnField("Badge", "21001"), 1);
    EXPECT_FALSE(pending->RewardsAreSpawning());
}

TEST_F(PendingDelivery, WithoutAPrizeSystemPrizesStayPending) {
    // With no spawner set the prizes cannot be placed, so their entry must keep both units for a
    // later attempt.
    RewardSources::spawn_prize = nullptr;
    (*SaveRecord().mutable_pendingrewardprize())["2055"] = 2;
    PendingRewardManager::Instance()->HandlePendingRewards();
    game.RunSeconds(1.0);
    EXPECT_EQ(SaveRecord().pendingrewardprize().at("2055"), 2);
}

TEST_F(PendingDelivery, AKillMidEntryNeitherDoublesNorLosesAUnit) {
    const int silver_before = OnField("Coin", "1010");
    (*SaveRecord().mutable_pendingrewardcoin())["1010"] = 4;
    PendingRewardManager::Instance()->HandlePendingRewards();
    // 0.6 seconds are 0.54 of game time, enough for the drops at 0 and 0.5.
    game.RunSeconds(0.6);  // two coins out, two pending
    const int delivered_first = PendingRewardManager::s_units_delivered;
    ASSERT_EQ(delivered_first, 2);
    game.Pause();  // the game saves here, then the process is killed
    game.Shutdown();

    game.Start();  // the main page starts delivering what the save still holds
    // Delivery may already have resumed during Start, so the units counted since then are added to
    // the two coins restored from the saved field.
    EXPECT_EQ(OnField("Coin", "1010"), silver_before + 2 + PendingRewardManager::s_units_delivered)
        << "the delivered coins came back with the field";
    game.RunSeconds(2.0);
    // The counter starts again with the restarted game: 4 - 2 = 2.
    EXPECT_EQ(PendingRewardManager::s_units_delivered, 2) << "only the units still pending";
    EXPECT_EQ(PendingCoins("1010"), 0);
}

TEST_F(PendingDelivery, AGiantCoinLeavesItsEntryOnlyOnceItIsOnTheField) {
    const int giants = OnField("Coin", "1001");
    (*SaveRecord().mutable_pendingrewardcoin())["1001"] = 1;
    PendingRewardManager::Instance()->HandlePendingRewards();
    // Unlike an ordinary coin, which leaves its entry as it drops, this one takes time to arrive.
    // Until then the save still holds it, so a stop in between would not lose it.
    EXPECT_EQ(PendingCoins("1001"), 1) << "the drop has started, its coin is not there yet";
    game.RunSeconds(2.0);
    EXPECT_EQ(PendingCoins("1001"), 0);
    EXPECT_EQ(OnField("Coin", "1001"), giants + 1);
}

}  // namespace
