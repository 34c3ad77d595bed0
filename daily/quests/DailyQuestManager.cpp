/*
 * Runs a set of quest slots from draw to expiry: it picks weighted rows from the quest table,
 * stores the set in the player save, restores it at start and replaces it once its end instant has
 * passed. Initialization subscribes to the save, resource and time events and calls Load, which
 * either restores the saved slots or draws a new set. From then on the time event drives the
 * countdown and the rollover. Slots may be null, so the readers here check for that. Drawing a set
 * clears the page's rows without refilling them, so callers follow GenerateRandomQuests with
 * UpdateAllQuest.
 */
#include "daily/quests/DailyQuestManager.h"

#include <set>
#include <vector>

#include "app/framework/values/WeightedObjectHelper.h"
#include "app/gui/GUIManager.h"
#include "app/gui/GUIPage.h"
#include "daily/quests/DailyQuestPage.h"
#include "daily/quests/DashPointItem.h"
#include "daily/quests/GUIDailyQuestButton.h"
#include "daily/quests/QuestChestView.h"
#include "data/clocks/DateTimeUtilities.h"
#include "data/config/DataManager.h"
#include "data/progression/PlayerStats.h"
#include "data/progression/Progression.h"
#include "data/save/SavedDataManager.h"
#include "engine/core/Log.h"
#include "machine/shake/ShakeSystem.h"
#include "rewards/chests/ChestManager.h"

namespace {

// Both dates are written as local time and converted back to UTC on reading, so Save and Load have
// to keep mirroring each other.
constexpr const char* kStartDateKey = "DailyQuests.StartDate";
constexpr const char* kEndDateKey = "DailyQuests.EndDate";

// Builds the save key of one field of one slot: index 3 with field "ID" gives
// "DailyQuests.Quest3.ID". Save and Load share it, so a changed format would leave sets already
// saved unreadable.
std::string SlotKey(int index, const char* field) {
    return "DailyQuests.Quest" + std::to_string(index) + "." + field;
}

/// A quest row weighted for the player's VIP level, for the weighted pick.
struct WeightedQuestRow {
    // The VIP level travels with the row because the picker calls Weight() without arguments.
    RowPtr<QuestData> row;
    int vip = 0;
    float Weight() const { return row->Weight(vip); }
};

// Falls back to level 0 while there is no core data, so a draw is still possible then.
int StoredVipLevel() {
    const SavedDataManager::PlayerCoreData* core = SavedDataManager::playerCoreData();
    return core ? core->vipLevel : 0;
}

// Both ends are inclusive: a row with minimum 5 and maximum 10 fits levels 5 and 10, but not 11.
bool FitsLevel(const QuestData& row, int level) {
    return row.unlock_level_min <= level && level <= row.unlock_level_max;
}

// Wraps the rows with the VIP level, lets the helper choose one wrapper by weight and returns the
// row inside it. The result is null when the helper picks nothing, which callers treat as "no
// quest".
RowPtr<QuestData> PickWeighted(const RowList<QuestData>& rows) {
    const int vip = StoredVipLevel();
    std::vector<const WeightedQuestRow*> entries;
    std::vector<WeightedQuestRow> weighted;
    weighted.reserve(rows.size());
    for (const RowPtr<QuestData>& row : rows)
        weighted.push_back({row, vip});
    // The pointers are taken only once the vector is complete, since a reallocation while it was
    // still growing would leave them dangling.
    for (const WeightedQuestRow& entry : weighted)
        entries.push_back(&entry);
    const WeightedQuestRow* pick = WeightedObjectHelper::get_random_weighted_entry(entries);
    return pick ? pick->row : nullptr;
}

}  // namespace

void DailyQuestManager::SetHud(DailyQuestHud hud) {
    s_hud = std::move(hud);
}

