#pragma once

namespace engine {
class GameObject;
}
class GUIManager;

namespace content {

/// Builds the loading cover over everything on the UI root: a background sized to cover the screen,
/// the game's name over a big coin, the loading bar and its percent.
void BuildLoadingCover(engine::GameObject* ui_root, GUIManager* gui);

}  // namespace content
