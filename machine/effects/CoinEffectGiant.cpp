/*
 * Gives two separate bonuses: an extra prize, decided by a chance draw and spawned at once, and a
 * run of default coins dropped one by one by a named routine. Neither does anything without a
 * machine from EffectsMachine. The names of the running coin routines are kept in a queue, so that
 * a machine close can stop them; the close listener lives from the module's initialization to its
 * teardown.
 */
#include "machine/effects/CoinEffectGiant.h"

#include "app/framework/resources/Utility.h"
#include "app/startup/GameShell.h"
#include "data/progression/Progression.h"
#include "engine/platform/Random.h"
#include "machine/coins/Coin.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "machine/effects/EffectsMachine.h"
#include "prizes/lines/PrizeManager.h"

void CoinEffectGiant::AttemptToInitialize() {
    MachineManager::onMachineCloseEvent.Add(this, &CoinEffectGiant::on_machine_close_listener);
}

void CoinEffectGiant::AttemptToTeardown() {
    MachineManager::onMachineCloseEvent.Remove(this, &CoinEffectGiant::on_machine_close_listener);
}

bool CoinEffectGiant::draw_extra_prize() {
    // In test mode the draw succeeds whatever the upgrade value is.
    if (const GameShell* game = GameShell::Current(); game && game->IsTestMode())
        return true;
    const Progression* progression = Progression::Instance();
    const float chance =
        progression ? progression->GetUpgradePropertyByType(UpgradeType::GiantCoinExtraPrize) : 0.0f;
    return Utility::get_random_chance_from_0_to_1(chance);
}

void CoinEffectGiant::apply() {
    if (!draw_extra_prize())
        return;
    spawn_extra_prize();
}

void CoinEffectGiant::spawn_extra_prize() {
    const Machine* machine = EffectsMachine();
    PrizeManager* prizes = PrizeManager::Instance();
    if (!machine || !prizes)
        return;
    prizes->spawn_random_prize(machine->Identifier(), PrizeManager::PrizeSpawnType::GiantCoinPrizeLineBonus,
                               PrizeLineType::Prize | PrizeLineType::Treasure, static_cast<Rarity>(0), false);
}

void CoinEffectGiant::spawn_coins_after_earthquake() {
    if (!EffectsMachine())
        return;
    const Progression* progression = Progression::Instance();
    // Read once and handed to the routine, so an upgrade gained while the coins fall does not
    // change their number.
    const int count = progression ? progression->ExtraCoinsAfterGiantBonus() : 0;
    const std::string name = ROUTINE_NAME + std::to_string(AutoIncrementRoutineCounter());
    // With a count of 0 the routine reaches its own remove without any wait, so the name has to be
    // in the queue before the start.
    m_routine_queue.push(name);
    if (RoutineManager* routines = RoutineManager::Instance();
        !routines || !routines->start_routine(this, name, spawn_routine(name, count)))
        m_routine_queue.remove(name);
}

engine::Routine CoinEffectGiant::spawn_routine(std::string name, int count) {
    for (int i = 0; i < count; ++i) {
        // The wait comes before each coin, so the first one also falls a full interval after the
        // routine starts.
        co_await engine::WaitForSeconds{GIANT_COIN_SPAWN_OBJECT_INTERVAL_IN_SEC};
        // Only x is drawn, between -1 and 1, which spreads the coins along one line; y and z stay
        // fixed.
        const float x = engine::Random::Default().Range(-1.0f, 1.0f);
        spawn_coin_at_location({x, AFTER_QUAKE_SPAWN_LOCATION.y, AFTER_QUAKE_SPAWN_LOCATION.z});
    }
    m_routine_queue.remove(name);
}

void CoinEffectGiant::spawn_coin_at_location(const engine::Vector3& location) {
    // Looked up anew for each coin, since the machine can change between two waits. A coin that
    // cannot be made is skipped and the routine goes on with the next.
    Machine* machine = EffectsMachine();
    const engine::GameObject* coin_template = machine ? machine->get_default_coin_template() : nullptr;
    if (!coin_template)
        return;
    // The marker supplies only the rotation; the position is the caller's.
    const engine::Transform* marker = machine->get_named_transform("ItemSpawnTransform");
    if (Coin* coin = Coin::spawn(coin_template, location, marker->rotation(), CoinSpawnType::GiantCoinBonus,
                                 false, false, -1, false))
        coin->arrive_from_shower(false);
}

void CoinEffectGiant::on_machine_close_listener() {
    m_routine_queue.stop_all(this);
}
