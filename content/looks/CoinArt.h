#pragma once
#include <memory>

#include "content/looks/CoinLook.h"
#include "engine/core/Math.h"

namespace engine {
class Material;
class Texture;
}  // namespace engine

namespace content::looks {

/// The painted side of a coin: a colour texture and a normal map per look, laid out as `CoinModel`
/// maps them (face square, rim strip), and the lit material that shows them.
class CoinArt {
public:
    /// Colours and lighting of one look.
    struct Palette {
        engine::Color metal;   // border and edge
        engine::Color field;   // the sunken field
        engine::Color symbol;  // the relief on the field
        float metallic = 1.0f;
        float specular = 1.2f;
        float shininess = 80.0f;
        float reflection = 0.4f;
    };

    static const Palette& PaletteOf(CoinLook look);
    /// The look's colour texture and normal map, painted once per process and shared (immutable).
    static std::shared_ptr<engine::Texture> ColorTexture(CoinLook look);
    static std::shared_ptr<engine::Texture> NormalTexture(CoinLook look);
    /// A new lit material of the look (its own instance, so a template may tint it without touching
    /// others).
    static std::shared_ptr<engine::Material> NewMaterial(CoinLook look);

    /// The two pictures of one look.
    struct Painted;

private:
    static const Painted& PaintedOf(CoinLook look);
};

}  // namespace content::looks
