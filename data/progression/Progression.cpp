/*
 * Turns earned XP into levels, pays for completed levels, raises the VIP level and looks up
 * upgrade values, using the config tables and the loaded save. Initialisation runs load() first,
 * because save() writes nothing until it has succeeded. XP then enters through add_xp, which calls
 * level_up for each requirement passed; level_up keeps the finished level's row for the dialog and
 * stores its chest coins in the save. levelUpCounter ties these steps together: above zero means a
 * reward still awaits collection, and page or popup changes then bring the dialog up. Stored coins
 * are dropped later by a coroutine, one at a time.
 */
#include "data/progression/Progression.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "app/device/PerformanceTracker.h"
#include "app/gui/GUIPage.h"
#include "app/gui/GUIPopup.h"
#include "app/host/FlurryAnalysis.h"
#include "app/host/Platform.h"
#include "app/startup/GameShell.h"
#include "data/config/DataManager.h"
#include "data/progression/NoCoinCounter.h"
#include "data/progression/PlayerStats.h"
#include "data/save/SaveErrorReporter.h"
#include "data/save/SavedDataManager.h"
#include "engine/platform/Random.h"

using engine::Log;

namespace {

// Stands for a requirement that cannot be computed, and is also the ceiling to which
// calc_xp_to_reach_next_level holds very large results.
constexpr int kNoRequirement = std::numeric_limits<int>::max();
constexpr const char* kPlatformName = "Linux";  // the platform this build runs on

// May give null, so each caller tests the pointer before logging.
FlurryAnalysis* Analytics() {
    return FlurryAnalysis::Instance();
}

}  // namespace

// Gives every debug type its own number as value, so type 7 reads 7.0, except DailyQuestExtraCoin,
// which reads 1.0. Slot 0 stays 0 and is never served, because the lookup accepts numbers from 1
// up.
std::array<float, Progression::kLastUpgradeDebugType + 1> Progression::DefaultUpgradeDebugValues() {
    std::array<float, kLastUpgradeDebugType + 1> values{};
    for (int type = 1; type <= kLastUpgradeDebugType; ++type)
        values[static_cast<size_t>(type)] = static_cast<float>(type);
    values[static_cast<size_t>(UpgradeType::DailyQuestExtraCoin)] = 1.0f;
    return values;
}

void Progression::ResetStatics() {
    on_level_change_event.Clear();
    on_xp_changed_event.Clear();
    OnVipLevelChangeEvent.Clear();
}

// ---- state ----

void Progression::set_CurrentLevel(int level) {
    // The value is stored before the event is raised, so listeners that read the level back see
    // the new one. The event is raised even when the level is unchanged.
    m_current_level = level;
    onCurrentLevelChangeEvent.Raise(level);
}

void Progression::set_LevelProgress(float value) {
    m_level_progress = value;
    onLevelProgressChangeEvent.Raise(value);
}

// Despite its bool parameter this is a counter: true adds one pending reward, false removes one,
// and the count never goes below 0 through it.
void Progression::set_isCachingLevelUpReward(bool value) {
    if (value)
        ++levelUpCounter;
    else if (levelUpCounter > 0)
        --levelUpCounter;
}

int Progression::VipLevel() const {
    const SavedDataManager::PlayerCoreData* core = SavedDataManager::playerCoreData();
    return core ? core->vipLevel : 0;
}

int Progression::CurrentVIPPoints() const {
    const SavedDataManager::PlayerCoreData* core = SavedDataManager::playerCoreData();
    return core ? core->vipPoints : 0;
}

RowPtr<VIPData> Progression::CurrentVIPData() const {
    const int level = VipLevel();
    const auto& rows = DataManager::vipDataList;
    // VIP levels are zero-based indexes into the table; a level outside it gives null instead of
    // reading past the end.
    return level >= 0 && level < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(level)] : nullptr;
}

bool Progression::IsMaxVipLevel() const {
    // The last row is the highest level: with 5 rows, level 4 is the maximum.
    return static_cast<int>(DataManager::vipDataList.size()) == VipLevel() + 1;
}

// ---- initialisation, load and save ----

void Progression::AttemptToInitialize() {
    // Loading has to come before the progress calculation, which divides by the requirement that
    // load() sets. The loading-complete listener drops coins left in the save by an earlier
    // session.
    Module<Progression>::AttemptToInitialize();
    load();
    recalculate_current_level_progress();
    GUIPage::OnPageChangeEvent.Add(this, &Progression::OnPageOrPopupChanged);
    GUIPopup::OnPopupChangeEvent.Add(this, &Progression::OnPageOrPopupChanged);
    GameShell::on_loading_complete_event.Add(this, &Progression::HandleLevelUpReward);
}

