#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class GUIManager;
class Loading;

namespace content {

/// Builds the loading cover over everything on the UI root: a background sized to cover the screen,
/// the game's name over a big coin, the loading bar and its percent.
void BuildLoadingCover(engine::GameObject* ui_root, GUIManager* gui);

/// The boot scene's name.
inline constexpr const char* kBootSceneName = "Boot";

/// Replaces the scene with the boot scene: a UI root holding the boot screen's loader with the same
/// picture as the cover. Returns the loader.
Loading* BuildBootScreen(engine::Scene& scene);

}  // namespace content
