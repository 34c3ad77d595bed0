#pragma once

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

class GUIManager;

namespace content {

/// Builds the welcome-back dialog, the compensation dialog, the out-of-coins and out-of-premium dialogs
/// and the piggy bank dialog, and registers them with the GUI manager.
void BuildRegenScreens(engine::GameObject* uiRoot, GUIManager* gui);

/// The piggy bank button's fill effect, played by the main page each time a guttered coin drops into
/// the bank: small coins burst out of the pig and fade.
engine::ParticleSystem* AddPiggyFillEffect(engine::GameObject* piggyButton);

}  // namespace content
