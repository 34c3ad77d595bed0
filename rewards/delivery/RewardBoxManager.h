#pragma once
#include <map>
#include <string>
#include <vector>

#include "app/framework/time/GameTimers.h"
#include "app/modules/Module.h"
#include "engine/tween/Ease.h"
#include "rewards/delivery/RewardBoxBehaviour.h"

/// The box that holds the prizes bought in the prize offer dialog until their prize line drops them:
/// it moves between four anchors of the interface (default out of sight, hanging at the screen's
/// edge, collect in the middle, spawn over the machine's reward-box point) and shows the held prizes'
/// models in its slots.
class RewardBoxManager : public Module<RewardBoxManager> {
    DECLARE_COMPONENT(RewardBoxManager)
public:
    enum class RewardBoxState { None = 0, Hang = 1, CollectReward = 2, SpawnReward = 3 };
    static constexpr float kMoveSeconds = 0.5f;

    // Set in the scene.
    engine::Handle<RewardBoxBehaviour> rewardBox;
    engine::Handle<engine::Transform> hangingLocation, collectLocation, spawnLocation, defaultLocation;

    RewardBoxState State() const { return currentState; }
    bool HasPendingPrize() const { return !prizeDic.empty(); }
    int DisplayedCount(const std::string& prizeID) const;

    void PrepareToCollect();
    void BackToHanging();
    void PrepareToSpawn();
    void BackToDefault();
    /// Shows a model of `displayTemplate` for the prize in slot `slotIndex` (flying there from
    /// `startPosition` unless `skipAnimation`); a slot the box does not have is refused (logged).
    void AddPrizeToDisplay(const std::string& prizeID, const engine::GameObject* displayTemplate,
                           const engine::Vector3& startPosition, int slotIndex, bool skipAnimation);
    /// Sends the prize's first model to the interface position of `worldTarget`, then back to its pool;
    /// false when the box holds none.
    bool RemovePrize(const std::string& prizeID, const engine::Vector3& worldTarget);

    /// The spawn anchor's parent over the machine's reward-box point.
    engine::Vector3 SpawnPoint() const { return m_spawn_point; }

protected:
    /// Needs the current machine.
    void AttemptToInitialize() override;

private:
    void MoveTo(engine::Transform* anchor, engine::Ease ease);

    RewardBoxState currentState = RewardBoxState::None;
    std::map<std::string, std::vector<engine::Handle<engine::GameObject>>> prizeDic;
    engine::Vector3 m_spawn_point;
    /// The delayed second half of a return: cancelled by any later move.
    ScopedTimer m_delayed_move;
};