// Static events and the HUD callbacks outlive a manager instance, so listeners of an earlier run
// would stay attached unless they were dropped here.
void DailyQuestManager::ResetStatics() {
    OnGenerateRandomQuestEvent.Clear();
    QuestBase::OnClaimButtonClickEvent.Clear();
    s_hud = {};
}

void DailyQuestManager::AttemptToInitialize() {
    // A save raised before Load has run writes nothing, because Save returns while the start date
    // is still zero.
    GameShell::on_before_save_event.Add(this, &DailyQuestManager::OnBeforeSave);
    set_TimeRemaining("00:00:00");
    PlayerStats::on_player_resource_changed_event.Add(this,
                                                      &DailyQuestManager::OnPlayerResourcesChangeListerner);
    Load();
    // Subscribed after Load on purpose: a tick that arrived earlier would compare the clock with
    // an end date not yet loaded and could roll the set over.
    GameShell::OnTimeChangeEvent.Add(this, &DailyQuestManager::OnTimerUpdateListener);
}

void DailyQuestManager::AttemptToTeardown() {
    GameShell::on_before_save_event.Remove(this, &DailyQuestManager::OnBeforeSave);
    GameShell::OnTimeChangeEvent.Remove(this, &DailyQuestManager::OnTimerUpdateListener);
    PlayerStats::on_player_resource_changed_event.Remove(
        this, &DailyQuestManager::OnPlayerResourcesChangeListerner);
    ForgetRows();
    for (auto& quest : m_current_quests)
        quest.reset();  // listeners go; the chests' saved rows stay for the next run
}

// ---------------------------------------------------------------------------------------------
// The set

engine::DateTime DailyQuestManager::EndDateFor(engine::DateTime now) {
    // Midnight plus the rollover hour gives today's boundary. At 06:59 on the 10th the set ends at
    // 07:00 on the 10th; at exactly 07:00 the hour is no longer below 7, so it ends at 07:00 on
    // the 11th.
    const engine::DateTime today = now.Date();
    const engine::DateTime rollover = today.AddHours(kRolloverHour);
    return now.Hour() < kRolloverHour ? rollover : rollover.AddDays(1);
}

bool DailyQuestManager::IsQuestExpired() const {
    // The end instant itself already counts as expired.
    return engine::DateTime::UtcNow().Ticks() >= m_end_date.Ticks();
}

// Draws a complete new set in a fixed order: listeners are told first, the dash track is reset,
// the dates are set, the old quests are torn down, and only then are slots filled and saved. It
// does not move the day counter, so a rollover has to call AdvanceDayNumber beforehand for the
// dash track to be initialized with the new day's row.
void DailyQuestManager::GenerateRandomQuests() {
    OnGenerateRandomQuestEvent.Raise();
    RestDashPointProperty();
    // Local time is needed here because the rollover hour is a local one; both results are then
    // stored as UTC.
    const engine::DateTime now = engine::DateTime::Now();
    m_start_date = now.ToUniversalTime();
    // The boundary is marked as local so that the conversion applies the zone offset: at UTC+2,
    // 07:00 becomes 05:00 UTC.
    m_end_date =
        engine::DateTime::SpecifyKind(EndDateFor(now), engine::DateTimeKind::Local).ToUniversalTime();
    TeardownSet();
    const int level = Progression::CurrentPlayerLevel();
    int k = 0;
    // Each group yields at most one quest, and groups after the tenth successful draw are not
    // visited.
    for (const auto& [group_id, rows] : DataManager::questDataDic_GropID) {
        if (k >= kQuestCount)
            break;
        RowList<QuestData> eligible;
        for (const RowPtr<QuestData>& row : rows)
            if (row && FitsLevel(*row, level))
                eligible.push_back(row);
        // The slot index moves on only after a successful draw, so a group without a fitting row
        // costs no slot and the filled slots stay contiguous from 0.
        if (std::unique_ptr<QuestBase> quest = DrawFromGroup(eligible, k)) {
            m_current_quests[static_cast<size_t>(k)] = std::move(quest);
            m_current_quests[static_cast<size_t>(k)]->set_IsClaimed(false);
            ++k;
        }
    }
    // With eight productive groups k ends at 8, and slots 8 and 9 are left for FillEmptySlots.
    if (k != kQuestCount) {
        engine::Log::Error("cannot generate enough quests");
        FillEmptySlots();
    }
    // Saved at once, so a restart restores this set instead of drawing another.
    Save();
    RefreshMainPageButton();
}

