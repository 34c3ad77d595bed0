#pragma once

namespace engine {
class GameObject;
}  // namespace engine
class GUIManager;

namespace content {

/// The machine popups: the places around the machine where popups show (the popup manager's slots),
/// the popup templates under "Popups/OriginalMachine/", and the floating numbers over payouts.
void BuildMachinePopups(engine::GameObject* ui_root, GUIManager* gui);

}  // namespace content
