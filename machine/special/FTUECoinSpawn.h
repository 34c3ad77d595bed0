#pragma once
#include "engine/core/Core.h"

/// One scripted first-time special coin: the coin template and the point whose nearest basic coin it
/// replaces.
struct FTUECoinSpawn {
    engine::Handle<engine::GameObject> m_coin;
    engine::Vector3 m_spawn_point{0.0f, 0.0913f, 0.0f};

    /// The coin template; none when it is missing.
    const engine::GameObject* Coin() const { return m_coin.get(); }
    const engine::Vector3& SpawnPoint() const { return m_spawn_point; }
};
