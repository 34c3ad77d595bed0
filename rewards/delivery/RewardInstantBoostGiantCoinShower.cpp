/*
 * Queues a giant coin shower command on the sequence invoker, so the payout itself only adds the
 * command; without an invoker nothing is queued.
 */
#include "rewards/delivery/RewardInstantBoostGiantCoinShower.h"

#include <memory>

#include "machine/commands/ApplyGiantCoinShowerCommand.h"
#include "machine/commands/SequenceCommandInvoker.h"
#include "machine/core/ServiceLocator.h"

void RewardInstantBoostGiantCoinShower::give_reward_internal(int) {
    if (SequenceCommandInvoker* invoker = ServiceLocator::SequenceCommandInvoker())
        invoker->AddCommand(std::make_shared<ApplyGiantCoinShowerCommand>());
}
