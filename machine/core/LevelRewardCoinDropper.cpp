/*
 * Connects stored level-up rewards to the open machine. Attach installs a callback on the
 * progression, which calls Drop with a coin id, and Detach clears it again. Drop picks the
 * giant-coin effect or a template spawn and shifts the spawn point while a coin tower stands.
 */
#include "machine/core/LevelRewardCoinDropper.h"

#include "data/progression/Progression.h"
#include "engine/core/Log.h"
#include "machine/coins/Coin.h"
#include "machine/core/Machine.h"
#include "machine/effects/CoinEffectDropGiant.h"
#include "machine/tower/CoinTowerCreator.h"

namespace {

bool CoinTowerStands() {
    const CoinTowerCreator* tower = CoinTowerCreator::Instance();
    return tower && tower->CurrentState() != CoinTowerCreator::CoinTowerState::NoCoinTower;
}

}  // namespace

void LevelRewardCoinDropper::Attach(Machine& machine) {
    Progression* progression = Progression::Instance();
    if (!progression)
        return;
    // A handle, not the machine: a reward run that outlives the machine finds nothing to drop onto.
    engine::Handle<Machine> handle(&machine);
    // There is one dropper slot, so attaching another machine replaces the earlier callback.
    progression->rewardCoinDropper = [handle](const std::string& coin_id) {
        if (Machine* current = handle.get())
            Drop(*current, coin_id);
    };
}

void LevelRewardCoinDropper::Detach() {
    if (Progression* progression = Progression::Instance())
        progression->rewardCoinDropper = nullptr;
}

void LevelRewardCoinDropper::Drop(Machine& machine, const std::string& coin_id) {
    if (coin_id == GIANT_COIN_ID) {
        if (CoinEffectDropGiant* giant = CoinEffectDropGiant::Instance())
            giant->apply();
        // The giant coin ends here even when no effect instance exists; it does not fall back to a
        // template spawn.
        return;
    }
    const engine::GameObject* coin_template = machine.GetCoinTemplateByID(coin_id);
    if (!coin_template) {
        engine::Log::Warning("LevelRewardCoinDropper: the machine has no coin " + coin_id +
                             "; the reward coin is skipped");
        return;
    }
    // The marker lookup falls back to the machine's own transform, so the result can be used
    // without a null test.
    engine::Vector3 position = machine.get_named_transform(SPAWN_MARKER)->position();
    if (CoinTowerStands())
        position.z = COIN_TOWER_SPAWN_Z;
    Coin::spawn(coin_template, position, engine::Quaternion::identity(), CoinSpawnType::RewardedChest,
                /*has_sparkle=*/false, std::nullopt, -1, /*doTemporaryDrag=*/true);
}
