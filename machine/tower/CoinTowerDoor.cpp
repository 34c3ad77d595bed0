/*
 * Opens and closes a two-leaf floor door. Opening and resetting run through the same two helpers,
 * one for the leaves and one for the collar's parts and colliders, so the two paths stay mirror
 * images. The lights are the exception: opening switches them on from a coroutine after a delay,
 * while a reset turns them off at once.
 */
#include "machine/tower/CoinTowerDoor.h"

#include "engine/tween/Tweens.h"

void CoinTowerDoor::Initialize() {
    gameObject()->SetActive(true);
}

void CoinTowerDoor::OpenCoinTowerDoor() {
    m_is_open = true;
    SetLeaves(true, OPEN_SECONDS);
    // Opening twice in a row restarts the delay instead of leaving two timers running.
    StopCoroutine(m_decoration_routine);
    m_decoration_routine = StartCoroutine(DecorationAfter(DECORATION_DELAY));
    SetColliders(true);
}

void CoinTowerDoor::ResetTowerDoor() {
    m_is_open = false;
    // Without this, a reset within the delay would let the pending routine light a closed door.
    StopCoroutine(m_decoration_routine);
    SetLeaves(false, 0.0f);
    if (engine::GameObject* lights = decoration.get())
        lights->SetActive(false);
    SetColliders(false);
}

void CoinTowerDoor::PlayDoorDecorationAnimation() {
    if (engine::GameObject* lights = decoration.get())
        lights->SetActive(true);
}

bool CoinTowerDoor::IsDecorationOn() const {
    const engine::GameObject* lights = decoration.get();
    return lights && lights->activeSelf();
}

CoinTowerDoor* CoinTowerDoor::OfMachine(const engine::Component* machine) {
    if (!machine)
        return nullptr;
    return machine->gameObject()->GetComponentInChildren<CoinTowerDoor>(true);
}

engine::Routine CoinTowerDoor::DecorationAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    PlayDoorDecorationAnimation();
}

void CoinTowerDoor::SetLeaves(bool open, float seconds) {
    const float sides[] = {-1.0f, 1.0f};
    engine::Transform* leaves[] = {leftLeaf.get(), rightLeaf.get()};
    for (int i = 0; i < 2; ++i) {
        engine::Transform* leaf = leaves[i];
        if (!leaf)
            continue;
        // A slide still running from an earlier opening would otherwise keep moving the leaf after
        // it has been placed here.
        engine::Tweens::Kill(leaf);
        // The closed height is read on the first call, before any drop is applied, so repeated
        // openings do not sink the leaf further each time.
        if (!m_leaf_heights_known)
            m_closed_leaf_y[i] = leaf->localPosition().y;
        // Closed, the two leaves meet in the middle; open, each has dropped under the floor and slid
        // out by its travel, uncovering the opening.
        const float x = sides[i] * (0.5f * leafTravel + (open ? leafTravel : 0.0f));
        // Height changes at once and only x is tweened. With a leafTravel of 0.5 the leaves rest
        // at x = -0.25 and 0.25 when closed, and slide to -0.75 and 0.75 when open.
        engine::Vector3 p = leaf->localPosition();
        p.y = m_closed_leaf_y[i] - (open ? LEAF_SINK : 0.0f);
        if (seconds <= 0.0f)
            p.x = x;
        leaf->set_localPosition(p);
        if (seconds > 0.0f)
            engine::Tweens::LocalMoveX(leaf, x, seconds);
    }
    m_leaf_heights_known = true;
}

bool CoinTowerDoor::AreCollidersEnabled() const {
    // An empty list would pass the loop below and report true.
    if (doorColliders.empty())
        return false;
    for (const auto& handle : doorColliders) {
        const engine::Collider* collider = handle.get();
        if (!collider || !collider->enabled())
            return false;
    }
    return true;
}

void CoinTowerDoor::SetColliders(bool enabled) {
    if (engine::GameObject* parts = openParts.get())
        parts->SetActive(enabled);
    for (const auto& handle : doorColliders)
        if (engine::Collider* collider = handle.get())
            collider->set_enabled(enabled);
}
