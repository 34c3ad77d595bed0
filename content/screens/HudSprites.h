#pragma once

namespace content {

/// Adds the HUD's sprites to the game's one atlas, in its style: the round button face, the counters'
/// pill, an icon per HUD button and feature (quests, prizes, badges, themes, piggy bank, slots, shop,
/// settings, rate, menu, close, lock, crown), the count badges, the flow-light band and the bursts.
/// Drawn when first shown; later calls do nothing.
void RegisterHudSprites();

}  // namespace content
