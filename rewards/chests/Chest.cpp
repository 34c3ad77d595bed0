/*
 * Rolls a chest's rewards, keeps them in the player save under the chest's key and hands them over
 * when it is opened. Construction looks in the save first and rolls only when there is no entry,
 * so a chest rebuilt under the same key gets its saved rows back. The save holds two parallel
 * lists, the row ids and the full rolls, which SaveRewards writes in the same order and
 * RestoreRewards compares by position. The dash-point reward is in neither; it is added again from
 * the chest row each time. Opening, teardown and reset remove both lists.
 */
#include "rewards/chests/Chest.h"

#include <algorithm>
#include <cctype>

#include "app/framework/resources/SpawnPoolManager.h"
#include "app/framework/values/WeightedObjectHelper.h"
#include "data/config/DataManager.h"
#include "data/rows/ChestRewardWindow.h"
#include "data/save/PlayerSave.h"
#include "data/save/SavedDataManager.h"
#include "engine/core/Log.h"
#include "rewards/chests/ChestDisplay.h"
#include "rewards/chests/ChestManager.h"
#include "rewards/delivery/PendingRewardManager.h"

namespace {

using Record = coinpusher::save::PlayerSave;

Record* SaveRecord() {
    SavedDataManager::PlayerSave* save = SavedDataManager::playerSave();
    return save ? &save->record() : nullptr;
}

// The ids entry of tag 32 under `key`, or null.
const coinpusher::save::ChestRewardsEntry* FindIds(const Record& record, const std::string& key) {
    for (const auto& entry : record.chestrewardsdata())
        if (entry.key() == key)
            return &entry;
    return nullptr;
}

}  // namespace

