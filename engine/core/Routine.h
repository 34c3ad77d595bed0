#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace engine {

struct RoutineState;
class RoutineScheduler;

// Wait instructions a routine can `co_await`.
/// Resumes after `seconds` of scaled time (0 or less: the next frame).
struct WaitForSeconds {
    float seconds;
};
/// Resumes after `seconds` of unscaled real time (0 or less: the next frame).
struct WaitForSecondsRealtime {
    float seconds;
};
/// Resumes in the next frame (the original's `yield return null`).
struct NextFrame {};
/// Resumes at the end of the current frame, after rendering.
struct WaitForEndOfFrame {};
/// Resumes after the next fixed step.
struct WaitForFixedUpdate {};
/// Resumes in the first frame in which the predicate holds (checked from the next frame on).
struct WaitUntil {
    std::function<bool()> predicate;
};
/// Resumes in the first frame in which the predicate no longer holds.
struct WaitWhile {
    std::function<bool()> predicate;
};

/// Observes a started routine; stops it on request.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : m_state(std::move(state)) {}
    /// True while the routine has neither finished nor been stopped.
    bool IsRunning() const;
    void Stop() const;
    explicit operator bool() const { return IsRunning(); }
    bool operator==(const RoutineHandle& o) const {
        return !m_state.owner_before(o.m_state) && !o.m_state.owner_before(m_state);
    }
    std::shared_ptr<RoutineState> state() const { return m_state.lock(); }

private:
    std::weak_ptr<RoutineState> m_state;
};

enum class WaitKind {
    None,
    NextFrame,
    Seconds,
    SecondsRealtime,
    EndOfFrame,
    FixedUpdate,
    Until,
    While,
    Routine
};

/// A cooperative routine: a C++20 coroutine that `co_await`s wait instructions or other routines.
/// Created suspended; `Component::StartCoroutine` runs its first step at once. Take parameters by
/// value: the body outlives the call that created it.
class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double wait_until = 0.0;
        int64_t wait_frame = 0;
        std::function<bool()> predicate;
        std::shared_ptr<RoutineState> awaited;
        RoutineState* state = nullptr;  // set when started

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct WaitAwaiter {
            bool ready;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        WaitAwaiter await_transform(WaitForSeconds w);
        WaitAwaiter await_transform(WaitForSecondsRealtime w);
        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(WaitForEndOfFrame);
        WaitAwaiter await_transform(WaitForFixedUpdate);
        WaitAwaiter await_transform(WaitUntil w);
        WaitAwaiter await_transform(WaitWhile w);
        /// Starts a nested routine under the same owner and waits for it to finish.
        WaitAwaiter await_transform(Routine&& child);
        /// Waits for an already started routine to finish.
        WaitAwaiter await_transform(const RoutineHandle& other);
        /// True once the routine was stopped while running: its next await must suspend, never continue.
        bool StopRequested() const;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(o.m_handle) { o.m_handle = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Hands the coroutine frame over to the scheduler.
    Handle Release() {
        Handle h = m_handle;
        m_handle = nullptr;
        return h;
    }
    bool valid() const { return static_cast<bool>(m_handle); }

private:
    Handle m_handle;
};

/// Scheduler-side record of a started routine.
struct RoutineState {
    Routine::Handle handle;
    std::shared_ptr<ObjectLife> owner;  // the component that started it
    std::string name;
    bool done = false;
    bool stop_requested = false;
    bool running = false;
    RoutineScheduler* scheduler = nullptr;
};

}  // namespace engine
