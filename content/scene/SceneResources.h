#pragma once

class SpawnPoolManager;

namespace content {

/// Ids of the resource catalogue ("ResourceRecords") and the templates they name.
struct ResourceIds {
    static constexpr int IconCoin = 101;
    static constexpr int IconCash = 102;
    static constexpr int IconXP = 103;
    static constexpr int IconVipPoint = 104;
    // The fly-offs of the eight resources that fly to their counters.
    static constexpr int FlyoffDashPoint = 201;
    static constexpr int FlyoffCoin = 202;
    static constexpr int FlyoffCash = 203;
    static constexpr int FlyoffXP = 204;
    static constexpr int FlyoffCoinWall = 205;
    static constexpr int FlyoffCoinShower = 206;
    static constexpr int FlyoffGiantCoin = 207;
    static constexpr int FlyoffWheelToken = 208;
};

/// Registers the resource catalogue and the templates its rows name (the resource icons that reward
/// widgets, fly-offs and choreographies load by id). Idempotent: a second run replaces the first.
void RegisterResources();

/// Gives the spawn pools their elements: the icons that fly often are pre-made at start-up.
void BuildSpawnPools(SpawnPoolManager& pools);

}  // namespace content
