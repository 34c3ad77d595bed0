#pragma once
#include <deque>
#include <optional>

#include "rewards/delivery/RewardBase.h"

/// Drops the amount's coins of one template (by group and item) into the current machine: from the
/// giant-item marker, or from queued forced markers (one coin each), or from random markers; a coin
/// with neither keeps the previous coin's position.
class RewardCoinSpawn : public RewardBase {
    DECLARE_COMPONENT(RewardCoinSpawn)
public:
    std::string m_coin_group_id;
    std::string m_coin_item_id;
    bool m_use_random_spawn_location = false;

    /// Queues a marker for the next spawned coin; a missing marker is ignored.
    void add_force_spawn_transform(engine::Transform* marker);
    size_t QueuedForceSpawnTransforms() const { return m_force_spawn_transforms.size(); }

    /// The spawned coin's display name (with the machine's override), else the template's names.
    std::string NameSingular() const override;
    std::string NamePlural() const override;

protected:
    void give_reward_internal(int reward_level) override;

private:
    const std::string* cached_display_name() const;

    std::deque<engine::Handle<engine::Transform>> m_force_spawn_transforms;
    mutable std::optional<std::string> m_cached_display_name;
};
