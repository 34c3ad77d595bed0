#pragma once

namespace engine {
class GameObject;
}
class GUIManager;
class MachineThemePage;

namespace content {

/// Builds the theme page under the UI root (title, currency buttons, the list entry template with its
/// drawing, title, lock, level label and selected mark) and registers its title sprites.
MachineThemePage* BuildMachineThemePage(engine::GameObject* ui_root, GUIManager* gui);

}  // namespace content
