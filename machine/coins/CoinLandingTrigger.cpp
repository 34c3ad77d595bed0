/*
 * Turns a coin's first contact with the trigger into its landing. OnTriggerEnter passes on the
 * Coin component of whatever entered, HandleLanding takes the giant or the plain path, and both
 * end in the same activators, sound, flag and event. The flag sits on the coin, so a later entry
 * of a landed coin does nothing.
 */
#include "machine/coins/CoinLandingTrigger.h"

#include "app/framework/resources/SpawnPoolManager.h"
#include "engine/physics/Collider.h"
#include "machine/activators/Active.h"
#include "machine/coins/Coin.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "machine/effects/EarthquakeSystem.h"

void CoinLandingTrigger::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject())
        return;
    HandleLanding(other->gameObject()->GetComponent<Coin>());
}

void CoinLandingTrigger::HandleLanding(Coin* coin) {
    if (!coin || coin->HasLanded())
        return;
    // The coin that activators, flag and event refer to: the one that entered, unless the
    // conversion below hands back another.
    Coin* announced = coin;
    Machine* machine = MachineManager::CurrentMachine();
    if (coin->CoinType() == "Giant") {
        if (EarthquakeSystem* quake = EarthquakeSystem::Instance())
            quake->do_earthquake_effect();
        coin->do_giant_coin_landing_effects();
        ShowGiantLandingEffect(*coin);
    } else if (coin->IsCategoryBasicCoin() && machine) {
        if (Coin* after = machine->handle_basic_coin_landing_conversion(coin))
            announced = after;
    }
    Active::activate_all_activators(announced, Active::TriggerType::OnLanding);
    if (machine)
        machine->PlayCoinSound(coinLandingAudioClip, 1.0f);
    // Set before the event, so listeners already see the coin as landed.
    announced->set_HasLanded(true);
    on_coin_landed_event.Raise(announced);
}

void CoinLandingTrigger::ShowGiantLandingEffect(const Coin& coin) {
    SpawnPoolManager* pools = SpawnPoolManager::Instance();
    const engine::GameObject* fx_template = fx_GiantCoinLanding.get();
    if (!pools || !fx_template)
        return;
    engine::GameObject* fx = pools->Spawn(fx_template, true);
    if (!fx)
        return;
    fx->transform()->SetParent(nullptr, true);
    const engine::Vector3 at = coin.transform()->position();
    // Takes x and z from the coin but a fixed height: a coin at (2, 3, 4) gets its effect at (2,
    // 0.1, 4).
    fx->transform()->SetPositionAndRotation({at.x, 0.1f, at.z}, engine::Quaternion::identity());
}
