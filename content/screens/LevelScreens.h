#pragma once

namespace engine {
class GameObject;
}

class GUIManager;

namespace content {

/// Builds the level page, the level-up dialog and the VIP dialog under `uiRoot`, registers them with
/// the GUI manager, and gives the main page its XP bar.
void BuildLevelScreens(engine::GameObject* uiRoot, GUIManager* gui);

}  // namespace content
