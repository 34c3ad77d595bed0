/*
 * Marks a falling wave coin as landed on its first touch of the trigger volume, after asking the
 * wave effect whether the coin belongs to it; other colliders are ignored.
 */
#include "machine/effects/CoinWaveLandingTrigger.h"

#include "engine/physics/Collider.h"
#include "machine/coins/Coin.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "machine/effects/CoinEffectWave.h"

void CoinWaveLandingTrigger::OnTriggerEnter(engine::Collider* other) {
    engine::GameObject* object = other ? other->gameObject() : nullptr;
    Coin* coin = object ? object->GetComponent<Coin>() : nullptr;
    // A coin already landed is skipped, so touching the volume again plays no second sound.
    if (!coin || coin->HasLanded())
        return;
    const CoinEffectWave* wave = CoinEffectWave::Instance();
    if (!wave || !wave->IsWaveCoin(coin))
        return;
    if (coin->DataID() == "1005")
        if (Machine* machine = MachineManager::CurrentMachine())
            machine->PlayCoinSound(coinLandingAudioClip, 1.0f);
    coin->set_HasLanded(true);
}