void Progression::load() {
    // Loads once; a later call must not overwrite XP earned since with the stored numbers.
    if (m_has_loaded_xp)
        return;
    SavedDataManager::PlayerCoreData* core = SavedDataManager::playerCoreData();
    SavedDataManager::PlayerSave* save = SavedDataManager::playerSave();
    if (!core || !save) {
        Log::Error("Progression: no save is loaded; XP and level stay unloaded");
        // The loaded flag stays false here, so save() cannot write unloaded values over a real
        // save.
        return;
    }
    // The counters come from the preference store (or a copy of it), which anything may have
    // changed: a level outside the table or negative XP would play on or overflow the level count.
    const int stored_level = core->PlayerLevel;
    // A stored 0 means no level was saved and passes through unclamped. Other values are held
    // inside the table: with a highest level of 50, 73 becomes 50 and -2 becomes 1.
    const int level = stored_level == 0 ? 0 : std::clamp(stored_level, 1, HighestTableLevel());
    m_current_xp = std::max(core->PlayerXp, 0);
    if (level != stored_level || m_current_xp != core->PlayerXp)
        SaveErrorReporter::Report("stored level " + std::to_string(stored_level) + " and XP " +
                                  std::to_string(core->PlayerXp) + " are outside the level table; taken as " +
                                  std::to_string(level) + " and " + std::to_string(m_current_xp));
    if (level != 0)
        set_CurrentLevel(level);
    else if (m_current_xp == 0)
        set_CurrentLevel(1);  // a new player
    int previous = save->record().playerprevlevelxp();
    // The previous requirement lives in the record, the level in the store. A record without it
    // (a new record beside an older store) would make the catch-up below grant free levels.
    if (m_current_level > 1 && previous <= 0)
        previous = RequirementBefore(m_current_level);
    // Catch up on XP stored beyond the requirement: these levels grant nothing.
    while (true) {
        m_previous_level_xp_requirement = previous;
        // Example with a = 1 and b = 5 throughout: level 2, previous 10 and 40 XP need 15, leaving
        // 25 at level 3; that needs 20, leaving 5 at level 4; that needs 25, so the loop stops.
        m_next_level_xp_requirement = calc_xp_to_reach_next_level(m_current_level, previous);
        if (m_current_xp < m_next_level_xp_requirement)
            break;
        m_current_xp -= m_next_level_xp_requirement;
        set_CurrentLevel(m_current_level + 1);
        previous = m_next_level_xp_requirement;
    }
    // The calculations above move currentLevelData as they go; level_up relies on it being the row
    // of the current level.
    currentLevelData = FindLevelRow(m_current_level);
    m_has_loaded_xp = true;
}

void Progression::save() {
    if (!m_has_loaded_xp)
        return;
    SavedDataManager::PlayerCoreData* core = SavedDataManager::playerCoreData();
    SavedDataManager::PlayerSave* record = SavedDataManager::playerSave();
    if (!core || !record)
        return;
    if (m_current_xp < 0)
        m_current_xp = 0;
    // Level and XP go to the core counters, the two requirements to the save record. Both have to
    // be updated together, since load() combines them to continue the requirement chain.
    core->PlayerXp = m_current_xp;
    core->PlayerLevel = m_current_level;
    record->record().set_playerprevlevelxp(m_previous_level_xp_requirement);
    record->record().set_playernextlevelxp(m_next_level_xp_requirement);
}

// ---- XP requirement ----

int Progression::HighestTableLevel() {
    const auto& rows = DataManager::levelDataList;
    // Starting at 1 keeps the clamp range in load() valid even when the table is empty.
    int highest = 1;
    for (const auto& row : rows)
        if (row)
            highest = std::max(highest, row->level_min);
    return highest;
}

// Rebuilds the requirement chain from level 1, because each requirement depends on the one before.
// With a = 1.5 and b = 10, level 3 gives 10, then 25, and returns 25. It changes currentLevelData
// on the way.
int Progression::RequirementBefore(int level) {
    int previous = 0;
    for (int reached = 1; reached < level; ++reached)
        previous = calc_xp_to_reach_next_level(reached, previous);
    return previous;
}

