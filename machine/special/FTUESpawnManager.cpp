/*
 * Two saved indices walk the scripted coin and prize lists. The get_next methods hand out an entry
 * and step past it, while the name methods look at the same entry without consuming it. The
 * indices are read from the save at initialization and written back by save(), which the
 * before-save event triggers.
 */
#include "machine/special/FTUESpawnManager.h"

#include <algorithm>

#include "app/startup/GameShell.h"
#include "data/save/PlayerSave.h"
#include "data/save/SavedDataManager.h"
#include "machine/field/ItemCollectable.h"

namespace {
std::string identity_text(const engine::GameObject* object) {
    // A null object or one without an ItemCollectable gives the same text as a finished list.
    const ItemCollectable* item = object ? object->GetComponent<ItemCollectable>() : nullptr;
    return item ? item->GetItemCollectableID().ToString() : FTUESpawnManager::NORMAL_SPAWN;
}
}  // namespace

void FTUESpawnManager::AttemptToInitialize() {
    GameShell::on_before_save_event.Add(this, &FTUESpawnManager::on_before_save_listener);
    if (const SavedDataManager::PlayerSave* record = SavedDataManager::playerSave()) {
        // A damaged save must not point before the lists.
        m_next_coin_index = std::max(0, record->get_int(COIN_INDEX_KEY, 0));
        m_next_prize_index = std::max(0, record->get_int(PRIZE_INDEX_KEY, 0));
    }
}

const FTUECoinSpawn* FTUESpawnManager::get_next_coin() {
    if (m_next_coin_index >= static_cast<int>(m_coin_list.size()))
        return nullptr;
    // The pointer refers into m_coin_list itself, so changing the list can leave it dangling.
    return &m_coin_list[static_cast<size_t>(m_next_coin_index++)];
}

const engine::GameObject* FTUESpawnManager::get_next_prize() {
    // An index beyond a list that has become shorter also counts as served.
    if (m_next_prize_index >= static_cast<int>(m_prize_list.size()))
        return nullptr;
    return m_prize_list[static_cast<size_t>(m_next_prize_index++)].get();
}

std::string FTUESpawnManager::NextCoinName() const {
    if (m_next_coin_index >= static_cast<int>(m_coin_list.size()))
        return NORMAL_SPAWN;
    return identity_text(m_coin_list[static_cast<size_t>(m_next_coin_index)].Coin());
}

std::string FTUESpawnManager::NextPrizeName() const {
    if (m_next_prize_index >= static_cast<int>(m_prize_list.size()))
        return NORMAL_SPAWN;
    return identity_text(m_prize_list[static_cast<size_t>(m_next_prize_index)].get());
}

void FTUESpawnManager::save() const {
    if (SavedDataManager::PlayerSave* record = SavedDataManager::playerSave()) {
        record->set_int(COIN_INDEX_KEY, m_next_coin_index);
        record->set_int(PRIZE_INDEX_KEY, m_next_prize_index);
    }
}
