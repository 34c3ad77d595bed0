/*
 * Starts, cancels and ticks timers through one service that lives as a system on the current
 * engine. The static calls reach it through `Get`, and `AfterUpdate` moves it forward. Starts with
 * an owner wrap the action in `Bind`, then go through the plain starts. `ScopedTimer` holds one id
 * and ends it through `CancelAndClear`, which leaves the id at `None`.
 */
#include "app/framework/time/GameTimers.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

GameTimers* GameTimers::Get() {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine)
        return nullptr;
    if (auto* system = engine->GetSystem<GameTimers>())
        return system;
    return engine->AddSystem<GameTimers>();
}

void GameTimers::AfterUpdate() {
    // Game timers count the scaled frame time, so they stand still at time scale 0 and while paused.
    m_service.Tick(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime());
}

GameTimers::Action GameTimers::Bind(const engine::Object* owner, Action action) {
    if (!owner)
        return action;
    // Captures the owner's life record instead of its address, so the check can still be made once
    // the owner is gone.
    return [life = owner->life(), action = std::move(action)] {
        // Destroyed, or marked for destruction at the end of this frame: the step is skipped.
        if (life && life->object && !life->object->IsDestroyPending())
            action();
    };
}

GameTimers::Id GameTimers::After(double seconds, Action action, engine::TimerClock clock) {
    GameTimers* timers = Get();
    return timers && action ? timers->m_service.After(seconds, std::move(action), clock) : None;
}

GameTimers::Id GameTimers::Every(double interval, Action action, engine::TimerClock clock) {
    GameTimers* timers = Get();
    return timers && action ? timers->m_service.Every(interval, std::move(action), clock) : None;
}

GameTimers::Id GameTimers::After(const engine::Object* owner, double seconds, Action action,
                                 engine::TimerClock clock) {
    // An empty action is refused before binding: wrapped in the lambda it would look callable and
    // pass the check in the plain `After`.
    return action ? After(seconds, Bind(owner, std::move(action)), clock) : None;
}

GameTimers::Id GameTimers::Every(const engine::Object* owner, double interval, Action action,
                                 engine::TimerClock clock) {
    return action ? Every(interval, Bind(owner, std::move(action)), clock) : None;
}

bool GameTimers::Cancel(Id id) {
    // `None` is answered before `Get`, so cancelling an unset id doesn't create the service.
    GameTimers* timers = id == None ? nullptr : Get();
    return timers && timers->m_service.Cancel(id);
}

void GameTimers::CancelAndClear(Id& id) {
    Cancel(id);
    id = None;
}

bool GameTimers::IsActive(Id id) {
    GameTimers* timers = id == None ? nullptr : Get();
    return timers && timers->m_service.IsActive(id);
}

ScopedTimer& ScopedTimer::operator=(ScopedTimer&& other) noexcept {
    if (this != &other) {
        Cancel();
        m_id = other.m_id;
        // The source gives up the id, or its destructor would cancel the timer just taken over.
        other.m_id = GameTimers::None;
    }
    return *this;
}

void ScopedTimer::Reset(GameTimers::Id id) {
    Cancel();
    m_id = id;
}
