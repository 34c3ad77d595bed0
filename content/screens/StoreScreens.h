#pragma once

namespace engine {
class GameObject;
}
class GUIManager;
class OfferPackManager;

namespace content {

/// The store's screens under the UI root: the shop, the reward popup and the offer dialog, with their
/// sprites; their slots in the GUI manager are set.
void BuildStoreScreens(engine::GameObject* uiRoot, GUIManager* gui);
/// The skill pack and the welcome pack under the offer pack manager.
void BuildOfferPacks(OfferPackManager* manager);

}  // namespace content