// Binary search for the first row whose level_min is at least the level, so the rows must be
// sorted by level_min and non-null. With level_min values 1, 5 and 10, level 3 gets the row of 5.
RowPtr<LevelData> Progression::FindLevelRow(int level) {
    const auto& rows = DataManager::levelDataList;
    if (rows.empty())
        return nullptr;
    size_t lo = 0;
    size_t hi = rows.size();
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (rows[mid]->level_min < level)
            lo = mid + 1;
        else
            hi = mid;
    }
    // Levels beyond the table keep using the last row, so the player can go on levelling.
    return lo < rows.size() ? rows[lo] : rows.back();
}

// Computes a * previous + b, rounded up: a = 1.25, b = 4 and previous 10 give 16.5, so 17. It also
// sets currentLevelData to the row used, so a caller that asks about another level has to restore
// it.
int Progression::calc_xp_to_reach_next_level(int level, int previous) {
    currentLevelData = FindLevelRow(level);
    if (!currentLevelData) {
        Log::Error("Progression: the level table is empty; no level can be completed");
        return kNoRequirement;
    }
    // Single precision, as the requirements were tuned: one multiplication, one addition.
    const float requirement =
        currentLevelData->parameter_a * static_cast<float>(previous) + currentLevelData->parameter_b;
    const double rounded = std::ceil(static_cast<double>(requirement));
    // A requirement below 1 would level up forever.
    if (!(rounded >= 1.0))
        return 1;
    // The limit is checked before the cast, because converting a double beyond the int range is
    // undefined behaviour.
    return rounded >= static_cast<double>(kNoRequirement) ? kNoRequirement : static_cast<int>(rounded);
}

// ---- XP and level-ups ----

int Progression::apply_xp_cap_for_early_levels(int xp) const {
    // Caps by the level held before the gain. A gain of 10 counts as 1 at level 3, as 4 at level
    // 10 and in full at level 15; zero or negative gains count as 0.
    if (xp <= 0)
        return 0;
    if (m_current_level >= 1 && m_current_level <= 3)
        return 1;
    if (m_current_level >= 4 && m_current_level <= 14)
        return std::min(xp, 4);
    return xp;
}

void Progression::add_xp(int delta, bool use_xp_cap) {
    if (use_xp_cap)
        delta = apply_xp_cap_for_early_levels(delta);
    PerformanceTracker::Count(&PerformanceTracker::xpCount, delta);  // only while statistics are on
    m_current_xp = PlayerStats::SaturatingAdd(m_current_xp, delta);
    const int level_before = m_current_level;
    // Raised before any level-up, so listeners can see XP at or above the requirement.
    on_xp_changed_event.Raise(m_current_xp, delta);
    bool leveled = false;
    // One gain can complete several levels. XP is reduced before level_up, which replaces the
    // requirement: 95 of 100 plus 20 leaves 15 towards the next level.
    while (m_current_xp >= m_next_level_xp_requirement) {
        m_current_xp -= m_next_level_xp_requirement;
        level_up();
        leveled = true;
    }
    // Raised on every call, with false when no level was completed, whereas on_level_change_event
    // comes once per call and only after a change, with the level held at the start.
    OnLevelUpChangeEvent.Raise(leveled);
    if (m_current_level != level_before) {
        save();
        on_level_change_event.Raise(m_current_level, level_before);
    }
    recalculate_current_level_progress();
}

void Progression::level_up() {
    const int level_left = m_current_level;
    // Both counters are logged for the level being left before they are reset, so each level
    // starts its own count.
    if (FlurryAnalysis* analytics = Analytics()) {
        analytics->LogPlayerNoCoinCounter(level_left, NoCoinCounter::Get());
        analytics->LogVideoADsCountPerLevel(level_left, Platform::CurrentLevelVideoCount());
    }
    NoCoinCounter::Set(0);
    Platform::set_CurrentLevelVideoCount(0);

    set_CurrentLevel(level_left + 1);
    // A reward still waiting for its collect is granted now, before the dialog moves on to this
    // level, so every completed level pays its own row once.
    if (levelUpCounter > 0)
        GiveLevelUpReward(cachedLevelData);
    // Has to precede the requirement calculation below, which moves currentLevelData to the new
    // level's row.
    cachedLevelData = currentLevelData;  // the row of the level just completed
    cachedLevel = m_current_level;
    ++levelUpCounter;

    StoreLevelUpChestReward(cachedLevelData);
    ShowOrRefreshLevelUpDialog();

    const int old_requirement = m_next_level_xp_requirement;
    m_previous_level_xp_requirement = old_requirement;
    // The requirement just met becomes the input for the next one.
    m_next_level_xp_requirement = calc_xp_to_reach_next_level(m_current_level, old_requirement);

    if (m_current_level < 50)
        if (FlurryAnalysis* analytics = Analytics())
            analytics->LogPlayerEvent(FlurryAnalysis::Name_PlayerLevel, m_current_level);
    if (GameShell* game = GameShell::Current())
        game->SaveGame();
}

