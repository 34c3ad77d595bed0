#pragma once

class BoostManager;
namespace engine {
class GameObject;
}

namespace content {

/// The instant boosts the celebrations start, as children of the boost registry: the giant coin
/// shower, the jackpot sequence and the mega push with its coin waves; and the speed boost.
void BuildCelebrationBoosts(BoostManager* boosts);

/// The coins of the machine template that win a celebration when they pay out: the tower coin the
/// coin tower, and the giant-shower, jackpot and mega-push coins their celebrations.
void AttachCelebrationRewards(engine::GameObject* machine_template);

}  // namespace content