std::unique_ptr<QuestBase> DailyQuestManager::DrawFromGroup(const RowList<QuestData>& eligible,
                                                            int index) const {
    RowPtr<QuestData> pick = PickWeighted(eligible);
    // A drawn quest starts with progress 0 and as a non-advance quest; Load passes the saved
    // values in the same two places.
    return pick ? QuestBase::Create(pick, index, 0, false) : nullptr;
}

// Works on whatever slots are null, so it serves both a short draw and a restored set with lost
// rows. Occupied slots are left untouched, which keeps their progress.
void DailyQuestManager::FillEmptySlots() {
    const int level = Progression::CurrentPlayerLevel();
    std::set<int> groups_held;
    std::set<std::string> ids_held;
    for (const auto& quest : m_current_quests) {
        if (!quest)
            continue;
        // The groups and ids already in the set are collected before the table is scanned, since
        // both decide what may still be drawn.
        groups_held.insert(quest->QuestData()->group_id);
        ids_held.insert(quest->QuestData()->id);
    }
    // First the groups the set lacks, in table order; then any eligible row the set does not hold.
    std::vector<RowList<QuestData>> sources;
    // Also takes rows from groups the set already holds; it is the fallback once the missing
    // groups are used up.
    RowList<QuestData> any_row;
    for (const auto& [group_id, rows] : DataManager::questDataDic_GropID) {
        RowList<QuestData> eligible;
        for (const RowPtr<QuestData>& row : rows) {
            if (!row || !FitsLevel(*row, level) || ids_held.count(row->id))
                continue;
            eligible.push_back(row);
            any_row.push_back(row);
        }
        if (!groups_held.count(group_id) && !eligible.empty())
            sources.push_back(std::move(eligible));
    }
    // Shared by all slots, so each missing group is tried once. With two empty slots and one
    // missing group, the first slot draws from that group and the second falls through to the
    // remaining rows.
    size_t next_source = 0;
    for (int i = 0; i < kQuestCount; ++i) {
        auto& slot = m_current_quests[static_cast<size_t>(i)];
        if (slot)
            continue;
        while (!slot && next_source < sources.size())
            slot = DrawFromGroup(sources[next_source++], i);
        if (!slot) {
            // Filtered again for each slot, because quests placed earlier in this loop have added
            // their ids since the rows were gathered.
            RowList<QuestData> remaining;
            for (const RowPtr<QuestData>& row : any_row)
                if (!ids_held.count(row->id))
                    remaining.push_back(row);
            slot = DrawFromGroup(remaining, i);
        }
        if (!slot)
            continue;  // the table offers nothing more: the slot stays empty and every reader skips it
        // Recorded right away so that the next empty slot cannot receive the same quest.
        ids_held.insert(slot->QuestData()->id);
        engine::Log::Warning("quest slot " + std::to_string(i) + " filled with " + slot->QuestData()->id);
    }
}

// Passes null for each slot, so the page stops referring to quest objects that are about to be
// destroyed. Does nothing without a page.
void DailyQuestManager::ForgetRows() {
    if (DailyQuestPage* page = Page())
        for (int i = 0; i < kQuestCount; ++i)
            page->UpdateQuest(i, nullptr);
}

void DailyQuestManager::TeardownSet() {
    // The rows forget the old quests before those go.
    ForgetRows();
    // Unlike the manager's own teardown, this calls Teardown on each quest before releasing it,
    // because the set is being replaced and not kept for the next run.
    for (auto& quest : m_current_quests) {
        if (quest)
            quest->Teardown();
        quest.reset();
    }
}

