#pragma once

namespace content {

/// Draws the game's one sprite atlas into the UI kit's default catalogue: panels, buttons, bars, page
/// dots, the resource and level icons and the VIP badges, all in one style (rounded shapes with a light
/// border, saturated fills). Drawn once per process; later calls do nothing.
void RegisterSprites();

}  // namespace content
