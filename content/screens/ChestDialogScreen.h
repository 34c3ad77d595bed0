#pragma once

namespace engine {
class GameObject;
}
class GUIManager;

namespace content {

/// The chest opening dialog: a dark cover that takes every tap, the chest's place, the reward rising
/// from it, the final list, the counters that slide in for the gains and the level bar, and the
/// safe's particle effects. Registered as `GUIManager::chestRewardDialog`.
void BuildChestRewardDialog(engine::GameObject* uiRoot, GUIManager* gui);

}  // namespace content
