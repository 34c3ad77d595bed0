/*
 * Counts completed rewarded videos, once globally and once on the placement that asked, and keeps
 * the counters in the player save. A request leaves its placement in s_last_placement_shown; when
 * the platform reports a granted reward, the listener updates the global values, passes the video
 * to that placement's record and clears the pending placement. The records are rebuilt from the
 * video table at initialisation, and each loads its own counters from the save. Caps and cooldowns
 * are tracked here but do not stop a video.
 */
#include "store/ads/IncentivizedInfo.h"

#include <algorithm>

#include "app/host/Platform.h"
#include "data/config/DataManager.h"
#include "data/save/SavedDataManager.h"

using engine::DateTime;
using engine::Log;
using engine::TimeSpan;

namespace {

// May be null. The helpers below then return their fallback on reading and drop the value on
// writing, so counters live in memory alone.
SavedDataManager::PlayerSave* Save() {
    return SavedDataManager::playerSave();
}

DateTime LoadDate(const std::string& key, DateTime fallback) {
    const auto* save = Save();
    return save ? save->get_date(key, fallback) : fallback;
}

void StoreDate(const std::string& key, DateTime date) {
    if (auto* save = Save())
        save->set_date(key, date);
}

int LoadInt(const std::string& key) {
    const auto* save = Save();
    return save ? save->get_int(key, 0) : 0;
}

void StoreInt(const std::string& key, int value) {
    if (auto* save = Save())
        save->set_int(key, value);
}

/// Seconds of `cooldown` left since `last`; 0 when there is no cooldown.
float CooldownLeft(TimeSpan cooldown, DateTime last) {
    if (cooldown.TotalSeconds() <= 0.0)
        return 0.0f;
    // With a 60 second cooldown, a video 45 seconds ago leaves 15; one 90 seconds ago gives -30,
    // raised to 0. A last date of MinValue, meaning no video yet, also gives 0.
    const double left = cooldown.TotalSeconds() - (DateTime::Now() - last).TotalSeconds();
    return static_cast<float>(std::max(0.0, left));
}

}  // namespace

// ---- one placement ----

std::string Incentivized::KeyOf(IncentVideoPlacement placement, const char* field) {
    // These strings are the save format: changing a field name or a placement's enum text makes
    // the saved counters unreachable, and the record starts from zero.
    return "Incentivized::" + EnumText(placement) + "::" + field;
}

void Incentivized::Init(const IncentVideoData& row) {
    FrequencyCap = row.frequencyCap;
    // The table's units differ: resetTime is in hours, cooldown in seconds.
    FrequencyCapTimeBlock = TimeSpan::FromHours(row.resetTime);
    Cooldown = TimeSpan::FromSeconds(row.cooldown);
    // Must be set before the three loads below, whose keys are built from it.
    PlacementType = row.type;
    FrequencyCapTimesShown = LoadInt(KeyOf(PlacementType, "FrequencyCapTimesShown"));
    // A placement without a saved date gets MinValue, which counts as a window long over, so its
    // first video opens a new one.
    FrequencyCapResetDate = LoadDate(KeyOf(PlacementType, "FrequencyCapResetDate"), DateTime::MinValue());
    LastShownDate = LoadDate(KeyOf(PlacementType, "LastShownDate"), DateTime::MinValue());
}

void Incentivized::shown() {
    const DateTime now = DateTime::Now();
    // The window is fixed by its first video and does not slide. With a 24 hour block, a video at
    // 10:00 sets the count to 1 and the end to 10:00 the next day; one at 15:00 makes it 2; one
    // after that end starts again at 1.
    if (now <= FrequencyCapResetDate) {
        ++FrequencyCapTimesShown;
    } else {
        FrequencyCapResetDate = now + FrequencyCapTimeBlock;
        StoreDate(KeyOf(PlacementType, "FrequencyCapResetDate"), FrequencyCapResetDate);
        FrequencyCapTimesShown = 1;
    }
    // The count changes in both branches and is stored each time, while the reset date is stored
    // just when a new window opens.
    StoreInt(KeyOf(PlacementType, "FrequencyCapTimesShown"), FrequencyCapTimesShown);
    LastShownDate = now;
    StoreDate(KeyOf(PlacementType, "LastShownDate"), LastShownDate);
}

float Incentivized::CooldownTimeRemaining() const {
    return CooldownLeft(Cooldown, LastShownDate);
}

void Incentivized::debug_reset_frequency_cap() {
    FrequencyCapTimesShown = 0;
    // With the window's end at MinValue, the next completed video takes the new-window branch of
    // shown() and stores a count of 1.
    FrequencyCapResetDate = DateTime::MinValue();
    StoreDate(KeyOf(PlacementType, "FrequencyCapResetDate"), FrequencyCapResetDate);
}

void Incentivized::debug_reset_cooldown() {
    // MinValue makes CooldownTimeRemaining return 0 from now on, until the next completed video.
    LastShownDate = DateTime::MinValue();
    StoreDate(KeyOf(PlacementType, "LastShownDate"), LastShownDate);
}

std::string Incentivized::ToString() const {
    return EnumText(PlacementType) + " - " + std::to_string(FrequencyCapTimesShown) + " - " +
           std::to_string(FrequencyCap);
}

// ---- the placements ----

