#pragma once
#include <map>
#include <memory>
#include <string>

#include "app/modules/Module.h"
#include "data/rows/IncentVideoData.h"
#include "engine/platform/DateTime.h"

/// One rewarded-video placement's record: its row's cap, window and cooldown, and the counters of
/// its completed videos kept in the save ("Incentivized::<placement>::..."). The counters are for
/// reporting: a placement with a record can always show.
class Incentivized {
public:
    Incentivized() = default;
    explicit Incentivized(const IncentVideoData& row) { Init(row); }
    virtual ~Incentivized() = default;

    /// Copies the row and loads the record's three save keys.
    void Init(const IncentVideoData& row);
    /// Caps and cooldowns are recorded, not enforced.
    virtual bool can_show_incentivized() const { return true; }
    /// Counts one completed video in the current window (a new window when the last has ended).
    void shown();
    /// Seconds of cooldown left since the last completed video; 0 without a cooldown.
    float CooldownTimeRemaining() const;
    void debug_reset_frequency_cap();
    void debug_reset_cooldown();
    /// "placement - times shown - cap".
    std::string ToString() const;

    int FrequencyCap = 0;
    int FrequencyCapTimesShown = 0;
    engine::TimeSpan FrequencyCapTimeBlock;
    engine::DateTime FrequencyCapResetDate;
    engine::DateTime LastShownDate;
    engine::TimeSpan Cooldown;
    IncentVideoPlacement PlacementType = IncentVideoPlacement::Invalid;

    /// "Incentivized::<placement>::<field>".
    static std::string KeyOf(IncentVideoPlacement placement, const char* field);
};

/// The rewarded-video placements, one record per row of the video table, and the global counters of
/// completed videos. A completed video is counted on the placement of the request that started it.
class IncentivizedInfo : public Module<IncentivizedInfo> {
    DECLARE_COMPONENT(IncentivizedInfo)
public:
    static constexpr const char* GLOBAL_LAST_SHOWN_KEY = "Incentivized::GlobalLastShownDate";
    static constexpr const char* GLOBAL_TIMES_SHOWN_KEY = "Incentivized::GlobalFrequencyCapTimesShown";
    static constexpr const char* GLOBAL_RESET_DATE_KEY = "Incentivized::GlobalFrequencyCapResetDate";

    /// The placement has a record (a row in the video table) and may show.
    static bool placement_available(IncentVideoPlacement placement_type);
    /// Remembers the placement of the request being made, when it has a record.
    static void incentivized_shown(IncentVideoPlacement placement_type);
    /// The record of a placement, or null.
    static Incentivized* get_placement(IncentVideoPlacement placement_type);
    const std::map<IncentVideoPlacement, Incentivized>& IncentivizedPlacements() const {
        return m_incentivized_placements;
    }

    float GlobalCooldownTimeRemaining() const;
    bool GlobalCooldownActive() const { return GlobalCooldownTimeRemaining() > 0.0f; }
    void debug_reset_frequency_cap();
    void debug_reset_cooldown();
    void DebugLogInfo() const;

    engine::TimeSpan GlobalCooldown;
    engine::DateTime LastShownDate;
    int GlobalFrequencyCapTimesShown = 0;
    engine::TimeSpan GlobalFrequencyCapTimeBlock;
    int GlobalFrequencyCap = 0;
    engine::DateTime GlobalFrequencyCapResetDate;
    /// Placement whose record the developer resets act on; Invalid acts on the global values.
    IncentVideoPlacement debug_placement = IncentVideoPlacement::Invalid;

    /// Placement of the request waiting for its video (Invalid: none).
    static IncentVideoPlacement LastPlacementShown() { return s_last_placement_shown; }
    static void ResetStatics() { s_last_placement_shown = IncentVideoPlacement::Invalid; }

protected:
    void AttemptToInitialize() override;
    void AttemptToTeardown() override;

private:
    void on_reward_granted_listener();

    std::map<IncentVideoPlacement, Incentivized> m_incentivized_placements;
    static inline IncentVideoPlacement s_last_placement_shown = IncentVideoPlacement::Invalid;
};
