#pragma once
#include "data/progression/PlayerResourceType.h"
#include "rewards/delivery/RewardBase.h"

/// Pays any wallet resource with the change type `Reward`. Slot-machine spins also open the slot
/// machine page when the player may be interrupted; the main page comes back when it closes.
class RewardPlayerResource : public RewardBase {
    DECLARE_COMPONENT(RewardPlayerResource)
public:
    PlayerResourceType m_player_resource_type = PlayerResourceType::Invalid;

    std::string NameSingular() const override;
    std::string NamePlural() const override;
    /// Quest tokens and wheel spins take their weight and amount from the A/B variables.
    void Awake() override;

protected:
    void give_reward_internal(int reward_level) override;

private:
    static void OpenSlotMachinePage();
};
