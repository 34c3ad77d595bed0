/*
 * Calls raise_walls in a plain loop with no delay; without a machine, or with amount 0, nothing is
 * raised.
 */
#include "rewards/delivery/RewardCoinWallEffect.h"

#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"

void RewardCoinWallEffect::give_reward_internal(int reward_level) {
    Machine* machine = MachineManager::CurrentMachine();
    if (!machine)
        return;
    for (int i = 0; i < get_reward_amount(reward_level); ++i)
        machine->raise_walls();
}
