#pragma once

namespace engine {
class GameObject;
}  // namespace engine
class GUIManager;

namespace content {

/// The system dialogs: the exit dialogs (plain and with free coins), the rate question and the rate
/// dialog, the settings dialog, and the HUD's settings button.
void BuildSystemDialogs(engine::GameObject* ui_root, GUIManager* gui);

}  // namespace content
