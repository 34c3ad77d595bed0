#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "app/modules/Module.h"
#include "app/startup/GameShell.h"
#include "daily/quests/QuestBase.h"
#include "data/progression/DashPointStages.h"
#include "data/progression/PlayerResourceChangeType.h"
#include "data/progression/PlayerResourceType.h"
#include "engine/platform/DateTime.h"

class Chest;
class DailyQuestPage;

/// What the daily quests ask of the screens above them (the main page's quest button and its timer,
/// the machine popups); the composition root installs it at start-up. Unset entries do nothing.
struct DailyQuestHud {
    /// Refreshes the main page's quest button (its count of claimable chests and its timer).
    std::function<void()> update_button_state;
    /// Shows the time left of the set on the main page.
    std::function<void(const std::string&)> update_time_remaining;
    /// Holds machine popups off while the quest page is open, and releases that hold.
    std::function<void()> disable_popups;
    std::function<void()> enable_popups;
    /// Shows a toast by its id.
    std::function<void(const std::string&)> show_toast;
};

/// The daily quests: the set of ten quests drawn at 07:00 local time (one weighted pick per quest
/// group among the rows that fit the player's level, weighted by VIP level), its rollover and save,
/// the day counter that picks today's dash-point row, the dash track's reset and stage checks, and
/// the count of claimable chests. It pushes every change of a quest to the daily quest page.
class DailyQuestManager : public Module<DailyQuestManager> {
    DECLARE_COMPONENT(DailyQuestManager)
public:
    static constexpr int kQuestCount = 10;
    static constexpr int kRolloverHour = 7;
    static constexpr int kDaysInTrack = 7;

    /// Raised first thing when a new set is drawn (the main page's pop-out chest hides on it).
    static inline engine::Event<> OnGenerateRandomQuestEvent;

    /// Today's row of the dash-point track (the save's day counter picks it); null when absent.
    static RowPtr<DashPointData> CurrentDashPointData() { return DashPointStages::CurrentRow(); }
    /// The stored dash points reach the first (second) stage target of today's row.
    static bool IsDashPointFirstStageComplete() { return DashPointStages::IsFirstStageComplete(); }
    static bool IsDashPointSecondStageComplete() { return DashPointStages::IsSecondStageComplete(); }

    /// Installs what the quests ask of the screens above them.
    static void SetHud(DailyQuestHud hud);
    /// Shows a toast through the screens above (nothing while none is installed).
    static void ShowToast(const std::string& id) {
        if (s_hud.show_toast)
            s_hud.show_toast(id);
    }

    void Load();
    void Save();
    void GenerateRandomQuests();

    const std::string& TimeRemaining() const { return timeRemaining; }
    /// Stores the text and shows it on the quest page while that is open, else on the main page.
    void set_TimeRemaining(const std::string& text);
    /// The set's end has passed (the instants are compared, so a change of time zone neither ends a
    /// set early nor keeps it late).
    bool IsQuestExpired() const;
    /// When the set was drawn and when it ends, in local time of the current time zone.
    engine::DateTime StartDate() const { return m_start_date.ToLocalTime(); }
    engine::DateTime EndDate() const { return m_end_date.ToLocalTime(); }
    /// 07:00 of the same calendar day when `now` is before 07:00, else 07:00 of the next day.
    static engine::DateTime EndDateFor(engine::DateTime now);

    /// Complete, unclaimed quests plus each complete, unclaimed dash stage.
    int AvailableChest() const;
    /// All ten quests complete and both dash stages complete (claimed or not).
    bool AreQuestsCompleted() const;
    /// The quest of the lowest slot that is complete and not claimed; null when none.
    QuestBase* GetClaimableQuest() const;
    /// The quest of a slot; null for an empty slot or an index outside 0 .. 9.
    QuestBase* Quest(int index) const;
    bool IsDailyQuestPageShowing() const { return isDailyQuestPageShowing; }

    /// Hand the quest of a slot (of every slot) to the page's row.
    void UpdateQuest(int index);
    void UpdateAllQuest();
    void UpdateQuestChestAnimation(int index);
    void UpdateAllQuestChestAnimation();
    void ShowQuestUpgradeEffect(int index, std::function<void()> onComplete);
    /// Plays the upgrade effect of every quest that turned since the page last showed.
    void ShowAllPendingUpgradeEffect();
    /// Resets the display models of every quest's chests.
    void RestChestAnimation();

    /// Opens the daily quest page (not while the screen is locked); `onHide` runs when it closes.
    void OnShowDailyQuestPageReciever(std::function<void()> onHide);
    void OnHideDailyQuestPageReciever();

    /// Completes every log-in quest of the set.
    void SetLoginQuestCompleted();
    /// Empties the dash points (a negative wallet change), clears both stage flags and re-rolls the
    /// stage chests.
    void RestDashPointProperty();

    // Developer operations (the developer console).
    void DebugForceAllQuestComplete();
    void DebugGenerateNewQuest();
    void DebugAddDashPoint();

    // The quests' and the dash track's chests, made, torn down and opened through the chests module.
    static std::shared_ptr<Chest> MakeChest(const std::string& chestId, const std::string& parentId);
    static void TeardownChest(const std::shared_ptr<Chest>& chest);
    /// Opens a chest in the chest dialog (rewards delivered when it hides); `onHide` runs after.
    static void OpenChest(const std::shared_ptr<Chest>& chest, std::function<void()> onHide);
    /// The identifier a chest is saved under; empty for none.
    static std::string ChestIdentifier(const Chest* chest);
    /// A quest reached its completion value: refresh the quest button, offer its chest in the pop-out.
    static void OnQuestCompleted(QuestBase* quest);

    static void ResetStatics();

protected:
    void AttemptToInitialize() override;
    void AttemptToTeardown() override;

private:
    void OnBeforeSave() { Save(); }
    void OnTimerUpdateListener();
    void OnPlayerResourcesChangeListerner(PlayerResourceType type, int delta,
                                          PlayerResourceChangeType reason);
    /// A quest for slot `index` from the eligible rows of `group` (one weighted pick); null when none.
    std::unique_ptr<QuestBase> DrawFromGroup(const RowList<QuestData>& group, int index) const;
    /// Fills empty slots from the groups the set does not hold yet, then from any eligible row the set
    /// does not hold, so a short table or a saved id the table lost leaves no empty slot.
    void FillEmptySlots();
    /// The page's rows let go of the quests they show (before those go).
    void ForgetRows();
    void TeardownSet();
    void AdvanceDayNumber();
    static DailyQuestPage* Page();
    static void RefreshMainPageButton();

    // Kept as instants (UTC), so that a change of time zone while the game runs moves neither.
    engine::DateTime m_start_date;
    engine::DateTime m_end_date;
    std::string timeRemaining = "00:00:00";
    /// The set by slot. A copy of the manager (a cloned template) starts with no set.
    struct QuestSet : std::array<std::unique_ptr<QuestBase>, kQuestCount> {
        QuestSet() = default;
        QuestSet(const QuestSet&) {}
        QuestSet& operator=(const QuestSet&) { return *this; }
    };
    QuestSet m_current_quests;
    bool isDailyQuestPageShowing = false;

    static inline DailyQuestHud s_hud;
};
