#pragma once

class BoostManager;

namespace content {

/// The instant boosts the celebrations start, as children of the boost registry: the giant coin
/// shower, the jackpot sequence and the mega push with its coin waves.
void BuildCelebrationBoosts(BoostManager* boosts);

}  // namespace content
