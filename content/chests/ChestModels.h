#pragma once

namespace engine {
class GameObject;
}
class ChestManager;

namespace content {

/// The twelve chest display models (display ids 1 to 12: the level, quest, dash-point, mystery-box,
/// badge-star, badge-board, piggy-bank and shop chests), built under an inactive "ChestDisplayTemplates"
/// child of `holder` and handed to the chest manager. Each has its clip and normal variants, closed and
/// open, with hinged lids; the shop's premium-currency case is a suitcase.
void BuildChestDisplayTemplates(engine::GameObject* holder, ChestManager& chests);

}  // namespace content
