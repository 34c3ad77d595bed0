#pragma once

namespace engine {
class GameObject;
}  // namespace engine
class GUIManager;

namespace content {

/// The system dialogs: the exit dialogs (plain and with free coins), the rate question and the rate
/// dialog, the settings dialog, which the HUD's settings button opens.
void BuildSystemDialogs(engine::GameObject* ui_root, GUIManager* gui);

}  // namespace content
