/*
 * Runs a giant coin's drop as two chained routines: the first waits and starts the second, which
 * waits again, spawns the coin and sets its speed in two stages. Each routine takes a unique name
 * from one shared counter and is listed in the queue of its kind until it ends. Through these
 * queues a machine close or the destructor stops whatever is still waiting; the close event
 * reaches this object only after init.
 */
#include "machine/effects/CoinEffectDropGiant.h"

#include "app/device/PerformanceTracker.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "machine/coins/Coin.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "machine/effects/EffectsMachine.h"

CoinEffectDropGiant::~CoinEffectDropGiant() {
    MachineManager::onMachineCloseEvent.Remove(this, &CoinEffectDropGiant::on_machine_close_listener);
    // The routines resume into this object: none may outlive it.
    on_machine_close_listener();
}

void CoinEffectDropGiant::init() {
    // A second call would otherwise add the close listener twice.
    if (m_is_initialized)
        return;
    MachineManager::onMachineCloseEvent.Add(this, &CoinEffectDropGiant::on_machine_close_listener);
    m_is_initialized = true;
}

void CoinEffectDropGiant::apply() {
    PerformanceTracker::Count(&PerformanceTracker::giantCoinCount);
    // The number keeps overlapping drops apart. For a first, lone drop this name ends in 1 and the
    // spawn routine that follows it gets 2, as both draw on the same counter.
    const std::string name = DROP_ROUTINE_NAME + std::to_string(++m_routine_counter);
    m_apply_routine_queue.push(name);
    if (RoutineManager* routines = RoutineManager::Instance();
        !routines || !routines->start_routine(this, name, drop_routine(name)))
        m_apply_routine_queue.remove(name);
    OnDropGaintCoinApplyEvent.Raise();
}

// From apply to the coin takes 0.25 s here plus 1 s in spawn_routine, 1.25 s in all. The name is
// passed by value so that the coroutine owns its copy across the wait.
engine::Routine CoinEffectDropGiant::drop_routine(std::string name) {
    co_await engine::WaitForSeconds{GIANT_COIN_SPAWN_DELAY};
    m_apply_routine_queue.remove(name);
    apply_immediately();
}

void CoinEffectDropGiant::apply_immediately() {
    if (!EffectsMachine())
        return;
    const std::string name = SPAWN_ROUTINE_NAME + std::to_string(++m_routine_counter);
    // Queued before the start because spawn_routine can end before its first wait and remove its
    // name; queued afterwards, the name could be left behind.
    m_apply_immediately_routine_queue.push(name);
    if (RoutineManager* routines = RoutineManager::Instance();
        !routines || !routines->start_routine(this, name, spawn_routine(name)))
        m_apply_immediately_routine_queue.remove(name);
}

engine::Routine CoinEffectDropGiant::spawn_routine(std::string name) {
    Machine* machine = EffectsMachine();
    Coin* giant = machine ? machine->get_coin_template_from_type("Giant", "") : nullptr;
    if (!giant) {
        m_apply_immediately_routine_queue.remove(name);
        co_return;
    }
    // A handle can be tested after the wait, which a plain pointer to a destroyed template could
    // not.
    const engine::Handle<Coin> giant_template(giant);
    co_await engine::WaitForSeconds{GIANT_COIN_SPAWN_SFX_DELAY};
    // The machine may have closed or its template gone during the wait.
    machine = EffectsMachine();
    Coin* coin = nullptr;
    if (machine && giant_template) {
        const engine::Transform* marker = machine->get_named_transform(MARKER);
        coin = Coin::spawn(giant_template->gameObject(), marker->position(), marker->rotation(),
                           CoinSpawnType::Normal, false, false, -1, false);
    }
    if (!coin) {
        m_apply_immediately_routine_queue.remove(name);
        co_return;
    }
    // The coin may leave play during the short wait below, so its body is held by a handle and
    // looked up again afterwards.
    engine::Handle<engine::Rigidbody> body(coin->Body());
    if (engine::Rigidbody* launched = body.get()) {
        engine::Vector3 velocity = launched->velocity();
        velocity.z = GIANT_COIN_SPAWN_INITIAL_TZ_VELOCITY;
        launched->set_velocity(velocity);
    }
    co_await engine::WaitForSeconds{GIANT_COIN_SPAWN_INITIAL_VELOCITY_DURATION};
    if (engine::Rigidbody* launched = body.get()) {
        engine::Vector3 velocity = launched->velocity();
        // Adds to the speed the coin still has instead of setting it: a coin still moving at 1.1
        // goes on at 1.3.
        velocity.z += GIANT_COIN_SPAWN_SPEED_BOOST;
        launched->set_velocity(velocity);
        engine::Vector3 spin = launched->angularVelocity();
        // The integer range leaves out its upper end, so the draw is 0 or 1 and both directions
        // are equally likely.
        spin.z = engine::Random::Default().Range(0, 2) == 0 ? GIANT_COIN_SPAWN_ANGULAR_VELOCITY
                                                            : -GIANT_COIN_SPAWN_ANGULAR_VELOCITY;
        launched->set_angularVelocity(spin);
    }
    m_apply_immediately_routine_queue.remove(name);
}

void CoinEffectDropGiant::on_machine_close_listener() {
    m_apply_routine_queue.stop_all(this);
    m_apply_immediately_routine_queue.stop_all(this);
}
