#pragma once

namespace engine {
class GameObject;
}
class CoinTowerCreator;

namespace content {

/// The machine's parts of the coin tower, built into the machine template: the door in the floor
/// (leaves and a ring of lights) and the collapse trigger above the front of the field.
void BuildCoinTowerMachineParts(engine::GameObject* machine_template);

/// The tower's own set-up on its creator: the coin stacked into it, the physic material of its
/// colliders and the platform that rises with it.
void BuildCoinTowerCreator(CoinTowerCreator* creator);

}  // namespace content
