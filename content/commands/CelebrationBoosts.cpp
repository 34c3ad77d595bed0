/*
 * Wires celebrations in two independent halves. One hangs the boost components on child objects of
 * the boost manager's own object; the other walks the coins of the machine template, picks a
 * reward by data ID and lists it in that coin's ActiveReward. The halves share no pointers here,
 * so neither call needs the other to run first. The coins and their ActiveReward components must
 * already exist when the rewards are attached.
 */
#include "content/commands/CelebrationBoosts.h"

#include "engine/core/Core.h"
#include "machine/activators/ActiveReward.h"
#include "machine/coins/Coin.h"
#include "machine/tower/CoinTowerCreator.h"
#include "rewards/boosts/BoostManager.h"
#include "rewards/boosts/InstantBoostGiantCoinShower.h"
#include "rewards/boosts/InstantBoostJackpotSequence.h"
#include "rewards/boosts/InstantBoostMegaPushWithCoinWave.h"
#include "rewards/boosts/InstantBoostSpeedQuarro.h"
#include "rewards/delivery/RewardCoinTower.h"
#include "rewards/delivery/RewardInstantBoostGiantCoinShower.h"
#include "rewards/delivery/RewardInstantBoostJackpotSequence.h"
#include "rewards/delivery/RewardInstantBoostMegaPushWithCoinWave.h"

namespace content {
namespace {

// The coins whose collection wins a celebration (besides the tower coin).
constexpr const char* kGiantCoinShowerCoinID = "1002";
constexpr const char* kJackpotCoinID = "1006";
constexpr const char* kMegaPushCoinID = "1007";

}  // namespace

void BuildCelebrationBoosts(BoostManager* boosts) {
    if (!boosts)
        return;
    engine::GameObject* registry = boosts->gameObject();
    registry->CreateChild("InstantBoostGiantCoinShower")->AddComponent<InstantBoostGiantCoinShower>();
    registry->CreateChild("InstantBoostJackpotSequence")->AddComponent<InstantBoostJackpotSequence>();
    // The first wave falls while the pushed coins are still sliding toward the front.
    registry->CreateChild("InstantBoostMegaPushWithCoinWave")
        ->AddComponent<InstantBoostMegaPushWithCoinWave>()
        ->m_coin_wave_delay_seconds = 0.5f;
    // The speed coin's boost (not a celebration: its reward triggers it at once). The game has no drop
    // limiter, so its cooldown factor changes nothing.
    registry->CreateChild("InstantBoostSpeedQuarro")
        ->AddComponent<InstantBoostSpeedQuarro>()
        ->m_factor_drop_limiter_cooldown = 0.5f;
}

// Call once per template: nothing checks for an earlier reward, so a second call would add and
// list another one on each matching coin.
void AttachCelebrationRewards(engine::GameObject* machine_template) {
    if (!machine_template)
        return;
    for (Coin* coin : machine_template->GetComponentsInChildren<Coin>(true)) {
        engine::GameObject* object = coin->gameObject();
        RewardBase* reward = nullptr;
        // The chain gives a coin at most one reward. A coin with ID "1006" fails the first two
        // tests, matches the third and gets the jackpot reward.
        if (coin->DataID() == CoinTowerCreator::TOWER_COIN_ID)
            reward = object->AddComponent<RewardCoinTower>();
        else if (coin->DataID() == kGiantCoinShowerCoinID)
            reward = object->AddComponent<RewardInstantBoostGiantCoinShower>();
        else if (coin->DataID() == kJackpotCoinID)
            reward = object->AddComponent<RewardInstantBoostJackpotSequence>();
        else if (coin->DataID() == kMegaPushCoinID)
            reward = object->AddComponent<RewardInstantBoostMegaPushWithCoinWave>();
        // Coins that match no ID keep their payout unchanged.
        if (!reward)
            continue;
        // Adding the component is not enough; the entry in m_rewards is what ties it to the coin's
        // payout.
        if (auto* pays = object->GetComponent<ActiveReward>())
            pays->m_rewards.emplace_back(reward);
        else
            engine::Log::Warning("Coin " + coin->DataID() + " pays nothing: its celebration is not won");
    }
}

}  // namespace content
