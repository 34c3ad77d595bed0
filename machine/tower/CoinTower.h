#pragma once
#include "engine/core/Core.h"
#include "engine/physics/CapsuleCollider.h"

/// Marks the coin tower's object and holds its capsule collider.
class CoinTower : public engine::Component {
    DECLARE_COMPONENT(CoinTower)
public:
    engine::Handle<engine::CapsuleCollider> capsuleCollider;
};