// The first differing character decides, then the length, then the raw text. "Item_10" comes
// before "item_2" because '1' is less than '2', and "A1" before "a1" through the last comparison,
// so ids that differ only in case still have a fixed order.
bool Chest::IdLess(const std::string& a, const std::string& b) {
    // tolower is defined only for unsigned char values and EOF, so a negative char has to be
    // converted first.
    const auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const char x = lower(a[i]), y = lower(b[i]);
        if (x != y)
            return x < y;
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

// m_data is declared before m_save_key and so is initialised first. The key has to read the
// member, because the parameter has already been moved from.
Chest::Chest(RowPtr<ChestData> data, const std::string& parent_id)
    : m_data(std::move(data)), m_save_key(parent_id + "_" + (m_data ? m_data->id : std::string())) {
    if (!m_data)
        return;
    GenerateRewards();
    TakeDisplayModel();
    m_initialized = true;
}

Chest::~Chest() {
    // The model goes back to its pool with the chest; the save entry stays (the chest is still owed).
    if (ChestDisplay* display = m_display.get())
        if (SpawnPoolManager* pools = SpawnPoolManager::Instance())
            pools->Despawn(display->gameObject());
}

void Chest::TakeDisplayModel() {
    ChestDisplay* model = ChestManager::GetChestDisplayTemplateByID(m_data->display_template_id);
    SpawnPoolManager* pools = SpawnPoolManager::Instance();
    if (!model || !pools)
        return;
    engine::GameObject* object = pools->Spawn(model->gameObject(), true);
    ChestDisplay* display = object ? object->GetComponent<ChestDisplay>() : nullptr;
    if (!display)
        return;
    // The model is put in its closed state before it is hidden, so it is closed when a page first
    // shows it.
    display->SetChestState(ChestState::ClipClose);
    object->SetActive(false);
    m_display = display;
}

std::vector<ChestReward> Chest::RollRewards(const ChestData& data, const ChestReward::Window& window) {
    std::vector<ChestReward> rewards;
    RowList<ChestRewardData> candidates;
    int guaranteed = 0;
    for (const auto& row : DataManager::GetChestRewardDataListByChestGroupID(data.rewards_group_id)) {
        if (!row)
            continue;
        // Guaranteed rows skip the window test and are not capped: three of them with num_rewards
        // 2 all stay, and the loop below draws nothing.
        if (row->guarantee) {
            rewards.push_back(ChestReward::Draw(row, window));
            ++guaranteed;
        } else if (ChestRewardWindow::Admits(*row, window.level, window.vip)) {
            candidates.push_back(row);
        }
    }
    // One guaranteed row and two candidates cannot fill four places, since 2 + 1 < 4. The result
    // is then empty, and the guaranteed draws are dropped too.
    if (static_cast<int>(candidates.size()) + guaranteed < data.num_rewards) {
        engine::Log::Error("ConfigTable Error:: ChestId:" + data.id +
                           " is wrong, AvailabelRewardsCount:" + std::to_string(candidates.size()) +
                           " TargetrewardsCount:" + std::to_string(data.num_rewards));
        return {};
    }
    while (static_cast<int>(rewards.size()) < data.num_rewards) {
        RowPtr<ChestRewardData> pick =
            WeightedObjectHelper::get_random_weighted_entry(candidates, ChestReward::Stream());
        // Only rows of weight 0 are left: the chest holds what it has rather than a row nobody drew.
        if (!pick)
            break;
        // Taking the picked row out of the candidates means it can be drawn only once per chest.
        std::erase(candidates, pick);
        rewards.push_back(ChestReward::Draw(pick, window));
    }
    std::stable_sort(rewards.begin(), rewards.end(), [](const ChestReward& a, const ChestReward& b) {
        return IdLess(a.Row()->id, b.Row()->id);
    });
    return rewards;
}

void Chest::GenerateRewards() {
    m_rewards.clear();
    m_restored = RestoreRewards();
    if (!m_restored) {
        m_rewards = RollRewards(*m_data, ChestReward::CurrentWindow());
        // Returning before SaveRewards leaves no entry behind, so the next construction under this
        // key rolls again. The dash points are skipped as well.
        if (m_rewards.empty())
            return;  // the configuration error was logged; nothing is kept
        SaveRewards();
        ++ChestManager::s_chests_rolled;
    }
    // Added after saving and sorting, so this reward stays last and out of the saved lists.
    if (m_data->dash_point_amount > 0)
        m_rewards.push_back(ChestReward::DashPoints(m_data->dash_point_amount));
    for (ChestReward& reward : m_rewards)
        reward.Initialize();
}

bool Chest::RestoreRewards() {
    Record* record = SaveRecord();
    if (!record)
        return false;
    const auto* ids = FindIds(*record, m_save_key);
    if (!ids)
        return false;
    // This build's draws, when they are those of the same rows (an older build may have re-rolled the
    // ids and left them behind); else the rows alone, drawn anew once and then kept.
    const auto rolls = record->chestrewardrolls().find(m_save_key);
    // The rolls count only if they match the ids in number and in order. Ids a, b against rolls a,
    // c fail at the second place, and then both rewards are drawn anew, not just the second.
    bool same_rows =
        rolls != record->chestrewardrolls().end() && rolls->second.rewards_size() == ids->value_size();
    for (int i = 0; same_rows && i < ids->value_size(); ++i)
        same_rows = rolls->second.rewards(i).rowid() == ids->value(i);
    const ChestReward::Window window = ChestReward::CurrentWindow();
    for (int i = 0; i < ids->value_size(); ++i) {
        RowPtr<ChestRewardData> row = DataManager::GetChestRewrdDataByID(ids->value(i));
        if (!row)
            continue;  // a row that left the tables
        if (same_rows) {
            const auto& roll = rolls->second.rewards(i);
            m_rewards.push_back(ChestReward::Restore(row, roll.amount(), roll.rewardid()));
        } else {
            m_rewards.push_back(ChestReward::Draw(row, window));
        }
    }
    // SaveRewards clears the entry that ids points to and refills it from m_rewards, so it must
    // wait until the loop has read every id.
    if (!same_rows)
        SaveRewards();
    // True even when no saved row is left in the tables, so an existing entry is never replaced by
    // a fresh roll here.
    return true;
}

void Chest::SaveRewards() const {
    Record* record = SaveRecord();
    if (!record)
        return;
    coinpusher::save::ChestRewardsEntry* ids = nullptr;
    for (auto& entry : *record->mutable_chestrewardsdata())
        if (entry.key() == m_save_key)
            ids = &entry;
    if (!ids) {
        ids = record->add_chestrewardsdata();
        ids->set_key(m_save_key);
    }
    ids->clear_value();
    coinpusher::save::ChestRolls& rolls = (*record->mutable_chestrewardrolls())[m_save_key];
    rolls.clear_rewards();
    for (const ChestReward& reward : m_rewards) {
        // Skipped for both lists together, which keeps their positions matching for
        // RestoreRewards.
        if (reward.IsDashPointRow() || !reward.Row())
            continue;
        ids->add_value(reward.Row()->id);
        auto* roll = rolls.add_rewards();
        roll->set_rowid(reward.Row()->id);
        roll->set_amount(reward.SpawnNum());
        roll->set_rewardid(reward.RewardID());
    }
}

void Chest::RemoveSaveEntry() const {
    Record* record = SaveRecord();
    if (!record)
        return;
    auto* entries = record->mutable_chestrewardsdata();
    // Walks backwards so that a deletion does not shift the entries still to be visited.
    for (int i = entries->size() - 1; i >= 0; --i)
        if (entries->Get(i).key() == m_save_key)
            entries->DeleteSubrange(i, 1);
    record->mutable_chestrewardrolls()->erase(m_save_key);
}

void Chest::ShowRewardChest(Callback onHide, bool processRewardWhenHide) {
    for (const ChestReward& reward : m_rewards)
        reward.SaveReward(1);
    // From here the rewards are owed through the pending list, and a new chest under this key
    // would roll again. m_rewards stays filled, so the dialog can still list them.
    RemoveSaveEntry();
    ++ChestManager::s_chests_opened;
    // The dialog keeps the chest alive while it shows, whatever its owner does meanwhile.
    if (std::shared_ptr<Chest> self = weak_from_this().lock(); self && ChestManager::showRewardDialog) {
        ChestManager::showRewardDialog(self, std::move(onHide), processRewardWhenHide);
        return;
    }
    // Reached when no dialog function is set or no shared_ptr owns the chest. Pending rewards are
    // then handled at once and onHide runs directly, whatever processRewardWhenHide says.
    if (PendingRewardManager* pending = PendingRewardManager::Instance())
        pending->HandlePendingRewards();
    if (onHide)
        onHide();
}

void Chest::Teardown() {
    if (!m_initialized)
        return;
    RemoveSaveEntry();
    m_rewards.clear();
    if (ChestDisplay* display = m_display.get())
        if (SpawnPoolManager* pools = SpawnPoolManager::Instance())
            pools->Despawn(display->gameObject());
    // With the handle cleared, the destructor does not despawn the model a second time.
    m_display = nullptr;
}

void Chest::ResetChest() {
    // The entry has to go first, or GenerateRewards would restore the old rewards instead of
    // rolling. The display model is kept.
    RemoveSaveEntry();
    m_rewards.clear();
    if (m_data)
        GenerateRewards();
}

const ChestReward* Chest::GetRewardDataFromTypeAndID(ChestRewardType type,
                                                     const std::string& rewardID) const {
    const ChestReward* found = nullptr;
    // Compares the id configured in the row, not the one that was drawn. The returned pointer
    // points into m_rewards, so it must not be kept across Teardown or ResetChest.
    for (const ChestReward& reward : m_rewards)
        if (reward.Row() && reward.Type() == type && reward.Row()->reward_id == rewardID)
            found = &reward;
    return found;
}
