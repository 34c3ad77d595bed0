/*
 * Queues a coin tower command on the sequence invoker instead of running the celebration here;
 * without an invoker nothing is queued.
 */
#include "rewards/delivery/RewardCoinTower.h"

#include <memory>

#include "machine/commands/ApplyCoinTowerCommand.h"
#include "machine/commands/SequenceCommandInvoker.h"
#include "machine/core/ServiceLocator.h"

void RewardCoinTower::give_reward_internal(int) {
    if (SequenceCommandInvoker* invoker = ServiceLocator::SequenceCommandInvoker())
        invoker->AddCommand(std::make_shared<ApplyCoinTowerCommand>());
}
