/*
 * Places a wave of coins from a stored layout, pins them so that they fall straight, and frees
 * them after a set time. The routine records its coins in a list and marks each with a
 * CoinWaveMember; the queries accept a coin only if it has both, because a pooled coin can return
 * as another coin while its old handle is still listed. The landing trigger asks IsWaveCoin, so
 * list and mark must be in place while the coins fall.
 */
#include "machine/effects/CoinEffectWave.h"

#include "engine/physics/Rigidbody.h"
#include "machine/coins/Coin.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "machine/effects/CoinWaveLandingTrigger.h"
#include "machine/effects/CoinWaveMember.h"
#include "machine/effects/EffectsMachine.h"
#include "machine/field/ItemStorage.h"

void CoinEffectWave::activate() {
    StartCoroutine(activate_routine());
}

void CoinEffectWave::set_coin_wave_selection(const std::vector<engine::GameObject*>& coin_objects) {
    std::vector<CoinWaveObjectData> layout;
    // Null entries and objects without a Coin are skipped; if nothing is left, the former layout
    // stays.
    for (const engine::GameObject* object : coin_objects)
        if (object && object->GetComponent<Coin>())
            layout.push_back({object->transform()->position(), object->transform()->rotation()});
    if (!layout.empty())
        m_coin_wave_object_data = std::move(layout);
}

namespace {
bool OnWave(const Coin* coin) {
    const auto* member = coin ? coin->GetComponent<CoinWaveMember>() : nullptr;
    return member && member->m_on_wave;
}
}  // namespace

bool CoinEffectWave::IsWaveCoin(const Coin* coin) const {
    if (!OnWave(coin))
        return false;
    for (const auto& handle : tempCoinList)
        if (handle.get() == coin)
            return true;
    return false;
}

std::vector<Coin*> CoinEffectWave::WaveCoins() const {
    std::vector<Coin*> coins;
    for (const auto& handle : tempCoinList)
        if (Coin* coin = handle.get(); OnWave(coin))
            coins.push_back(coin);
    return coins;
}

void CoinEffectWave::ShowLandingTrigger(bool on) {
    // Uses the current machine even when it is closed, so that a wave ending after the close can
    // still switch the trigger off.
    const Machine* machine = MachineManager::CurrentMachine();
    ::CoinWaveLandingTrigger* trigger = machine ? machine->CoinWaveLandingTrigger() : nullptr;
    if (trigger)
        trigger->gameObject()->SetActive(on);
}

void CoinEffectWave::release_wave_coins() {
    // Only coins still on the field from this wave: one that left and came back is someone else's.
    for (Coin* coin : WaveCoins())
        if (engine::Rigidbody* body = coin->Body())
            body->set_constraints(engine::RigidbodyConstraints::None);
}

engine::Routine CoinEffectWave::activate_routine() {
    Machine* machine = EffectsMachine();
    if (!machine)
        co_return;
    ShowLandingTrigger(true);
    // The former wave's coins must be freed and unmarked before the list is cleared: afterwards
    // nothing here could find them, and any still pinned would stay so.
    release_wave_coins();
    for (Coin* coin : WaveCoins())
        coin->GetComponent<CoinWaveMember>()->m_on_wave = false;
    tempCoinList.clear();
    ItemStorage* storage = ItemStorage::Instance();
    for (const CoinWaveObjectData& data : m_coin_wave_object_data) {
        auto* coin = dynamic_cast<Coin*>(machine->CreateItem("Basic", "", false, true));
        if (!coin)
            continue;
        coin->transform()->SetPositionAndRotation(data.Position, data.Rotation);
        // A coin reused from the pool may still carry the component from an earlier wave, so it is
        // added only when absent.
        auto* member = coin->GetComponent<CoinWaveMember>();
        if (!member)
            member = coin->gameObject()->AddComponent<CoinWaveMember>();
        member->m_on_wave = true;
        if (engine::Rigidbody* body = coin->Body())
            body->set_constraints(WAVE_CONSTRAINTS);
        if (storage)
            storage->add_item_collectable(coin);
        tempCoinList.emplace_back(coin);
    }
    // The coins stay pinned for this time, 1.35 s by default, while the trigger is active.
    co_await engine::WaitForSeconds{m_coin_wave_constraint_duration};
    release_wave_coins();
    ShowLandingTrigger(false);
}

void CoinEffectWave::OnDisable() {
    // A stopped wave frees its coins and closes its trigger, as a finished one does.
    release_wave_coins();
    ShowLandingTrigger(false);
}
