#pragma once
#include <string>

#include "app/modules/Module.h"

/// Delivers the rewards won away from the machine that the save keeps pending: player resources go to
/// the wallet at once; coins, then prizes, then badge pieces drop into the machine one at a time,
/// `m_time_between_coin_spawn` apart. One delivery runs at a time; a later call waits for it and then
/// delivers what is left.
///
/// Every unit leaves its entry in the save as it is delivered, and every granted resource as it is
/// granted: a save taken during a delivery holds each unit once, on the field or still pending, so a
/// game that stops mid-delivery neither doubles nor loses one. A unit that cannot be delivered (no
/// machine, no coin of that id, no prize or badge system) stays pending for the next delivery.
class PendingRewardManager : public Module<PendingRewardManager> {
    DECLARE_COMPONENT(PendingRewardManager)
public:
    float m_time_between_coin_spawn = 0.5f;
    /// While set, the delivery holds before each unit; nothing in the game sets it.
    bool pause = false;
    std::string debugCoinID;

    /// Grants the pending player resources, then starts a delivery of the pending units.
    void HandlePendingRewards();
    bool RewardsAreSpawning() const { return isSpawnning; }
    /// Spawns one coin of `debugCoinID` as a pending coin is spawned.
    void DebugSpawnSpecificCoin();

    /// Units delivered this run (coins, prizes, badge pieces).
    static inline int s_units_delivered = 0;
    static void ResetStatics() { s_units_delivered = 0; }
    /// One pending coin into the current machine: "1001" drops a giant coin, any other id spawns that
    /// coin at a random marker. False when the machine has no such coin (or there is no machine).
    static bool SpawnCoinForDelivery(const std::string& id);

protected:
    void AttemptToInitialize() override;

private:
    engine::Routine SpawnReward();
    void GrantPendingResources();

    bool isSpawnning = false;
    /// Giant coins that came onto the field (a pending "1001" leaves its entry when its coin came).
    int m_giants_spawned = 0;
};
