#pragma once
#include <vector>

#include "app/framework/resources/ResourceRecords.h"

namespace engine {
class GameObject;
}
class MainPage;

namespace content {

/// Registers the fly-off templates of the eight resources that fly to their counters (coins, premium
/// currency, XP, dash points, coin walls, coin showers, giant coins, wheel spins) and adds their rows to
/// the resource catalogue.
void RegisterFlyoffTemplates(std::vector<ResourceRecords::ResourceMetaData>& rows);

/// Gives the fly-off manager its panels, shared "+N" label, burst, fly-off resources and the HUD's
/// counters, and the collect animation its container and icon sets.
void BuildFlyoffs(engine::GameObject* ui_root, MainPage* page);

}  // namespace content
