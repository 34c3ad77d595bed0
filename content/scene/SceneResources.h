#pragma once

class SpawnPoolManager;

namespace content {

/// Ids of the resource catalogue ("ResourceRecords") and the templates they name.
struct ResourceIds {
    static constexpr int IconCoin = 101;
    static constexpr int IconCash = 102;
    static constexpr int IconXP = 103;
    static constexpr int IconVipPoint = 104;
};

/// Registers the resource catalogue and the templates its rows name (the resource icons that reward
/// widgets, fly-offs and choreographies load by id). Idempotent: a second run replaces the first.
void RegisterResources();

/// Gives the spawn pools their elements: the icons that fly often are pre-made at start-up.
void BuildSpawnPools(SpawnPoolManager& pools);

}  // namespace content
