/*
 * Runs coin showers as named routines that drop one coin at a time into a grid behind a machine
 * marker. A call to apply settles the coin kind and count, queues a fresh name and starts the
 * routine, which takes its name out again when it ends. Several showers may run at once, since
 * each has its own name and local counters. The init call must come first for a machine close to
 * stop them.
 */
#include "machine/effects/CoinEffectShower.h"

#include "app/device/PerformanceTracker.h"
#include "data/progression/Progression.h"
#include "engine/physics/Rigidbody.h"
#include "machine/coins/Coin.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "machine/effects/EffectsMachine.h"

namespace {
// Three rows of three without the centre: 3 * 3 - 1 = 8 coins per pass.
constexpr int kSlotsPerPass =
    CoinEffectShower::COIN_ROWS_PER_SHOWER * CoinEffectShower::COINS_PER_SHOWER_ROW - 1;
}

// The routines resume into this object, so they are stopped before it goes away.
CoinEffectShower::~CoinEffectShower() {
    MachineManager::onMachineCloseEvent.Remove(this, &CoinEffectShower::on_machine_close_listener);
    on_machine_close_listener();
}

void CoinEffectShower::init() {
    // A second call must not subscribe the listener twice.
    if (m_is_initialized)
        return;
    MachineManager::onMachineCloseEvent.Add(this, &CoinEffectShower::on_machine_close_listener);
    m_is_initialized = true;
}

void CoinEffectShower::apply(std::optional<int> specific_num_coins_value, std::function<void()> callback,
                             int coins_remaining_or_less_at_which_to_call_it,
                             const engine::GameObject* coin_template) {
    const Machine* machine = EffectsMachine();
    if (!machine)
        return;
    if (!coin_template)
        coin_template = machine->get_default_coin_template();
    int num_coins = 0;
    if (specific_num_coins_value) {
        num_coins = *specific_num_coins_value;
    } else if (const Progression* progression = Progression::Instance()) {
        num_coins = static_cast<int>(progression->GetUpgradePropertyByType(UpgradeType::CoinShowerExtraCoin));
    }
    const std::string name = ROUTINE_NAME + std::to_string(++m_routine_counter);
    // Queued before the start because the routine removes the name itself: a shower of zero coins
    // has no wait on its way to that removal. If the start fails, the name is taken back below.
    m_routine_queue.push(name);
    RoutineManager* routines = RoutineManager::Instance();
    if (!routines ||
        !routines->start_routine(
            this, name,
            shower_routine(
                name, num_coins, std::move(callback), coins_remaining_or_less_at_which_to_call_it,
                engine::Handle<engine::GameObject>(const_cast<engine::GameObject*>(coin_template)))))
        m_routine_queue.remove(name);
    OnCoinShowerApplyEvent.Raise();
}

std::pair<int, int> CoinEffectShower::SlotOf(int index) {
    int slot = index % kSlotsPerPass;
    const int centre = COINS_PER_SHOWER_ROW + 1;  // row 1, column 1
    // Indices from the centre on move up by one: 3 stays slot 3 (row 1, column 0), 4 becomes slot
    // 5 (row 1, column 2) and 7 becomes slot 8 (row 2, column 2).
    if (slot >= centre)
        ++slot;
    return {slot / COINS_PER_SHOWER_ROW, slot % COINS_PER_SHOWER_ROW};
}

engine::Vector3 CoinEffectShower::SlotPosition(const engine::Vector3& origin, int row, int column) {
    float x = origin.x + COIN_SHOWER_SPAWN_STRIDE.x * static_cast<float>(column);
    // The middle row's outer coins move inward by the stagger: from the origin they sit at x 0.25
    // and 0.67, where the other rows use 0 and 0.92.
    if (row == 1 && column == 0)
        x += COIN_SHOWER_SPAWN_STAGGER_X;
    else if (row == 1 && column == COINS_PER_SHOWER_ROW - 1)
        x -= COIN_SHOWER_SPAWN_STAGGER_X;
    return {x, origin.y, origin.z + COIN_SHOWER_SPAWN_STRIDE.z * static_cast<float>(row)};
}

engine::Routine CoinEffectShower::shower_routine(std::string name, int num_coins,
                                                 std::function<void()> callback, int threshold,
                                                 engine::Handle<engine::GameObject> coin_template) {
    PerformanceTracker::Count(&PerformanceTracker::coinShowerCount);
    int spawned = 0;
    bool called = false;
    while (spawned < num_coins) {
        for (int slot = 0; slot < kSlotsPerPass && spawned < num_coins; ++slot) {
            // Every coin asks again: the machine may have closed during the last wait.
            Machine* machine = EffectsMachine();
            if (!machine)
                break;
            const engine::Transform* marker = machine->get_named_transform(MARKER);
            const engine::Vector3 origin = marker->position() + COIN_SHOWER_SPAWN_OFFSET;
            const auto [row, column] = SlotOf(slot);
            if (Coin* coin =
                    Coin::spawn(coin_template.get(), SlotPosition(origin, row, column), marker->rotation(),
                                CoinSpawnType::ShowerEffect, false, false, -1, false)) {
                if (engine::Rigidbody* body = coin->Body())
                    body->set_velocity(body->velocity() + COIN_SHOWER_VELOCITY_MODIFIER);
                coin->arrive_from_shower(false);
            }
            // Counted even when no coin was spawned, so failed spawns cannot keep the loop
            // running.
            ++spawned;
            // With 10 coins and a threshold of 3 the callback runs after the seventh coin; with
            // the default 0 it runs after the last. A shower of zero coins never calls it.
            if (callback && !called && num_coins - spawned <= threshold) {
                called = true;
                callback();
            }
            co_await engine::WaitForSeconds{COIN_SHOWER_INTERVAL};
        }
        // The break above leaves only the pass; this check ends the whole shower once the machine
        // has closed.
        if (!EffectsMachine())
            break;
        // Adds to the wait after the pass's last coin, so two passes are 0.2 s apart.
        co_await engine::WaitForSeconds{COIN_SHOWER_INTERVAL};
    }
    m_routine_queue.remove(name);
}

void CoinEffectShower::on_machine_close_listener() {
    // A shower stopped here does not reach its later steps, so a callback that was not yet due is
    // never run.
    m_routine_queue.stop_all(this);
}
