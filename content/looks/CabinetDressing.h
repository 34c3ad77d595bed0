#pragma once
#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Material;
class Renderer;
}  // namespace engine

namespace content::looks {

/// One segmented progress light as the machine drives it: a renderer per segment in lighting order,
/// a glow per segment (hidden; shown while its segment is lit), the lit and the unlit segment
/// material. The lit material is also the one whose colour blinks when the light completes.
struct IndicatorLook {
    std::vector<engine::Renderer*> segments;
    std::vector<engine::GameObject*> decorations;
    std::shared_ptr<engine::Material> active;
    std::shared_ptr<engine::Material> inactive;
};

/// What `DressCabinet` built that the machine hooks up.
struct CabinetLook {
    engine::GameObject* root = nullptr;       // "Cabinet", the static visuals
    IndicatorLook premium;                    // premium-coin cooldown (green)
    IndicatorLook special;                    // special-coin meter (amber)
    IndicatorLook mysteryBox;                 // mystery box (violet)
    engine::GameObject* dropStrip = nullptr;  // the glowing band over the drop zone
};

/// Builds the cabinet's visuals under `machine_root` (the machine template's object, which stands at
/// the world origin): the glossy board, gutters, front lip and collection chute, side guides, glass
/// side panels with bright edges, the cabinet body, the scraper with the three segmented lights, the
/// drop strip and the name plate. The plow and the raisable side walls under the root (found by their
/// components) are dressed too, and the plain stand-in visuals of the physics content (renderers on
/// objects named "Visual") are switched off. Visual only: no colliders. Dressing again replaces the
/// old visuals. A null root gives an empty result.
CabinetLook DressCabinet(engine::GameObject* machine_root);

/// Gives the plow its looks under a child "Model": a steel block with a chrome face plate and a
/// glowing top trim, sized to its box collider (or the machine's plow size), drawn interpolated.
void DressPlow(engine::GameObject* plow);

/// Gives a raisable side wall its looks: a tinted glass slab with a glowing top edge, sized to its box
/// collider, drawn interpolated.
void DressCoinWall(engine::GameObject* wall);

}  // namespace content::looks
