#pragma once
#include "engine/core/Core.h"

/// A solid collider near the front of the field: the tower's box hitting it collapses the tower.
class CoinTowerCollapseTrigger : public engine::Component {
    DECLARE_COMPONENT(CoinTowerCollapseTrigger)
public:
    void OnCollisionEnter(const engine::Collision& collision) override;
};
