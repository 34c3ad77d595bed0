/*
 * Passes a contact with the tower's box layer on to the tower creator, which decides from its own
 * state whether the tower collapses; other layers are ignored.
 */
#include "machine/tower/CoinTowerCollapseTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "machine/tower/CoinTowerCreator.h"
#include "machine/tower/CoinTowerLayers.h"

void CoinTowerCollapseTrigger::OnCollisionEnter(const engine::Collision& collision) {
    const engine::Collider* other = collision.collider;
    if (!other || other->gameObject()->layer() != CoinTowerLayers::TowerBox)
        return;
    if (CoinTowerCreator* creator = CoinTowerCreator::Instance())
        creator->CollapseCoinTower();
}
