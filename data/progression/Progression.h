#pragma once
#include <array>
#include <functional>
#include <set>
#include <string>

#include "app/modules/Module.h"
#include "data/config/TableTypes.h"
#include "data/progression/ProgressionView.h"
#include "data/rows/LevelData.h"
#include "data/rows/UpgradeType.h"
#include "data/rows/VIPData.h"
#include "data/screens/LevelUpDialogView.h"

/// XP, levels, VIP levels and the upgrade values. XP is counted within the current level; the XP a
/// level needs follows ceil(a * previous + b) with a and b from the level's band. A level-up grants
/// the band's coins, premium currency and VIP points (when the level-up dialog is collected) and
/// stores a single-reward chest in the save, dropped onto the machine later. Main thread only.
class Progression : public Module<Progression>, public ProgressionView {
    DECLARE_COMPONENT(Progression)
public:
    static constexpr int kLastUpgradeDebugType = 21;

    // Scene settings.
    float timeBetweenRewardSpawn = 0.5f;
    bool pauseRewardSpawn = false;
    bool enableUpgradeDebug = false;
    /// Debug value per upgrade type 1 to 21 (index = type number; index 0 unused).
    std::array<float, kLastUpgradeDebugType + 1> upgradeDebugValues = DefaultUpgradeDebugValues();
    int debugTargetLevel = 0;

    /// Drops one reward coin of the given id onto the machine ("1001" is the giant coin); set by the
    /// machine. While unset, stored level-up rewards stay in the save.
    std::function<void(const std::string& coin_id)> rewardCoinDropper;

    // Events.
    static inline engine::Event<int, int> on_level_change_event;  ///< (current level, previous level)
    static inline engine::Event<int, int> on_xp_changed_event;    ///< (XP, delta)
    static inline engine::Event<> OnVipLevelChangeEvent;
    engine::Event<int> onCurrentLevelChangeEvent;
    engine::Event<float> onLevelProgressChangeEvent;
    engine::Event<bool> OnLevelUpChangeEvent;

    /// The level of the registered instance; 0 when there is none.
    static int CurrentPlayerLevel() { return Instance() ? Instance()->CurrentLevel() : 0; }

    int CurrentLevel() const override { return m_current_level; }
    void set_CurrentLevel(int level);
    int CurrentXP() const { return m_current_xp; }
    int NextLevelXPRequirement() const { return m_next_level_xp_requirement; }
    float LevelProgress() const { return m_level_progress; }
    void set_LevelProgress(float value);
    int LevelProgressPercentage() const { return m_level_progress_percentage; }
    bool HasLoadedXp() const { return m_has_loaded_xp; }
    const RowPtr<LevelData>& CurrentLevelData() const { return currentLevelData; }

    /// Adds XP (capped at early levels when asked) and levels up as far as it reaches.
    void add_xp(int delta, bool use_xp_cap);
    int apply_xp_cap_for_early_levels(int xp) const;
    /// XP needed to complete `level` when the level before needed `previous`; moves `CurrentLevelData`
    /// to that level's band. At least 1.
    int calc_xp_to_reach_next_level(int level, int previous);

    /// The current value of an upgradeable quantity: the upgrade row's amount at the stored level.
    float GetUpgradePropertyByType(UpgradeType type) const override;
    int VipLevel() const override;

    void AddToVIPPoints(int amount);
    int CurrentVIPPoints() const;
    RowPtr<VIPData> CurrentVIPData() const;
    bool IsMaxVipLevel() const;

    /// Grants one level row's premium currency, VIP points and coins through the wallet.
    void GiveLevelUpReward(const RowPtr<LevelData>& row);
    /// Drops the level-up rewards stored in the save onto the machine.
    void HandleLevelUpReward();
    /// Writes XP and level into the save record (after the load only).
    void save();

    bool isCachingLevelUpReward() const { return levelUpCounter > 0; }
    void set_isCachingLevelUpReward(bool value);
    int LevelUpCounter() const { return levelUpCounter; }
    int ExtraCoinsAfterGiantBonus() const { return 0; }

    void SetLevelUpDialog(LevelUpDialogView* dialog) { m_level_up_dialog = dialog; }

    // Developer operations.
    void DebugIncreaseLevel(int times);
    void debug_increase_level() { DebugIncreaseLevel(debugTargetLevel); }
    void debug_print_xp_for_levels(int n);
    void debug_test() const;

    static void ResetStatics();

protected:
    void AttemptToInitialize() override;

private:
    static std::array<float, kLastUpgradeDebugType + 1> DefaultUpgradeDebugValues();
    static RowPtr<LevelData> FindLevelRow(int level);
    /// The highest level the level table names (its last row's `level_min`), at least 1.
    static int HighestTableLevel();
    /// The requirement of the level below `level`, as the recurrence gives it from level 1.
    int RequirementBefore(int level);

    void load();
    void level_up();
    void StoreLevelUpChestReward(const RowPtr<LevelData>& row);
    void ShowOrRefreshLevelUpDialog();
    void ShowLevelUpDialog();
    void OnPageOrPopupChanged();
    void recalculate_current_level_progress();
    engine::Routine ShowLevelUpDialogRoutine();
    engine::Routine SpawnLevelUpReward();

    int m_previous_level_xp_requirement = 0;
    int m_current_xp = 0;
    int m_current_level = 0;
    int m_next_level_xp_requirement = 0;
    float m_level_progress = 0.0f;
    int m_level_progress_percentage = 0;
    bool m_has_loaded_xp = false;
    RowPtr<LevelData> currentLevelData;

    int levelUpCounter = 0;
    RowPtr<LevelData> cachedLevelData;
    int cachedLevel = 0;
    bool m_routine_running = false;
    bool areRewardsSpawning = false;
    LevelUpDialogView* m_level_up_dialog = nullptr;
    mutable std::set<UpgradeType> m_reported_missing_upgrades;
};
