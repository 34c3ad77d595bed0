/*
 * Creates the timed boosts under the boost registry and gives four machine coins a reward for
 * starting one. Two small templates do the work: one makes a boost component and stamps its type,
 * the other finds a coin by data ID, adds the reward to its payout and enters the coin among the
 * machine's special coins. Coins must exist with their ActiveReward before the rewards are
 * attached.
 */
#include "content/commands/TimedBoostsContent.h"

#include "engine/core/Core.h"
#include "machine/activators/ActiveReward.h"
#include "machine/coins/Coin.h"
#include "machine/core/Machine.h"
#include "rewards/boosts/BoostManager.h"
#include "rewards/boosts/TimedBoostBonusMode.h"
#include "rewards/boosts/TimedBoostMultiplier.h"
#include "rewards/boosts/TimedBoostOfflineRegen.h"
#include "rewards/delivery/RewardTimedBoosts.h"

namespace content {
namespace {

// The type must be passed in because one class can serve several boosts: TimedBoostMultiplier is
// created three times and told apart by m_type and the child's name.
template <class B>
B* AddBoost(engine::GameObject* registry, BoostType type) {
    auto* boost = registry->CreateChild(std::string(BoostTypeName(type)))->AddComponent<B>();
    boost->m_type = type;
    return boost;
}

template <class R>
void AttachTo(Machine* machine, const char* data_id, const char* name) {
    Coin* coin = nullptr;
    // The search does not stop at a match, so if several coins share the ID, the last one found is
    // used.
    for (Coin* candidate : machine->gameObject()->GetComponentsInChildren<Coin>(true))
        if (candidate->DataID() == data_id)
            coin = candidate;
    engine::GameObject* object = coin ? coin->gameObject() : nullptr;
    auto* pays = object ? object->GetComponent<ActiveReward>() : nullptr;
    // Checked before anything is changed: a coin without a payout gets no reward and does not join
    // the special coins.
    if (!coin || !pays) {
        engine::Log::Warning(std::string("Coin ") + data_id + " pays no timed boost: no such template");
        return;
    }
    R* reward = object->AddComponent<R>();
    reward->m_name_singular = name;
    reward->m_name_plural = name;
    pays->m_rewards.emplace_back(reward);
    machine->m_special_coin_types.emplace_back(coin);
}

}  // namespace

void BuildTimedBoosts(BoostManager* boosts) {
    if (!boosts)
        return;
    engine::GameObject* registry = boosts->gameObject();
    AddBoost<TimedBoostMultiplier>(registry, BoostType::TimedBoostMultiplierShakePoints);
    AddBoost<TimedBoostMultiplier>(registry, BoostType::TimedBoostMultiplierCraftingItemSpawnRate);
    AddBoost<TimedBoostMultiplier>(registry, BoostType::TimedBoostMultiplierCraftingItemRareSpawnWeight);
    AddBoost<TimedBoostBonusMode>(registry, BoostType::TimedBoostBonusMode);
    AddBoost<TimedBoostOfflineRegen>(registry, BoostType::TimedBoostOfflineRegen);
}

void AttachTimedBoostRewards(Machine* machine) {
    if (!machine)
        return;
    // Offline regeneration is built as a boost but gets no coin here.
    AttachTo<RewardTimedBoostBonusMode>(machine, "1026", "Bonus Time");
    AttachTo<RewardTimedBoostMultiplierCraftingItemSpawnRate>(machine, "1027", "More Keys");
    AttachTo<RewardTimedBoostMultiplierCraftingItemRareSpawnWeight>(machine, "1028", "Rare Keys");
    AttachTo<RewardTimedBoostMultiplierShakePoints>(machine, "1029", "Double Shake");
}

}  // namespace content