void IncentivizedInfo::AttemptToInitialize() {
    // The global values come from the "Global" row. A table without it still starts: the global
    // counters then run without a cap, window or cooldown.
    if (RowPtr<IncentVideoData> global =
            DataManager::GetIncentVideoDataByType(IncentVideoPlacement::Global)) {
        GlobalCooldown = TimeSpan::FromSeconds(global->cooldown);
        GlobalFrequencyCap = global->frequencyCap;
        GlobalFrequencyCapTimeBlock = TimeSpan::FromHours(global->resetTime);
    } else {
        GlobalCooldown = TimeSpan();
        GlobalFrequencyCap = 0;
        GlobalFrequencyCapTimeBlock = TimeSpan();
        Log::Warning(
            "IncentivizedInfo: the video table has no Global row; the global counters run unlimited");
    }
    LastShownDate = LoadDate(GLOBAL_LAST_SHOWN_KEY, DateTime::MinValue());
    GlobalFrequencyCapTimesShown = LoadInt(GLOBAL_TIMES_SHOWN_KEY);
    GlobalFrequencyCapResetDate = LoadDate(GLOBAL_RESET_DATE_KEY, DateTime::MinValue());
    // Paired with the Remove in AttemptToTeardown, so the module hears rewards just while it is
    // running.
    Platform::OnRewardGrantedEvent.Add(this, &IncentivizedInfo::on_reward_granted_listener);
    // Emptied first so that no record survives from an earlier initialisation. If two rows share a
    // type, the later one replaces the earlier.
    m_incentivized_placements.clear();
    for (const RowPtr<IncentVideoData>& row : DataManager::incentiveDataList)
        if (row)
            m_incentivized_placements.insert_or_assign(row->type, Incentivized(*row));
}

// Nothing needs saving here because each counter is stored as it changes. Pointers obtained from
// get_placement are invalid after the clear.
void IncentivizedInfo::AttemptToTeardown() {
    Platform::OnRewardGrantedEvent.Remove(this, &IncentivizedInfo::on_reward_granted_listener);
    m_incentivized_placements.clear();
}

// Returns a pointer into the module's map, so callers borrow it and must not keep it beyond
// teardown. Null means that the module is not there or the table has no row for the placement.
Incentivized* IncentivizedInfo::get_placement(IncentVideoPlacement placement_type) {
    IncentivizedInfo* self = Instance();
    if (!self)
        return nullptr;
    auto it = self->m_incentivized_placements.find(placement_type);
    return it == self->m_incentivized_placements.end() ? nullptr : &it->second;
}

bool IncentivizedInfo::placement_available(IncentVideoPlacement placement_type) {
    const Incentivized* record = get_placement(placement_type);
    return record && record->can_show_incentivized();
}

// There is one pending placement at a time: a later request for a placement with a record replaces
// the earlier one.
void IncentivizedInfo::incentivized_shown(IncentVideoPlacement placement_type) {
    if (get_placement(placement_type))
        s_last_placement_shown = placement_type;
}

void IncentivizedInfo::on_reward_granted_listener() {
    // A reward with no pending placement is not counted at all, not even globally.
    if (s_last_placement_shown == IncentVideoPlacement::Invalid)
        return;
    const DateTime now = DateTime::Now();
    LastShownDate = now;
    StoreDate(GLOBAL_LAST_SHOWN_KEY, LastShownDate);
    // The same window rule as Incentivized::shown(), with the global block and count.
    if (now <= GlobalFrequencyCapResetDate) {
        ++GlobalFrequencyCapTimesShown;
    } else {
        GlobalFrequencyCapResetDate = now + GlobalFrequencyCapTimeBlock;
        StoreDate(GLOBAL_RESET_DATE_KEY, GlobalFrequencyCapResetDate);
        GlobalFrequencyCapTimesShown = 1;
    }
    StoreInt(GLOBAL_TIMES_SHOWN_KEY, GlobalFrequencyCapTimesShown);
    if (Incentivized* record = get_placement(s_last_placement_shown))
        record->shown();
    // Cleared last, after the record has been looked up with it. A second reward event without a
    // new request then stops at the check above.
    s_last_placement_shown = IncentVideoPlacement::Invalid;
}

float IncentivizedInfo::GlobalCooldownTimeRemaining() const {
    return CooldownLeft(GlobalCooldown, LastShownDate);
}

void IncentivizedInfo::debug_reset_frequency_cap() {
    // Invalid selects the global values; a placement without a record matches neither branch and
    // nothing is reset.
    if (debug_placement == IncentVideoPlacement::Invalid) {
        GlobalFrequencyCapTimesShown = 0;
        GlobalFrequencyCapResetDate = DateTime::MinValue();
        StoreDate(GLOBAL_RESET_DATE_KEY, GlobalFrequencyCapResetDate);
    } else if (Incentivized* record = get_placement(debug_placement)) {
        record->debug_reset_frequency_cap();
    }
}

// Chooses its target as debug_reset_frequency_cap does, but moves the last-shown date and leaves
// counts and windows alone.
void IncentivizedInfo::debug_reset_cooldown() {
    if (debug_placement == IncentVideoPlacement::Invalid) {
        LastShownDate = DateTime::MinValue();
        StoreDate(GLOBAL_LAST_SHOWN_KEY, LastShownDate);
    } else if (Incentivized* record = get_placement(debug_placement)) {
        record->debug_reset_cooldown();
    }
}

void IncentivizedInfo::DebugLogInfo() const {
    for (const auto& [placement, record] : m_incentivized_placements)
        Log::Debug(record.ToString());
}
