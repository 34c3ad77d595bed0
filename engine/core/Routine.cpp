/*
 * Turns each `co_await` in a coroutine into a wait record on its promise: the `await_transform`
 * overloads store the kind of wait and its data, then tell whether to go on without suspending.
 * The scheduler reads that record to decide when to resume. A handle refers to its routine weakly,
 * so it reads as not running once the record is gone or done.
 */
#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {

bool RoutineHandle::IsRunning() const {
    auto state = m_state.lock();
    return state && !state->done;
}

void RoutineHandle::Stop() const {
    auto state = m_state.lock();
    if (state && !state->done && state->scheduler)
        state->scheduler->Stop(state);
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // The frame held so far is freed first, and the source is nulled below so that one
        // `Routine` alone destroys the new one.
        if (m_handle)
            m_handle.destroy();
        m_handle = o.m_handle;
        o.m_handle = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle)
        m_handle.destroy();
}

// The exception ends here: it is rethrown just to read its text, and the coroutine then reaches
// its final suspend point. `Step` frees it like a finished one, and a routine awaiting it goes on.
void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine ") + (state ? state->name : std::string()) +
                   " stopped by exception: " + e.what());
    } catch (...) {
        Log::Error("Routine stopped by an unknown exception");
    }
}

using Promise = Routine::promise_type;

bool Promise::StopRequested() const {
    return state && state->stop_requested;
}

// At time 2.0 a wait of 0.5 gives `wait_until` 2.5. The frame is stored too, so that a wait of 0,
// already due by the clock, still lasts until a later frame.
Promise::WaitAwaiter Promise::await_transform(WaitForSeconds w) {
    wait = WaitKind::Seconds;
    wait_until = Time::State().time + w.seconds;
    wait_frame = Time::State().frame_count;
    return {false};
}

Promise::WaitAwaiter Promise::await_transform(WaitForSecondsRealtime w) {
    wait = WaitKind::SecondsRealtime;
    wait_until = Time::State().unscaled_time + w.seconds;
    wait_frame = Time::State().frame_count;
    return {false};
}

Promise::WaitAwaiter Promise::await_transform(NextFrame) {
    wait = WaitKind::NextFrame;
    wait_frame = Time::State().frame_count;
    return {false};
}

Promise::WaitAwaiter Promise::await_transform(WaitForEndOfFrame) {
    wait = WaitKind::EndOfFrame;
    wait_frame = Time::State().frame_count;
    return {false};
}

Promise::WaitAwaiter Promise::await_transform(WaitForFixedUpdate) {
    wait = WaitKind::FixedUpdate;
    return {false};
}

Promise::WaitAwaiter Promise::await_transform(WaitUntil w) {
    wait = WaitKind::Until;
    predicate = std::move(w.predicate);
    wait_frame = Time::State().frame_count;
    // Without a predicate there is nothing to wait for, so the routine goes on at once. If it was
    // stopped it must suspend instead, so that `Step` can free its frame.
    if (!predicate)
        return {!StopRequested()};
    return {false};
}

Promise::WaitAwaiter Promise::await_transform(WaitWhile w) {
    wait = WaitKind::While;
    predicate = std::move(w.predicate);
    wait_frame = Time::State().frame_count;
    if (!predicate)
        return {!StopRequested()};
    return {false};
}

Promise::WaitAwaiter Promise::await_transform(Routine&& child) {
    // A routine stopped while running (its owner deactivated or destroyed) starts no child: the
    // child would run for an owner that stopped all its routines already.
    if (StopRequested())
        return {false};
    if (!state || !state->scheduler || !child.valid())
        return {true};
    const Object* owner = state->owner ? state->owner->object : nullptr;
    RoutineHandle handle = state->scheduler->Start(owner, std::move(child), state->name);
    auto child_state = handle.state();
    if (!child_state || child_state->done) {
        // The child's first step may have stopped this routine (its owner destroyed or deactivated).
        wait = WaitKind::None;
        return {!StopRequested()};
    }
    // The shared state keeps `done` readable even after the scheduler has dropped the child from
    // its list.
    wait = WaitKind::Routine;
    awaited = std::move(child_state);
    return {false};
}

Promise::WaitAwaiter Promise::await_transform(const RoutineHandle& other) {
    auto other_state = other.state();
    if (!other_state || other_state->done)
        return {!StopRequested()};
    wait = WaitKind::Routine;
    awaited = std::move(other_state);
    return {false};
}

}  // namespace engine