void Progression::StoreLevelUpChestReward(const RowPtr<LevelData>& row) {
    SavedDataManager::PlayerSave* save = SavedDataManager::playerSave();
    if (!row || !save)
        return;
    const auto chest = DataManager::GetChestDataByID(row->reward_chest);
    if (!chest) {
        Log::Error("Progression: level chest " + row->reward_chest + " has no chest row");
        return;
    }
    const auto rewards = DataManager::GetChestRewardDataListByChestGroupID(chest->rewards_group_id);
    // Only a chest group with exactly one reward is stored; an empty or larger group adds nothing
    // to the save.
    if (rewards.size() != 1 || !rewards.front())
        return;
    const ChestRewardData& reward = *rewards.front();
    if (!reward.children_reward_group.empty())
        Log::Warning("Progression: the level chest reward " + reward.id +
                     " names a child group; its own reward id is stored");
    // Sorting the two bounds accepts a row that has them swapped: 5 and 3 give the call Range(3,
    // 6). Equal bounds skip the draw.
    const int low = std::min(reward.min_spawn_num, reward.max_spawn_num);
    const int high = std::max(reward.min_spawn_num, reward.max_spawn_num);
    auto* info = save->record().add_leveluprewards();
    // Converts by number, so the table's reward types and the save format's types have to keep
    // matching values.
    info->set_rewardtype(static_cast<coinpusher::save::LevelUpRewardInfo_ChestRewardType>(
        static_cast<int>(reward.reward_type)));
    info->set_rewardid(reward.reward_id);
    info->set_rewardamount(low == high ? low : engine::Random::Default().Range(low, high + 1));
}

void Progression::GiveLevelUpReward(const RowPtr<LevelData>& row) {
    // Without a row nothing is paid and the pending count stays as it was.
    if (!row)
        return;
    // Lowered before the payments, whose change events then reach listeners with this reward no
    // longer counted as pending.
    if (levelUpCounter > 0)
        --levelUpCounter;
    PlayerStats::AddAmount(PlayerResourceType::PremiumCurrency, row->reward_cash + row->ExtraCash(VipLevel()),
                           PlayerResourceChangeType::Debug);
    // The order matters: VIP points are paid before gold, so if they raise the VIP level,
    // ExtraCoin uses the new level while ExtraCash above used the old one.
    PlayerStats::AddAmount(PlayerResourceType::VIPPoints, row->reward_vippoint,
                           PlayerResourceChangeType::Debug);
    PlayerStats::AddAmount(PlayerResourceType::PrimaryCurrency, row->reward_gold + row->ExtraCoin(VipLevel()),
                           PlayerResourceChangeType::Levelup);
}

void Progression::recalculate_current_level_progress() {
    // A zero requirement would divide by zero, so the previous progress is kept.
    if (m_next_level_xp_requirement == 0)
        return;
    set_LevelProgress(static_cast<float>(m_current_xp) / static_cast<float>(m_next_level_xp_requirement));
    // Rounded down, so 57 of 200 XP shows 28 percent and 100 is not shown early.
    m_level_progress_percentage = static_cast<int>(std::floor(m_level_progress * 100.0f));
}

// ---- level-up dialog ----

void Progression::ShowOrRefreshLevelUpDialog() {
    // An open dialog is updated in place. A routine that is already waiting needs no notice: it
    // reads the cached row and level only when it opens the dialog, so it shows the latest level.
    if (m_level_up_dialog && m_level_up_dialog->IsLevelUpDialogActive())
        m_level_up_dialog->RefreshLevelUpDialog(cachedLevelData, cachedLevel);
    else if (!m_routine_running)
        StartCoroutine(ShowLevelUpDialogRoutine());
}

namespace {
/// Resets a routine's running flag when the routine's frame ends, whichever way it ends.
struct ClearOnExit {
    // A reference to the owner's flag, which therefore has to outlive the coroutine frame.
    bool& flag;
    ~ClearOnExit() { flag = false; }
};
}  // namespace

