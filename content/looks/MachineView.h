#pragma once

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace content::looks {

/// Places the main camera where a player stands: above and in front of the machine's front edge,
/// looking down toward the back at 45 degrees (portrait, the GUI manager's 65 degree vertical field of
/// view), so the whole board, both gutters, the plow's stroke, the lights and the name plate are in
/// view below the HUD band.
/// Also sets its clipping planes and what it clears to.
void SetUpMainCamera(engine::Camera* camera);

/// The machine's light: a warm key light from above, front and left, a weak cool fill from the right,
/// a low ambient and the studio that metal surfaces mirror. Creates the two light objects in `scene`
/// ("Key Light", "Fill Light"; an existing pair is reused) and sets the scene's render settings.
void SetUpLights(engine::Scene& scene);

}  // namespace content::looks
