#pragma once
#include <functional>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/platform/TimerService.h"

/// The game's timer package: one-shot and repeating timers with a completion action, counted in game
/// time (stops with the time scale and while paused) or in real time, each cancellable by its id.
/// One service per engine, ticked after the frame's routines; with no engine running nothing starts.
///
/// A timer started for an owner never runs its action once the owner is destroyed (the id is then
/// dropped at its next due time), so a delayed step on an item that left the field is skipped.
class GameTimers : public engine::EngineSystem {
public:
    using Action = std::function<void()>;
    using Id = engine::TimerId;
    static constexpr Id None = engine::TimerService::InvalidTimer;

    /// Runs `action` once after `seconds`.
    static Id After(double seconds, Action action, engine::TimerClock clock = engine::TimerClock::Game);
    /// Runs `action` every `interval` seconds until cancelled.
    static Id Every(double interval, Action action, engine::TimerClock clock = engine::TimerClock::Game);
    /// The same, bound to `owner`: once the owner is destroyed the action never runs.
    static Id After(const engine::Object* owner, double seconds, Action action,
                    engine::TimerClock clock = engine::TimerClock::Game);
    static Id Every(const engine::Object* owner, double interval, Action action,
                    engine::TimerClock clock = engine::TimerClock::Game);
    /// Stops a timer; false when it already ended, was never started or there is no engine.
    static bool Cancel(Id id);
    /// Cancels `id` when set and sets it to `None`.
    static void CancelAndClear(Id& id);
    static bool IsActive(Id id);

    /// The current engine's service (created on first use); null without an engine.
    static GameTimers* Get();
    engine::TimerService& service() { return m_service; }

    void AfterUpdate() override;

private:
    static Action Bind(const engine::Object* owner, Action action);
    engine::TimerService m_service;
};

/// Holds one timer and cancels it when replaced or destroyed: a component's delayed step ends with the
/// component.
class ScopedTimer {
public:
    ScopedTimer() = default;
    ~ScopedTimer() { Cancel(); }
    // A copy (a cloned component's) starts without its original's timer.
    ScopedTimer(const ScopedTimer&) {}
    ScopedTimer& operator=(const ScopedTimer& other) {
        if (this != &other)
            Cancel();
        return *this;
    }
    ScopedTimer(ScopedTimer&& other) noexcept : m_id(other.m_id) { other.m_id = GameTimers::None; }
    ScopedTimer& operator=(ScopedTimer&& other) noexcept;

    /// Cancels the held timer, then holds `id`.
    void Reset(GameTimers::Id id = GameTimers::None);
    void Cancel() { GameTimers::CancelAndClear(m_id); }
    bool IsActive() const { return GameTimers::IsActive(m_id); }
    GameTimers::Id id() const { return m_id; }

private:
    GameTimers::Id m_id = GameTimers::None;
};
