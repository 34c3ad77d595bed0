/*
 * Queues the jackpot command on the sequence invoker, so the payout itself only adds the command;
 * without an invoker nothing is queued.
 */
#include "rewards/delivery/RewardInstantBoostJackpotSequence.h"

#include <memory>

#include "machine/commands/ApplyJackportCommand.h"
#include "machine/commands/SequenceCommandInvoker.h"
#include "machine/core/ServiceLocator.h"

void RewardInstantBoostJackpotSequence::give_reward_internal(int) {
    if (SequenceCommandInvoker* invoker = ServiceLocator::SequenceCommandInvoker())
        invoker->AddCommand(std::make_shared<ApplyJackportCommand>());
}
