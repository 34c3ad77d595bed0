#pragma once
#include "content/looks/CoinLook.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content::looks {

/// The size of a coin's model.
struct CoinSize {
    float diameter = 0.0f;
    float thickness = 0.0f;
};

/// The model size of a plain coin and of the giant coin when the template gives none.
CoinSize DefaultCoinSize(CoinLook look);

/// Gives a coin template its looks: a child "Model" drawing the coin mesh with the look's material,
/// and an `InterpolatedPose` on the template so the coin glides between physics steps. The model is
/// sized to the template's box collider (its x/z size is the diameter, its y size the thickness) when
/// it has one, else to `DefaultCoinSize`. Renderers already on the template itself (plain stand-in
/// visuals) are disabled. Dressing twice replaces the model. Returns the model's transform (the coin's
/// display object), or null for a null template.
engine::Transform* DressCoin(engine::GameObject* coin_template, CoinLook look);
/// The same with an explicit model size.
engine::Transform* DressCoin(engine::GameObject* coin_template, CoinLook look, CoinSize size);

}  // namespace content::looks
