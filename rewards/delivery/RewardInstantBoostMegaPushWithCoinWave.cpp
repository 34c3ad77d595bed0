/*
 * Queues the mega push command on the sequence invoker, so the payout itself only adds the
 * command; without an invoker nothing is queued.
 */
#include "rewards/delivery/RewardInstantBoostMegaPushWithCoinWave.h"

#include <memory>

#include "machine/commands/ApplyMegaPushCommand.h"
#include "machine/commands/SequenceCommandInvoker.h"
#include "machine/core/ServiceLocator.h"

void RewardInstantBoostMegaPushWithCoinWave::give_reward_internal(int) {
    if (SequenceCommandInvoker* invoker = ServiceLocator::SequenceCommandInvoker())
        invoker->AddCommand(std::make_shared<ApplyMegaPushCommand>());
}
