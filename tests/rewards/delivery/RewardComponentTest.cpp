/*
 * Checks reward components by attaching them to bare objects in a running game and comparing
 * balances, shake points, coins on the field or shower events before and after a reward is given.
 * Coin rewards are tested end to end: a coin is pushed over the front edge and the machine's own
 * collection pays it out. Because balances carry over from one table row to the next, the tests
 * compare differences rather than totals. Listeners on the shared events write into local
 * variables, so they have to be removed while those variables still exist.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/progression/PlayerStats.h"
#include "machine/coins/Coin.h"
#include "machine/coins/CoinManager.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "machine/effects/CoinEffectShower.h"
#include "machine/field/ItemStorage.h"
#include "machine/shake/ShakeSystem.h"
#include "rewards/delivery/RewardCoinShower.h"
#include "rewards/delivery/RewardCoinSpawn.h"
#include "rewards/delivery/RewardPlayerResource.h"
#include "rewards/delivery/RewardQuarroDollar.h"
#include "rewards/delivery/RewardShakePoints.h"
#include "rewards/delivery/RewardXP.h"
#include "tests/support/GameHarness.h"

namespace {

class RewardComponents : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        game.RunUntilLoaded();
        machine = MachineManager::CurrentMachine();
        ASSERT_NE(machine, nullptr);
    }

    /// A bare object on the field's scene that carries reward components.
    engine::GameObject* Holder(const std::string& name = "RewardHolder") {
        // The scene owns the object. Callers that loop over cases take a new holder each time, so
        // components of an earlier case are not on it.
        return game.engine().scene().CreateGameObject(name);
    }

    /// Pushes one coin of the data id over the front edge and runs until the machine collects it.
    bool CollectCoin(const std::string& data_id) {
        bool collected = false;
        // Matches on the data id, because other coins lying on the field may be collected in the
        // same frames.
        const auto key = CoinManager::on_coin_collected_event.Add([&](Coin* coin, int, bool) {
            if (coin && coin->DataID() == data_id)
                collected = true;
        });
        // A failed spawn gives false here; the loop below then runs no frame and the method
        // returns false.
        const bool spawned =
            Coin::spawn(machine->GetCoinTemplateByID(data_id), {0.0f, 0.05f, -2.6f},
                        engine::Quaternion::identity(), CoinSpawnType::Normal, false) != nullptr;
        // Stops at the first matching collection and gives up after 180 frames, so a coin that
        // gets stuck fails the test instead of hanging it.
        for (int i = 0; spawned && i < 180 && !collected; ++i)
            game.Frame();
        // The lambda holds a reference to the local flag, so it must be gone from the event before
        // this method returns.
        CoinManager::on_coin_collected_event.Remove(key);
        return collected;
    }

    // Walks the stored items of type "Coin" and counts those whose group id matches, wherever they
    // lie on the field.
    int CoinsOfGroup(const std::string& group) {
        int count = 0;
        ItemStorage::Instance()->map_function_to_all_collectables("Coin", [&](ItemCollectable* item) {
            if (item->GroupId() == group)
                ++count;
        });
        return count;
    }

    GameHarness game;
    Machine* machine = nullptr;
};

TEST_F(RewardComponents, TheMachineListDecidesWhereARewardIsGiven) {
    struct Case {
        std::vector<MachineNames> allowed;
        int granted;
    };
    // The running machine is Tolvane. An empty list means no restriction and pays 1, a list naming
    // only Merrisk pays 0, and a list of both pays 1 because one match is enough.
    const Case cases[] = {{{}, 1},
                          {{MachineNames::Tolvane}, 1},
                          {{MachineNames::Merrisk}, 0},
                          {{MachineNames::Merrisk, MachineNames::Tolvane}, 1}};
    ASSERT_EQ(MachineManager::CurrentMachineNameEnum(), MachineNames::Tolvane);
    for (const Case& c : cases) {
        auto* reward = Holder()->AddComponent<RewardPlayerResource>();
        reward->m_player_resource_type = PlayerResourceType::PremiumCurrency;
        reward->m_allowed_machines = c.allowed;
        // Read anew for each case, since the amounts granted by earlier cases stay in the balance.
        const int before = PlayerStats::GetAmount(PlayerResourceType::PremiumCurrency);
        reward->give_reward(0);
        EXPECT_EQ(PlayerStats::GetAmount(PlayerResourceType::PremiumCurrency) - before, c.granted)
            << c.allowed.size() << " machines";
    }
}

TEST_F(RewardComponents, TheLevelIsClampedIntoTheAmountList) {
    auto* reward = Holder()->AddComponent<RewardCoinShower>();
    struct Case {
        std::vector<int> amounts;
        int level;
        int amount;
    };
    // With amounts 4, 5, 6 the valid levels are 0 to 2: level -1 is raised to 0 and gives 4, level
    // 5 is lowered to 2 and gives 6. An empty list has no level to clamp to and gives 0.
    const Case cases[] = {{{4, 5, 6}, -1, 4}, {{4, 5, 6}, 0, 4}, {{4, 5, 6}, 2, 6},
                          {{4, 5, 6}, 5, 6},  {{}, 0, 0},        {{}, 3, 0}};
    for (const Case& c : cases) {
        reward->set_AmountPerLevel(c.amounts);
        EXPECT_EQ(reward->get_reward_amount(c.level), c.amount) << "level " << c.level;
    }
}

TEST_F(RewardComponents, RewardTextsUseTheSingularBelowTwo) {
    auto* reward = Holder()->AddComponent<RewardShakePoints>();
    // Zero takes the singular as well, so the plural starts at 2 and not at "anything but 1".
    const std::pair<int, const char*> cases[] = {
        {0, "0 ShakePoint"}, {1, "1 ShakePoint"}, {2, "2 ShakePoints"}};
    for (const auto& [amount, text] : cases) {
        reward->set_AmountPerLevel({amount});
        EXPECT_EQ(reward->get_reward_text(0), text);
    }
}

TEST_F(RewardComponents, CollectedCoinsPayPremiumCurrencySpinsAndShakePoints) {
    struct Case {
        const char* data_id;
        int premium;
        int spins;
        int shake_points;
    };
    // 1008's row pays one premium currency and no coins; 1031 pays a slot-machine spin.
    const Case cases[] = {{"1005", 0, 0, 1}, {"1008", 1, 0, 1}, {"1031", 0, 1, 1}, {"1001", 0, 0, 2}};
    for (const Case& c : cases) {
        // Adds the data id to any failure message below, which would otherwise not tell which row
        // failed.
        SCOPED_TRACE(c.data_id);
        // The three values are read before the coin is spawned, so the checks see only what was
        // gained while it travelled and was collected.
        const int premium = PlayerStats::GetAmount(PlayerResourceType::PremiumCurrency);
        const int spins = PlayerStats::GetAmount(PlayerResourceType::SlotMachineSpins);
        const int points = ShakeSystem::Instance()->CurrentShakePoints();
        ASSERT_TRUE(CollectCoin(c.data_id));
        EXPECT_EQ(PlayerStats::GetAmount(PlayerResourceType::PremiumCurrency) - premium, c.premium);
        EXPECT_EQ(PlayerStats::GetAmount(PlayerResourceType::SlotMachineSpins) - spins, c.spins);
        // Other coins may fall in while the test coin travels; they only add.
        EXPECT_GE(ShakeSystem::Instance()->CurrentShakePoints() - points, c.shake_points);
    }
}

TEST_F(RewardComponents, ACoinWhoseRowPaysNoCoinsPaysNone) {
    // Stays -1 as long as no matching event comes. The first one lifts it to 0 before adding its
    // delta, so an event with delta 0 leaves 0 and a real payment leaves a positive number.
    int coins_paid = -1;
    const auto key = PlayerStats::on_player_resource_changed_event.Add([&](PlayerResourceType type, int delta,
                                                                           PlayerResourceChangeType reason) {
        // The reason is checked too, so primary currency gained in another way, such as
        // regeneration, does not count as a coin's payment.
        if (type == PlayerResourceType::PrimaryCurrency && reason == PlayerResourceChangeType::CollectItem)
            coins_paid = std::max(coins_paid, 0) + delta;
    });
    // Only the premium coin on the field: nothing else can pay.
    ItemStorage::Instance()->discard_all_items();
    ASSERT_TRUE(CollectCoin("1008"));
    // Accepts both outcomes that pay nothing: no event at all (-1) or an event with a delta of 0.
    EXPECT_LE(coins_paid, 0);
    PlayerStats::on_player_resource_changed_event.Remove(key);
}

TEST_F(RewardComponents, DelayedRepeatsOutliveThePooledItemAndEndWithIt) {
    // Holds the game time of each shower of the current case; it is emptied before the reward is
    // given.
    std::vector<double> shower_times;
    const auto key =
        CoinEffectShower::OnCoinShowerApplyEvent.Add([&] { shower_times.push_back(engine::Time::time()); });
    struct Case {
        float delay;
        bool deactivate;
        bool destroy_after_first;
        size_t showers;
    };
    const Case cases[] = {
        {0.0f, false, false, 3},
        {0.5f, false, false, 3},
        // A collected coin is pooled (inactive) right after it pays: its repeats still come.
        {0.5f, true, false, 3},
        // Destroyed, its pending repeats end.
        {0.5f, true, true, 1},
    };
    // Showers come on frame boundaries, so their times are compared with a tolerance of 0.05 s, a
    // tenth of the 0.5 s delay.
    constexpr double kFrameSlack = 0.05;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.delay << " " << c.deactivate << " " << c.destroy_after_first);
        engine::GameObject* holder = Holder();
        auto* reward = holder->AddComponent<RewardCoinShower>();
        reward->m_delay_between_rewards = c.delay;
        reward->set_AmountPerLevel({3});
        shower_times.clear();
        // Taken before the reward is given, so the offsets checked below count from the call
        // itself.
        const double given_at = engine::Time::time();
        reward->give_reward(0);
        if (c.deactivate)
            holder->SetActive(false);
        // Without a delay all three showers happen inside give_reward. With a delay not even the
        // first one does; it follows in a later frame.
        EXPECT_EQ(shower_times.size(), c.delay > 0.0f ? 0u : 3u) << "at once";
        // Two frames are enough for the first shower, while the second is still half a second
        // away. Destroying the holder after them therefore leaves exactly one.
        game.Frame();
        game.Frame();
        if (c.destroy_after_first)
            engine::Object::Destroy(holder);
        // The last of three showers is due at 2 * 0.5 = 1.0 s, so 2.0 s also leaves room to notice
        // one too many.
        while (engine::Time::time() < given_at + 2.0)
            game.Frame();
        // Has to hold before the loop, which compares the times one by one and would pass on an
        // empty list.
        ASSERT_EQ(shower_times.size(), c.showers);
        // Shower i is due at i times the delay: 0, 0.5 and 1.0 s for a delay of 0.5, and all at 0
        // without one.
        for (size_t i = 0; i < shower_times.size(); ++i)
            EXPECT_NEAR(shower_times[i] - given_at, c.delay * static_cast<double>(i), kFrameSlack) << i;
        // A shower arriving in this time is not counted, because the next case clears the list
        // first.
        game.RunSeconds(3.0);
    }
    CoinEffectShower::OnCoinShowerApplyEvent.Remove(key);
}

TEST_F(RewardComponents, CoinSpawnUsesForcedMarkersOncePerCoin) {
    ItemStorage::Instance()->discard_all_items();
    engine::GameObject* holder = Holder();
    auto* reward = holder->AddComponent<RewardCoinSpawn>();
    reward->m_coin_group_id = "Silver";
    reward->set_AmountPerLevel({3});
    engine::Transform* marker = Holder("ForcedMarker")->transform();
    marker->set_position({0.3f, 1.0f, -0.5f});
    // The null transform that follows is not queued, so the queue holds one marker and not two.
    reward->add_force_spawn_transform(marker);
    reward->add_force_spawn_transform(nullptr);
    EXPECT_EQ(reward->QueuedForceSpawnTransforms(), 1u);
    // Three coins come from a queue of one marker. The marker is used up by one coin, and the
    // other two are still spawned without one.
    reward->give_reward(0);
    EXPECT_EQ(reward->QueuedForceSpawnTransforms(), 0u);
    EXPECT_EQ(CoinsOfGroup("Silver"), 3);
    // The name comes from the spawned template.
    EXPECT_EQ(reward->get_reward_text(0), "3 Silvers");

    // Nothing for an unknown template or an amount of 0.
    reward->m_coin_group_id = "NoSuchGroup";
    // An unknown group leaves the field as it is, so the count at the end is still the 3 coins of
    // the first reward.
    reward->give_reward(0);
    reward->m_coin_group_id = "Silver";
    reward->set_AmountPerLevel({0});
    reward->give_reward(0);
    EXPECT_EQ(CoinsOfGroup("Silver"), 3);
}

TEST_F(RewardComponents, HelpersFindAndGiveTheRewardsOfAnObject) {
    engine::GameObject* holder = Holder();
    auto* first = holder->AddComponent<RewardPlayerResource>();
    first->m_player_resource_type = PlayerResourceType::PremiumCurrency;
    first->m_identifier = "cash";
    auto* second = holder->AddComponent<RewardShakePoints>();
    second->m_identifier = "shake";
    // Set directly on the component, without an amount list; the shake points gained at the end
    // show that this value is what is paid.
    second->rewardAmount = 5;
    auto* xp = holder->AddComponent<RewardXP>();

    // The rewards come back in the order in which they were added, and the comparison depends on
    // that order.
    EXPECT_EQ(RewardBase::get_all_rewards(holder), (std::vector<RewardBase*>{first, second, xp}));
    EXPECT_TRUE(RewardBase::get_all_rewards(nullptr).empty());
    EXPECT_EQ(RewardBase::find_reward(holder, "shake"), second);
    EXPECT_EQ(RewardBase::find_reward(holder, "none"), nullptr);
    EXPECT_EQ(RewardBase::find_reward<RewardXP>(holder), xp);
    EXPECT_EQ(RewardBase::find_reward<RewardCoinShower>(holder), nullptr);

    const int premium = PlayerStats::GetAmount(PlayerResourceType::PremiumCurrency);
    const int points = ShakeSystem::Instance()->CurrentShakePoints();
    // The exclusion goes by component type, not by identifier. The premium reward still pays its
    // 1, while the shake points stay unchanged.
    RewardBase::give_all_rewards_excluding(holder, {typeid(RewardShakePoints)}, 0);
    EXPECT_EQ(PlayerStats::GetAmount(PlayerResourceType::PremiumCurrency), premium + 1);
    EXPECT_EQ(ShakeSystem::Instance()->CurrentShakePoints(), points);
    RewardBase::give_all_rewards(holder, 0);
    // Both calls paid 1 premium currency, hence +2 from the start; the 5 shake points come from
    // the second call alone.
    EXPECT_EQ(PlayerStats::GetAmount(PlayerResourceType::PremiumCurrency), premium + 2);
    EXPECT_EQ(ShakeSystem::Instance()->CurrentShakePoints(), points + 5);
}

TEST_F(RewardComponents, APremiumRewardWithoutACoinPaysItsOwnAmount) {
    auto* reward = Holder()->AddComponent<RewardQuarroDollar>();
    reward->set_AmountPerLevel({3});
    const int premium = PlayerStats::GetAmount(PlayerResourceType::PremiumCurrency);
    // The holder carries no coin to take an amount from, so level 0 of the reward's own list
    // decides and pays 3.
    reward->give_reward(0);
    EXPECT_EQ(PlayerStats::GetAmount(PlayerResourceType::PremiumCurrency), premium + 3);
}

}  // namespace