engine::Routine Progression::ShowLevelUpDialogRoutine() {
    m_routine_running = true;
    // Has to be a named local: a temporary would be destroyed at once and clear the flag while the
    // routine still waits.
    const ClearOnExit running{m_routine_running};
    while (true) {
        const GameShell* game = GameShell::Current();
        if (game && game->IsReadyToExcuteInterrupt())
            break;
        // Checks again once a second, fetching the current game anew each time because it may be
        // absent or replaced between checks.
        co_await engine::WaitForSeconds{1.0f};
    }
    // Still marked while the dialog opens: its page and popup changes must not start a second wait.
    ShowLevelUpDialog();
}

void Progression::ShowLevelUpDialog() {
    if (m_level_up_dialog) {
        // Showing the dialog pays nothing here; the counter stays raised until the reward is
        // collected or the next level-up pays it.
        m_level_up_dialog->ShowLevelUpDialog(cachedLevelData, cachedLevel);
        return;
    }
    // Without a dialog the reward is collected at the moment the dialog would have shown.
    GiveLevelUpReward(cachedLevelData);
    HandleLevelUpReward();
}

void Progression::OnPageOrPopupChanged() {
    // Gives a pending reward another chance to be shown after each page or popup change, with at
    // most one routine waiting.
    if (levelUpCounter > 0 && !m_routine_running)
        StartCoroutine(ShowLevelUpDialogRoutine());
}

// ---- dropping stored level-up rewards ----

void Progression::HandleLevelUpReward() {
    StartCoroutine(SpawnLevelUpReward());
}

engine::Routine Progression::SpawnLevelUpReward() {
    // Runs take turns, so two calls cannot work on the same front entry. There is no wait between
    // leaving this loop and setting the flag, so no other run can slip in.
    while (areRewardsSpawning)
        co_await engine::NextFrame{};
    areRewardsSpawning = true;
    // Cleared however the run ends: done, stopped from outside, or ended by a throwing dropper.
    const ClearOnExit running{areRewardsSpawning};
    SavedDataManager::PlayerSave* save = SavedDataManager::playerSave();
    // Fixes how many entries this run handles; entries appended meanwhile wait for a later run.
    const int entries = save ? save->record().leveluprewards_size() : 0;
    if (entries > 0 && !rewardCoinDropper)
        Log::Warning("Progression: no machine drops reward coins; the level-up rewards stay stored");
    // The entries stored when the run starts, front first; an entry leaves the save when done and
    // counts down as its coins drop, so a stop in between never drops a coin twice.
    for (int done = 0; done < entries && rewardCoinDropper; ++done) {
        save = SavedDataManager::playerSave();
        if (!save || save->record().leveluprewards_size() == 0)
            break;
        // This pointer is used only before the first wait, since the save or its list can change
        // during one.
        auto* list = save->record().mutable_leveluprewards();
        if (list->Get(0).rewardtype() == coinpusher::save::LevelUpRewardInfo_ChestRewardType_Coin) {
            while (true) {
                while (pauseRewardSpawn)
                    co_await engine::NextFrame{};
                // The machine may have gone during a wait: the rest stays stored for a later run.
                if (!rewardCoinDropper)
                    break;
                // Read the save after every wait: the list may have changed meanwhile.
                save = SavedDataManager::playerSave();
                if (!save || save->record().leveluprewards_size() == 0)
                    break;
                auto* entry = save->record().mutable_leveluprewards(0);
                if (entry->rewardamount() <= 0)
                    break;
                // The id is copied out so that the call to the dropper does not depend on the
                // entry still existing.
                const std::string coin_id = entry->rewardid();
                // Counted down before the drop: an entry of 3 is stored as 2 when its first coin
                // falls, and once it reaches 0 the loop ends and the entry is removed below.
                entry->set_rewardamount(entry->rewardamount() - 1);
                rewardCoinDropper(coin_id);
                co_await engine::WaitForSeconds{timeBetweenRewardSpawn};
            }
        } else {
            Log::Warning("Progression: a stored level-up reward that is not a coin was dropped: " +
                         list->Get(0).rewardid());
        }
        // Leaves before the removal below, so an unfinished entry keeps its remaining coins in the
        // save.
        if (!rewardCoinDropper)
            break;
        save = SavedDataManager::playerSave();
        if (save && save->record().leveluprewards_size() > 0)
            save->record().mutable_leveluprewards()->DeleteSubrange(0, 1);
    }
}

