#pragma once

namespace engine {
class GameObject;
}
class SpecialCollectEffectManager;

namespace content {

/// Registers the four celebration overlay resources and builds the overlay layer under the UI root:
/// the dark background with its fade, the full-screen input block and the overlays' container.
void BuildCelebrationOverlays(engine::GameObject* ui_root, SpecialCollectEffectManager* manager);

/// Registers only the overlay resources (their sprites included); idempotent.
void RegisterCelebrationOverlayResources();

}  // namespace content
