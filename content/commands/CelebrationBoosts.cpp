#include "content/commands/CelebrationBoosts.h"

#include "engine/core/Core.h"
#include "rewards/boosts/BoostManager.h"
#include "rewards/boosts/InstantBoostGiantCoinShower.h"
#include "rewards/boosts/InstantBoostJackpotSequence.h"
#include "rewards/boosts/InstantBoostMegaPushWithCoinWave.h"

namespace content {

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
}

}  // namespace content