// ---- VIP ----

void Progression::AddToVIPPoints(int amount) {
    SavedDataManager::PlayerCoreData* core = SavedDataManager::playerCoreData();
    const auto& rows = DataManager::vipDataList;
    if (!core) {
        Log::Error("Progression: no save is loaded; VIP points were not added");
        return;
    }
    if (core->vipLevel < 0 || core->vipLevel >= static_cast<int>(rows.size())) {
        Log::Error("Progression: no VIP row for VIP level " + std::to_string(core->vipLevel));
        return;
    }
    // At the highest level further points are ignored, which keeps the bar full.
    if (IsMaxVipLevel())
        return;
    const int threshold = rows[static_cast<size_t>(core->vipLevel)]->vip_points;
    const int total = PlayerStats::SaturatingAdd(core->vipPoints, amount);
    // Below the threshold the points just accumulate. With a threshold of 100, 80 plus 50 raises
    // the level and carries 30 over; a single call raises at most one level.
    if (total < threshold) {
        core->vipPoints = total;
        return;
    }
    // Raised before the points are set, because the IsMaxVipLevel check below has to judge the new
    // level. That the old level was a valid index and not the last also guarantees the two rows
    // which size() - 2 needs.
    ++core->vipLevel;
    if (FlurryAnalysis* analytics = Analytics())
        analytics->LogPlayerEvent(FlurryAnalysis::Name_PlayerVIPLevel, core->vipLevel + 1);
    // At the last level the bar shows full: the points of the level below's threshold.
    core->vipPoints = IsMaxVipLevel() ? rows[rows.size() - 2]->vip_points : total - threshold;
    OnVipLevelChangeEvent.Raise();
}

// ---- upgrade values ----

float Progression::GetUpgradePropertyByType(UpgradeType type) const {
    const int number = static_cast<int>(type);
    // Debug values replace the table and the player's own upgrade level, but only for numbers that
    // have a slot in the array.
    if (enableUpgradeDebug && number >= 1 && number <= kLastUpgradeDebugType)
        return upgradeDebugValues[static_cast<size_t>(number)];
    const auto row = DataManager::GetUpgradeDataByType(type);
    if (!row || row->Amounts().empty()) {
        // insert reports whether the type is new to the set, so a missing type is logged once
        // rather than on every read.
        if (m_reported_missing_upgrades.insert(type).second)
            Log::Warning("Progression: no upgrade values for " + std::string(EnumName(type)) + "; reads 0");
        return 0.0f;
    }
    const std::vector<float>& amounts = row->Amounts();
    int level = 0;
    // Upgrades without a cost type use the first amount; the others look up the level the player
    // has reached.
    if (row->cost_type != UpgradeCostType::None)
        if (SavedDataManager::PlayerSave* save = SavedDataManager::playerSave())
            save->GetPlayerUpgradeLevel(type, static_cast<int>(amounts.size()) - 1, level);
    // Keeps a saved level inside the table row: with 3 amounts, level 5 reads the last one, index
    // 2.
    level = std::clamp(level, 0, static_cast<int>(amounts.size()) - 1);
    return amounts[static_cast<size_t>(level)];
}

// ---- developer operations ----

void Progression::DebugIncreaseLevel(int times) {
    for (int i = 0; i < times; ++i)
        add_xp(m_next_level_xp_requirement - m_current_xp, false);
}

void Progression::debug_print_xp_for_levels(int n) {
    std::string text = std::string("Progression levels: ") + kPlatformName + "\n";
    int previous = 0;
    for (int level = 1; level <= n; ++level) {
        previous = calc_xp_to_reach_next_level(level, previous);
        char line[64];
        // snprintf limits each line to the buffer and always terminates it, so large numbers
        // cannot overrun it.
        std::snprintf(line, sizeof line, "V1: XP to reach level %03d:  %05d\n", level, previous);
        text += line;
    }
    // The loop left currentLevelData at the last printed level; without this the next level-up
    // would pay the wrong row.
    currentLevelData = FindLevelRow(m_current_level);
    Log::Warning(text);
}

void Progression::debug_test() const {
    const auto id_of = [](const RowPtr<LevelData>& row) {
        // A missing row is logged as empty text, so this can be called before any level-up.
        return row ? std::to_string(row->id) : std::string();
    };
    Log::Debug(id_of(cachedLevelData) + " - " + id_of(currentLevelData));
}
