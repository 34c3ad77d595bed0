#pragma once

namespace engine {
class GameObject;
}

class GUIManager;

namespace content {

/// Builds the welcome-back dialog and the compensation dialog, and registers them with the GUI manager.
void BuildRegenScreens(engine::GameObject* uiRoot, GUIManager* gui);

}  // namespace content