// Chooses between restoring and redrawing: a save without a start date or with a passed end date
// leads to a new draw, anything else is rebuilt slot by slot.
void DailyQuestManager::Load() {
    SavedDataManager::PlayerSave* save = SavedDataManager::playerSave();
    if (!save) {
        engine::Log::Error("DailyQuestManager: no save to load the quests from");
        return;
    }
    // Read before the branch because IsQuestExpired works on this field.
    m_end_date = save->get_date(kEndDateKey, engine::DateTime()).ToUniversalTime();
    const bool had_set = save->has_key(kStartDateKey, SaveKeyType::Other);
    if (!had_set || IsQuestExpired()) {
        // A player back on a later day starts the next day of the dash track, as one who played
        // through the rollover does.
        if (had_set)
            AdvanceDayNumber();
        GenerateRandomQuests();
    } else {
        m_start_date = save->get_date(kStartDateKey, engine::DateTime()).ToUniversalTime();
        bool lost_slot = false;
        for (int i = 0; i < kQuestCount; ++i) {
            const std::string id = save->get_string(SlotKey(i, "ID"), "");
            // Creation yields null when the saved id no longer has a row, which includes slots
            // that were saved empty.
            auto quest = QuestBase::Create(DataManager::GetQuestDataByID(id), i,
                                           save->get_int(SlotKey(i, "CurrentValue"), 0),
                                           save->get_bool(SlotKey(i, "IsAdvance"), false));
            if (quest) {
                quest->set_IsClaimed(save->get_bool(SlotKey(i, "IsClaimed"), false));
                quest->ShowUpgradeEffect = save->get_bool(SlotKey(i, "ShowUpgradeEffect"), false);
            } else {
                engine::Log::Warning("saved quest " + std::to_string(i) + " \"" + id + "\" has no quest row");
                lost_slot = true;
            }
            m_current_quests[static_cast<size_t>(i)] = std::move(quest);
        }
        // Runs after the loop so that the ids of all surviving quests are known and no replacement
        // duplicates one of them. The result is saved so the replacements persist.
        if (lost_slot) {
            FillEmptySlots();
            Save();
        }
        // Needed only on this path, since a new draw initializes the dash item through
        // RestDashPointProperty.
        if (DailyQuestPage* page = Page())
            if (DashPointItem* dash = page->DashPointItem())
                dash->Initialize(CurrentDashPointData());
    }
    UpdateAllQuest();
    if (GUIDailyQuestButton* popout = GUIDailyQuestButton::Current())
        popout->ShowAvailableChest(true, nullptr, false);
}

void DailyQuestManager::Save() {
    // A zero start date means no set was drawn or restored; writing now would overwrite the stored
    // quests with empty slots.
    if (m_start_date.Ticks() == 0)
        return;
    SavedDataManager::PlayerSave* save = SavedDataManager::playerSave();
    if (!save)
        return;
    save->set_date(kStartDateKey, m_start_date.ToLocalTime());
    save->set_date(kEndDateKey, m_end_date.ToLocalTime());
    for (int i = 0; i < kQuestCount; ++i) {
        const QuestBase* quest = m_current_quests[static_cast<size_t>(i)].get();
        // Empty slots are written too, with an empty id and cleared values, so nothing of an
        // earlier quest lingers under the slot's keys.
        save->set_string(SlotKey(i, "ID"), quest ? quest->QuestData()->id : std::string());
        save->set_int(SlotKey(i, "CurrentValue"), quest ? quest->CurrentValue() : 0);
        save->set_bool(SlotKey(i, "IsClaimed"), quest && quest->IsClaimed());
        save->set_bool(SlotKey(i, "IsAdvance"), quest && quest->IsAdvanceQuest());
        save->set_bool(SlotKey(i, "ShowUpgradeEffect"), quest && quest->ShowUpgradeEffect);
    }
}

