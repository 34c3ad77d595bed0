#include "daily/piggy/PiggyBankManager.h"

#include <algorithm>

#include "data/config/DataManager.h"
#include "data/progression/Progression.h"
#include "data/save/PlayerCoreData.h"
#include "data/save/SavedDataManager.h"
#include "engine/core/Math.h"

RowPtr<PigData> PiggyBankManager::CurrentPigData() {
    const auto& rows = DataManager::pigDataList;
    const SavedDataManager::PlayerCoreData* core = SavedDataManager::playerCoreData();
    if (rows.empty() || !core)
        return nullptr;
    const int last = static_cast<int>(rows.size()) - 1;
    return rows[static_cast<size_t>(std::clamp(core->savingPigLevel, 0, last))];
}

int PiggyBankManager::CurrentUpperBound() {
    const RowPtr<PigData> row = CurrentPigData();
    if (!row)
        return 0;
    if (row->gold <= 0.0f)
        return row->cash;
    const Progression* progression = Progression::Instance();
    const auto& level = progression ? progression->CurrentLevelData() : nullptr;
    const int pig_gold = level ? level->pig_gold : 0;
    return engine::Mathf::RoundToInt(row->gold * static_cast<float>(pig_gold));
}

bool PiggyBankManager::IsFull() {
    return CurrentSavedAmount() >= CurrentUpperBound();
}

int PiggyBankManager::CurrentSavedAmount() {
    const SavedDataManager::PlayerCoreData* core = SavedDataManager::playerCoreData();
    return core ? core->savedCoinAmount : 0;
}

void PiggyBankManager::AddCoinToSavingPig(int amount) {
    SavedDataManager::PlayerCoreData* core = SavedDataManager::playerCoreData();
    if (core && !IsFull())
        core->savedCoinAmount += amount;
    OnCoinAddedToPiggyBankEvent.Raise();
}
