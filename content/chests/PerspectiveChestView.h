#pragma once

class GUIManager;
class PerspectiveChestManager;

namespace content {

/// The suitcase's perspective view under the module's object, which stands far from the machine: its
/// camera (the GUI registry's `suitcaseCamera`, drawing only the view's layer over the interface),
/// where the suitcase stands, the container of the bursting icons, the three suitcase effects and
/// the 3D coin and premium-currency icons.
void BuildPerspectiveChestView(PerspectiveChestManager& manager, GUIManager* gui);

}  // namespace content