void DailyQuestManager::AdvanceDayNumber() {
    SavedDataManager::PlayerSave* save = SavedDataManager::playerSave();
    if (!save)
        return;
    const int day = save->record().daynumber();
    // Steps through 0 to 6 and wraps: day 6 gives (6 + 7 + 1) % 7 = 0. The inner remainder and the
    // added 7 also bring an out-of-range or negative number back into range: -1 gives (-1 + 7 + 1)
    // % 7 = 0.
    save->record().set_daynumber(((day % kDaysInTrack) + kDaysInTrack + 1) % kDaysInTrack);
}

void DailyQuestManager::OnTimerUpdateListener() {
    const engine::DateTime now = engine::DateTime::UtcNow();
    set_TimeRemaining(DateTimeUtilities::get_formatted_time_remaining(now, m_end_date, false));
    if (!IsQuestExpired())
        return;
    // The rollover waits while the quest page is current, and while a chest dialog is open: the
    // chest it shows may be one of this set's.
    const GUIPage* page = GUIPage::CurrentPage();
    // Returning leaves the end date as it is, so the set still counts as expired and the next tick
    // tries again.
    if (page && page == GUIManager::DailyQuestPage())
        return;
    if (const GUIPopup* dialog = GUIManager::ChestRewardDialog(); dialog && dialog->enabled())
        return;
    // Must precede the draw, which initializes the dash track from the row the counter selects.
    AdvanceDayNumber();
    GenerateRandomQuests();
    UpdateAllQuest();
}

void DailyQuestManager::set_TimeRemaining(const std::string& text) {
    timeRemaining = text;
    if (isDailyQuestPageShowing) {
        if (DailyQuestPage* page = Page())
            page->UpdateTimeRemaining(text);
        return;
    }
    if (s_hud.update_time_remaining)
        s_hud.update_time_remaining(text);
}

// ---------------------------------------------------------------------------------------------
// Queries

QuestBase* DailyQuestManager::Quest(int index) const {
    return index >= 0 && index < kQuestCount ? m_current_quests[static_cast<size_t>(index)].get() : nullptr;
}

// Ten quests and two dash stages make 12 the highest count. Three complete quests with one
// claimed, plus an unclaimed first stage, give 2 + 1 = 3. Without core data the stages are left
// out, as their claimed flags live there.
int DailyQuestManager::AvailableChest() const {
    int count = 0;
    for (const auto& quest : m_current_quests)
        if (quest && quest->IsComplete() && !quest->IsClaimed())
            ++count;
    const SavedDataManager::PlayerCoreData* core = SavedDataManager::playerCoreData();
    if (core && IsDashPointFirstStageComplete() && !core->isDashPointFirstStageClaimed)
        ++count;
    if (core && IsDashPointSecondStageComplete() && !core->isDashPointSecondStageClaimed)
        ++count;
    return count;
}

// An empty slot counts as not completed, so a set with a gap never reports true.
bool DailyQuestManager::AreQuestsCompleted() const {
    for (const auto& quest : m_current_quests)
        if (!quest || !quest->IsComplete())
            return false;
    return IsDashPointFirstStageComplete() && IsDashPointSecondStageComplete();
}

