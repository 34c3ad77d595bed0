#include "machine/core/Machine.h"

#include "data/save/SavedDataManager.h"
#include "engine/audio/AudioSource.h"
#include "machine/field/ItemStorage.h"
#include "rewards/bonusitems/BonusItemsManager.h"
#include "rewards/bonusitems/BonusItemsSale.h"

MachineNames Machine::MachineNameEnum() const {
    if (auto value = MachineNamesFromName(identifier))
        return *value;
    engine::Log::Warning("Machine identifier is not a machine name: " + identifier);
    return MachineNames::Invalid;
}

void Machine::Init(float barrier_duration) {
    m_barrier_duration = barrier_duration;
    m_is_initialized = true;
    if (auto* sale = BonusItemsSale::Instance())
        sale->Initialize();
    if (auto* items = BonusItemsManager::Instance())
        items->Initialize();
    for (const auto& wall : walls) {
        if (CoinWall* w = wall.get()) {
            w->init(barrier_duration);
            w->load_state();
        }
    }
}

void Machine::Shutdown() {
    engine::Log::Info("todo shutdown");
    for (const auto& wall : walls)
        if (CoinWall* w = wall.get())
            w->save_state();
    if (auto* storage = ItemStorage::Instance())
        storage->save_collectables_on_field();
    for (const auto& wall : walls)
        if (CoinWall* w = wall.get())
            w->shutdown();
}

void Machine::pause(bool paused, bool clear_all) {
    if (clear_all) {
        m_pause_count = 0;
        if (!paused && m_is_paused)
            SetHeld(false);
        return;
    }
    if (paused) {
        if (m_pause_count == 0)
            SetHeld(true);
        ++m_pause_count;
        return;
    }
    if (m_pause_count > 0)
        --m_pause_count;
    if (m_pause_count == 0)  // also when it already was 0
        SetHeld(false);
}

void Machine::SetHeld(bool held) {
    PausePlowAndWalls(held);
    m_is_paused = held;
}

void Machine::PausePlowAndWalls(bool paused) {
    if (::Plow* p = plow.get())
        p->set_Paused(paused);
    for (const auto& wall : walls)
        if (CoinWall* w = wall.get())
            w->pause_timer(paused);
}

void Machine::PlayRaiseWallSound(float delay) {
    const SavedDataManager::PlayerSave* save = SavedDataManager::playerSave();
    const bool sound_on = save ? save->record().sfxon() : true;
    engine::AudioSource* source = raiseWallAudioSource.get();
    if (!sound_on || !source || source->isPlaying())
        return;
    StartCoroutine(PlayRaiseWallSoundAfter(delay));
}

engine::Routine Machine::PlayRaiseWallSoundAfter(float delay) {
    co_await engine::WaitForSeconds{delay};
    if (engine::AudioSource* source = raiseWallAudioSource.get())
        source->Play();
}
