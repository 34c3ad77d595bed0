#pragma once
#include <string>

class Machine;

/// Drops the coins of a stored level-up reward onto a machine, one coin per call: the giant coin
/// "1001" through the dropped-giant-coin effect, any other id as the machine's template of that id
/// spawned over the field with the reward coins' temporary drag. The machine hands this to the
/// progression while it is open (`Progression::rewardCoinDropper`).
class LevelRewardCoinDropper {
public:
    static constexpr const char* GIANT_COIN_ID = "1001";
    static constexpr const char* SPAWN_MARKER = "LevelRewardSpawnTransform";
    /// The drop's z while a coin tower stands on the field: in front of the tower, not onto it.
    static constexpr float COIN_TOWER_SPAWN_Z = -0.7f;

    /// Installs the dropper for `machine` on the registered progression (nothing without one).
    static void Attach(Machine& machine);
    /// Removes the dropper, so a closed machine is never dropped onto; the rewards not yet dropped
    /// stay stored for the next machine.
    static void Detach();

    /// Drops one coin of `coin_id` onto `machine`; a coin id the machine has no template for is logged
    /// and skipped.
    static void Drop(Machine& machine, const std::string& coin_id);
};