QuestBase* DailyQuestManager::GetClaimableQuest() const {
    for (const auto& quest : m_current_quests)
        if (quest && quest->IsComplete() && !quest->IsClaimed())
            return quest.get();
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// The page

DailyQuestPage* DailyQuestManager::Page() {
    // Null when there is no page or it is of another type, so each caller checks the result.
    return dynamic_cast<DailyQuestPage*>(GUIManager::DailyQuestPage());
}

void DailyQuestManager::UpdateQuest(int index) {
    if (DailyQuestPage* page = Page())
        page->UpdateQuest(index, Quest(index));
    // A claim made from the pop-out or just before the page closed changes the button's count too.
    RefreshMainPageButton();
}

void DailyQuestManager::UpdateAllQuest() {
    for (int i = 0; i < kQuestCount; ++i)
        UpdateQuest(i);
}

void DailyQuestManager::UpdateQuestChestAnimation(int index) {
    if (DailyQuestPage* page = Page())
        page->UpdateChestAnimation(index, Quest(index));
}

void DailyQuestManager::UpdateAllQuestChestAnimation() {
    for (int i = 0; i < kQuestCount; ++i)
        UpdateQuestChestAnimation(i);
}

// Without a page the callback runs immediately, so a caller waiting for the effect to finish is
// not left hanging.
void DailyQuestManager::ShowQuestUpgradeEffect(int index, std::function<void()> onComplete) {
    if (DailyQuestPage* page = Page())
        page->ShowQuestUpgradeEffect(index, std::move(onComplete));
    else if (onComplete)
        onComplete();
}

void DailyQuestManager::ShowAllPendingUpgradeEffect() {
    for (int i = 0; i < kQuestCount; ++i) {
        QuestBase* quest = Quest(i);
        if (!quest || !quest->ShowUpgradeEffect)
            continue;
        ShowQuestUpgradeEffect(i, nullptr);
        // The flag is part of the save; clearing it keeps the effect from playing again the next
        // time.
        quest->ShowUpgradeEffect = false;
    }
}

void DailyQuestManager::RestChestAnimation() {
    for (const auto& quest : m_current_quests) {
        if (!quest)
            continue;
        QuestChestView::Reset(quest->ChestAdvance());
        QuestChestView::Reset(quest->ChestNormal());
    }
}

// Takes the screen lock, stops shaking and holds the popups, all of which the hide handler undoes.
// When the screen is locked or there is no page it returns before changing anything, and onHide is
// not called.
void DailyQuestManager::OnShowDailyQuestPageReciever(std::function<void()> onHide) {
    if (GUIManager::IsScreenLocked())
        return;
    DailyQuestPage* page = Page();
    if (!page)
        return;
    GUIManager::set_IsScreenLocked(true);
    if (ShakeSystem* shake = ShakeSystem::Instance())
        shake->set_ShakeEnabled(false);
    if (s_hud.disable_popups)
        s_hud.disable_popups();
    isDailyQuestPageShowing = true;
    // The caller's callback runs first, while the screen is still locked and the page still counts
    // as showing. The lambda keeps a pointer to the manager, which must therefore outlive the open
    // page.
    page->Show([this, onHide = std::move(onHide)] {
        if (onHide)
            onHide();
        OnHideDailyQuestPageReciever();
    });
    // Fills in the countdown at once; otherwise the page would keep its old text until the next
    // time event.
    page->UpdateTimeRemaining(
        DateTimeUtilities::get_formatted_time_remaining(engine::DateTime::UtcNow(), m_end_date, false));
}

void DailyQuestManager::OnHideDailyQuestPageReciever() {
    // Makes a second call harmless: the lock, popups and shaking are released only once per
    // opening.
    if (!isDailyQuestPageShowing)
        return;
    GUIManager::set_IsScreenLocked(false);
    if (s_hud.enable_popups)
        s_hud.enable_popups();
    if (ShakeSystem* shake = ShakeSystem::Instance())
        shake->set_ShakeEnabled(true);
    isDailyQuestPageShowing = false;
    RefreshMainPageButton();
}

void DailyQuestManager::RefreshMainPageButton() {
    const GUIPage* current = GUIPage::CurrentPage();
    if (current && current->IsMainPage() && s_hud.update_button_state)
        s_hud.update_button_state();
}

// ---------------------------------------------------------------------------------------------
// Quests and the dash track

void DailyQuestManager::SetLoginQuestCompleted() {
    // Several quests may share this type, so the loop does not stop at the first match.
    for (const auto& quest : m_current_quests)
        if (quest && quest->Type() == QuestType::LogInGame)
            quest->force_completion();
}

void DailyQuestManager::RestDashPointProperty() {
    if (SavedDataManager::PlayerCoreData* core = SavedDataManager::playerCoreData()) {
        core->isDashPointFirstStageClaimed = false;
        core->isDashPointSecondStageClaimed = false;
    }
    if (DailyQuestPage* page = Page())
        if (DashPointItem* dash = page->DashPointItem())
            dash->Initialize(CurrentDashPointData());
    const int points = PlayerStats::GetAmount(PlayerResourceType::DashPoint);
    // Subtracts the exact balance to reach zero. The change is negative, so this manager's own
    // resource listener ignores it and offers no chest.
    if (points > 0)
        PlayerStats::AddAmount(PlayerResourceType::DashPoint, -points, PlayerResourceChangeType::DailyQuest);
}

void DailyQuestManager::OnPlayerResourcesChangeListerner(PlayerResourceType type, int delta,
                                                         PlayerResourceChangeType) {
    // Only gains of dash points matter here; spending and the daily reset end at this check.
    if (type != PlayerResourceType::DashPoint || delta < 1)
        return;
    DailyQuestPage* page = Page();
    if (DashPointItem* dash = page ? page->DashPointItem() : nullptr)
        dash->UpdateDisplay();
    const GUIPage* current = GUIPage::CurrentPage();
    if (!current || !current->IsMainPage())
        return;
    if (!IsDashPointFirstStageComplete() && !IsDashPointSecondStageComplete())
        return;
    RefreshMainPageButton();
    // The pop-out offers the first stage's chest while that is claimable, else the second's.
    const SavedDataManager::PlayerCoreData* core = SavedDataManager::playerCoreData();
    const bool first = IsDashPointFirstStageComplete() && core && !core->isDashPointFirstStageClaimed;
    if (GUIDailyQuestButton* popout = GUIDailyQuestButton::Current())
        popout->ShowAvailableChest(false, nullptr, first);
}

void DailyQuestManager::OnQuestCompleted(QuestBase* quest) {
    RefreshMainPageButton();
    if (GUIDailyQuestButton* popout = GUIDailyQuestButton::Current())
        popout->ShowAvailableChest(false, quest, false);
}

void DailyQuestManager::DebugForceAllQuestComplete() {
    for (const auto& quest : m_current_quests)
        if (quest)
            quest->force_completion();
}

void DailyQuestManager::DebugGenerateNewQuest() {
    GenerateRandomQuests();
    UpdateAllQuest();
}

void DailyQuestManager::DebugAddDashPoint() {
    // Goes through the normal wallet change, so the resource listener reacts as it does to earned
    // points; it does not look at the change reason.
    PlayerStats::AddAmount(PlayerResourceType::DashPoint, 80, PlayerResourceChangeType::Debug);
}

// ---------------------------------------------------------------------------------------------
// Chests

std::shared_ptr<Chest> DailyQuestManager::MakeChest(const std::string& chestId, const std::string& parentId) {
    // An empty id yields no chest. Tearing down, opening and identifying a chest accept that null.
    return chestId.empty() ? nullptr : ChestManager::GenerateChest(chestId, parentId);
}

void DailyQuestManager::TeardownChest(const std::shared_ptr<Chest>& chest) {
    if (!chest)
        return;
    // Its model goes back to the pool with its normal materials: the next chest to take it may show
    // it anywhere.
    QuestChestView::Hide(chest.get());
    chest->Teardown();
}

void DailyQuestManager::OpenChest(const std::shared_ptr<Chest>& chest, std::function<void()> onHide) {
    if (chest) {
        // The chest dialog shows a copy of the model: never one cut to the quest list.
        QuestChestView::Unclip(chest.get());
        chest->ShowRewardChest(std::move(onHide), true);
        return;
    }
    // A quest without a chest (a chest id the table lacks) still pays its extra reward.
    if (onHide)
        onHide();
}

std::string DailyQuestManager::ChestIdentifier(const Chest* chest) {
    return chest ? chest->Identifier() : std::string();
}
