/*
 * Carries one quest from in progress to complete to claimed, and sometimes back to in progress in
 * the advance form. Create builds the object, then Initialize restores its progress and connects
 * listeners only if it is unfinished. Progress enters through set_CurrentValue, which runs
 * Complete once the target is reached. Completion has no flag of its own: it follows from
 * m_current_value and CompleteValue, so changing the form can change it. The setters tell
 * DailyQuestManager to redraw the row by slot index.
 */
#include "daily/quests/QuestBase.h"

#include <algorithm>

#include "app/host/FlurryAnalysis.h"
#include "app/startup/GameShell.h"
#include "app/tutorials/TutorialManager.h"
#include "daily/quests/DailyQuestManager.h"
#include "daily/quests/DailyQuestPage.h"
#include "daily/quests/QuestTypes.h"
#include "data/config/EnumNames.h"
#include "data/progression/Progression.h"
#include "engine/core/Log.h"
#include "engine/platform/Random.h"

namespace {

/// Quests count nothing below this level while tutorials are enabled.
constexpr int kFirstCountingLevel = 3;

}  // namespace

std::unique_ptr<QuestBase> QuestBase::Create(RowPtr<::QuestData> data, int index, int currentValue,
                                             bool isAdvance) {
    if (!data)
        return nullptr;
    std::unique_ptr<QuestBase> quest = MakeQuestOfType(data, index);
    if (!quest) {
        engine::Log::Error("quest " + data->id + " has no quest type " +
                           std::to_string(static_cast<int>(data->quest_type)));
        return nullptr;
    }
    // Initialize may call the virtual connect, so it waits until the subclass is fully built. From
    // the QuestBase constructor the call could not reach the subclass.
    quest->Initialize(currentValue, isAdvance);
    return quest;
}

QuestBase::QuestBase(RowPtr<::QuestData> data, int index) : m_quest_data(std::move(data)), m_index(index) {}

QuestBase::~QuestBase() {
    // The listeners capture this quest: none may outlive it.
    for (auto& remove : m_disconnects)
        remove();
}

void QuestBase::Initialize(int currentValue, bool isAdvance) {
    const std::string& id = m_quest_data->id;
    m_chest_normal = DailyQuestManager::MakeChest(m_quest_data->chest_id, id + "Normal");
    if (!m_chest_normal)
        engine::Log::Error("Normal Chest is Null");
    // With probability 0 there is no advance chest and m_chest_advance stays null;
    // CurrentChestIdentifier tests the same condition.
    if (m_quest_data->advance_quest_probability != 0.0f) {
        m_chest_advance = DailyQuestManager::MakeChest(m_quest_data->advance_quest_chest_id, id + "Advance");
        if (!m_chest_advance)
            engine::Log::Error("Advance Chest is Null");
    }
    m_is_advance = isAdvance;
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires. A saved
    // 12 against a target of 10 becomes 10, so the quest starts complete and connects nothing.
    m_current_value = std::clamp(currentValue, 0, std::max(CompleteValue(), 0));
    if (m_current_value < CompleteValue()) {
        connect();
        m_connected = true;
    }
}

void QuestBase::disconnect() {
    for (auto& remove : m_disconnects)
        remove();
    m_disconnects.clear();
    // Expires the token held by the current listeners, so a raise already under way skips them. A
    // later connect gets a new token from Listen, which does not revive the old ones.
    m_connection.reset();
    m_connected = false;
}

int QuestBase::CompleteValue() const {
    return m_is_advance ? m_quest_data->advance_quest_target : m_quest_data->target;
}

float QuestBase::FillValue() const {
    const int complete = CompleteValue();
    return complete > 0 ? static_cast<float>(m_current_value) / static_cast<float>(complete) : 0.0f;
}

void QuestBase::set_IsAdvanceQuest(bool value) {
    m_is_advance = value;
    RefreshRow();
}

void QuestBase::set_IsClaimed(bool value) {
    m_is_claimed = value;
    RefreshRow();
}

void QuestBase::RefreshRow() const {
    if (DailyQuestManager* manager = DailyQuestManager::Instance())
        manager->UpdateQuest(m_index);
}

// AddProgress and force_completion pass through here, so the level rule binds them too: at level 2
// with tutorials enabled the value stays unchanged.
void QuestBase::set_CurrentValue(int value) {
    if (TutorialManager::TutorialsEnabled && Progression::CurrentPlayerLevel() < kFirstCountingLevel)
        return;
    m_current_value = std::max(0, std::min(value, CompleteValue()));
    RefreshRow();
    if (m_current_value < CompleteValue())
        return;
    Complete();
}

void QuestBase::Complete() {
    DailyQuestManager::OnQuestCompleted(this);
    if (FlurryAnalysis* analytics = FlurryAnalysis::Instance()) {
        const GameShell* shell = GameShell::Current();
        if (shell && shell->IsFirstDay())
            analytics->LogFirstDayQuestCompleteEventByGroupID(m_quest_data->group_id);
        analytics->LogRepeatQuestCompleteEventByType(std::string(EnumName(Type())));
    }
    disconnect();
}

Chest* QuestBase::CurrentChest() const {
    return m_is_advance ? m_chest_advance.get() : m_chest_normal.get();
}

// Without a chest object the name is built from the row: quest "q5" with normal chest "c2" gives
// "q5Normal_c2".
std::string QuestBase::CurrentChestIdentifier() const {
    if (const Chest* chest = CurrentChest())
        return DailyQuestManager::ChestIdentifier(chest);
    if (m_is_advance) {
        if (m_quest_data->advance_quest_probability == 0.0f)
            return {};
        return m_quest_data->id + "Advance_" + m_quest_data->advance_quest_chest_id;
    }
    return m_quest_data->id + "Normal_" + m_quest_data->chest_id;
}

// A probability of 30 turns on draws 1 to 30; 2.5 turns on 1 and 2 only.
bool QuestBase::AdvanceDrawTurns(float probability, int drawn) {
    return static_cast<float>(drawn) <= probability;
}

void QuestBase::OnClaimRewardButtonClik() {
    // A claim is offered only for a complete, unclaimed quest; a second tap on a stale button (the row
    // and the pop-out both offer it) must not open the chest again.
    if (!IsComplete() || m_is_claimed)
        return;
    // The identifier is read before the form can change below, so it names the chest being
    // claimed.
    OnClaimButtonClickEvent.Raise(CurrentChestIdentifier());
    set_IsClaimed(true);
    // The quest page adds its extra coins when the chest's dialog hides.
    DailyQuestManager::OpenChest(CurrentChestShared(), &DailyQuestPage::GiveExtraReward);
    const float probability = m_quest_data->advance_quest_probability;
    if (m_is_advance || probability == 0.0f)
        return;
    const GameShell* shell = GameShell::Current();
    const bool always = shell && shell->IsTestMode();
    if (!always && !AdvanceDrawTurns(probability, engine::Random::Default().Range(1, 101)))
        return;
    ShowUpgradeEffect = true;
    // Written directly, so the row is redrawn once, by set_IsClaimed below, with the new form
    // already in place. The progress is kept: 10 of 10 becomes 10 of 30 if the advance target is
    // 30.
    m_is_advance = true;
    set_IsClaimed(false);
    connect();
    m_connected = true;
}

void QuestBase::Teardown() {
    DailyQuestManager::TeardownChest(m_chest_normal);
    DailyQuestManager::TeardownChest(m_chest_advance);
    m_chest_normal.reset();
    m_chest_advance.reset();
    disconnect();
}
