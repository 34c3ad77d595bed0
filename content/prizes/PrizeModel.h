#pragma once
#include <array>
#include <memory>
#include <vector>

#include "data/rows/Rarity.h"
#include "engine/core/Math.h"

namespace engine {
class Mesh;
class Material;
}  // namespace engine

namespace content::prizes {

/// The figure a prize line's four prizes share.
enum class PrizeShape {
    Camera,
    Car,
    Ring,
    Gyro,
    Pinata,
    Lipstick,
    Dagger,
    Plane,
    Lighter,
    Guitar,
    Hat,
    Marmot,
    Headphone,
    Skateboard,
    BoxingGloves,
    Cellphone,
    Switch,
};

/// A line's colours: the figure's body and its second colour.
struct PrizePalette {
    engine::Color body;
    engine::Color accent;
};

/// One solid part of a prize's collision shape, in the prize's own space.
struct PrizeBox {
    engine::Vector3 center;
    engine::Vector3 size;
};

/// A prize figure: a mesh of four sub-meshes (body, accent, rarity trim, dark details) standing on a
/// round plinth, the boxes that approximate it for physics and its mass.
struct PrizeModelData {
    std::shared_ptr<engine::Mesh> mesh;
    std::vector<PrizeBox> colliders;
    float mass = 0.0f;
};

/// The figure of a shape, built once per shape and shared by its four prizes (their materials differ).
const PrizeModelData& PrizeModel(PrizeShape shape);

/// The four materials of a prize: the line's body and accent colours finished by rarity (matte,
/// satin, glossy, glowing), the plinth's metal of the rarity (bronze, silver, gold, diamond) and the
/// dark details.
std::vector<std::shared_ptr<engine::Material>> PrizeMaterials(const PrizePalette& palette, Rarity rarity);

/// Every figure is built this much larger than modelled (the modelled sizes are coin-sized).
inline constexpr float kFigureScale = 1.6f;
/// Height and radius of the plinth every figure stands on, as modelled.
inline constexpr float kPlinthHeight = 0.06f;
inline constexpr float kPlinthRadius = 0.2f;

}  // namespace content::prizes
