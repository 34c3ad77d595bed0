#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/config/TableTypes.h"
#include "data/rows/ChestData.h"
#include "engine/core/Core.h"
#include "rewards/chests/ChestReward.h"

#include "rewards/chests/ChestDisplay.h"

/// One chest: the rewards rolled for its `ChestData` row under its owner's key, kept in the save from
/// the first roll until the chest is opened, torn down or reset, and its pooled display model.
class Chest : public std::enable_shared_from_this<Chest> {
public:
    using Callback = std::function<void()>;

    /// Rolls, or restores from the save, the rewards of `data` under "{parent}_{chest id}", and takes a
    /// display model from the pool (inactive until a page shows it). Use `ChestManager::GenerateChest`.
    Chest(RowPtr<ChestData> data, const std::string& parent_id);
    ~Chest();
    Chest(const Chest&) = delete;
    Chest& operator=(const Chest&) = delete;

    const std::vector<ChestReward>& Rewards() const { return m_rewards; }
    ChestDisplay* ChestObject() const { return m_display.get(); }
    const RowPtr<ChestData>& Data() const { return m_data; }
    const std::string& Identifier() const { return m_save_key; }
    bool IsInitialized() const { return m_initialized; }
    /// True when the rewards came out of the save instead of a new roll.
    bool WasRestored() const { return m_restored; }

    /// Opens the chest: adds every reward (the dash-point row too) to the pending rewards, removes the
    /// save entry and shows the chest reward dialog. Every call adds the rewards again; the caller
    /// keeps its own claimed flag.
    void ShowRewardChest(Callback onHide, bool processRewardWhenHide);
    /// Removes the save entry, empties the rewards and returns the model to the pool.
    void Teardown();
    /// Removes the save entry and rolls again.
    void ResetChest();
    /// The last reward whose type and configured reward id are these, else null.
    const ChestReward* GetRewardDataFromTypeAndID(ChestRewardType type, const std::string& rewardID) const;

    /// The rolled rewards of `data` for the window, sorted, without saving, without a dash-point row and
    /// without presentation; empty (logged) when the group has too few candidates.
    static std::vector<ChestReward> RollRewards(const ChestData& data, const ChestReward::Window& window);
    /// Orders reward row ids as the chest lists them: case-insensitive first, then by code points.
    static bool IdLess(const std::string& a, const std::string& b);

private:
    void GenerateRewards();
    bool RestoreRewards();
    void SaveRewards() const;
    void RemoveSaveEntry() const;
    void TakeDisplayModel();

    RowPtr<ChestData> m_data;
    std::string m_save_key;
    std::vector<ChestReward> m_rewards;
    engine::Handle<ChestDisplay> m_display;
    bool m_initialized = false;
    bool m_restored = false;
};
