#pragma once

namespace engine {
class GameObject;
}

class GUIManager;

namespace content {

/// Builds the welcome-back dialog, the compensation dialog, the out-of-coins and out-of-premium dialogs
/// and the piggy bank dialog, and registers them with the GUI manager.
void BuildRegenScreens(engine::GameObject* uiRoot, GUIManager* gui);

}  // namespace content
