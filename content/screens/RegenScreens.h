#pragma once

namespace engine {
class GameObject;
}

class GUIManager;

namespace content {

/// Builds the welcome-back dialog, the compensation dialog and the HUD's next-free-coin display, and
/// registers them with the GUI manager.
void BuildRegenScreens(engine::GameObject* uiRoot, GUIManager* gui);

}  // namespace content
