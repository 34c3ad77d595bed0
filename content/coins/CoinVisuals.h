#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

struct CoinKind;

/// Gives a coin template its visible model and answers the model's transform (the coin's display
/// object). This is the one place where the coin's look is chosen.
engine::Transform* DressCoinTemplate(engine::GameObject* coin, const CoinKind& kind);

}  // namespace content
