#pragma once

class BoostManager;
class Machine;

namespace content {

/// The timed boosts, as children of the boost registry: the shake-points and the two crafting-item
/// multipliers, bonus mode and offline regeneration, with their default factors.
void BuildTimedBoosts(BoostManager* boosts);

/// The coins that start a timed boost when they pay out (bonus time, more keys, rare key, shake
/// points) join the machine's weighted special coins.
void AttachTimedBoostRewards(Machine* machine);

}  // namespace content
