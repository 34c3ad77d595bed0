/*
 * Drives coroutines in three phases. `Start` takes over the coroutine frame and runs it to its
 * first suspension; later each phase collects the routines whose recorded wait is due and steps
 * them. Stopping sets `done` and frees the frame, or just leaves a request if the routine is
 * running. Finished records may stay in `m_routines` while a pass is under way and are removed
 * when the outermost pass ends.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
enum Phase { kFramePhase = 0, kFixedPhase = 1, kEndOfFramePhase = 2 };
// Clocks are sums of frame deltas; a wait of exactly N frames must not slip one frame to rounding.
constexpr double kClockTolerance = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

RoutineHandle RoutineScheduler::Start(const Object* owner, Routine routine, std::string name) {
    if (!routine.valid())
        return {};
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    state->owner = owner ? owner->life() : nullptr;
    state->name = std::move(name);
    state->scheduler = this;
    state->handle.promise().state = state.get();
    m_routines.push_back(state);
    Step(state);  // the first step runs inside the start call
    return RoutineHandle(state);
}

void RoutineScheduler::Step(const std::shared_ptr<RoutineState>& state) {
    if (state->done)
        return;
    auto& promise = state->handle.promise();
    // The last wait is wiped first, since the resumed body writes its next one into the same
    // promise fields.
    promise.wait = WaitKind::None;
    promise.predicate = nullptr;
    promise.awaited.reset();
    state->running = true;
    state->handle.resume();
    state->running = false;
    if (state->handle.done() || state->stop_requested)
        Destroy(*state);
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (!state || state->done)
        return;
    state->stop_requested = true;
    // Destroying a coroutine that is not suspended is undefined behaviour, so a running one is
    // left to `Step`.
    if (!state->running)
        Destroy(*state);
}

void RoutineScheduler::Destroy(RoutineState& state) {
    if (state.done)
        return;
    // Set `done` and drop the handle before `destroy()`: it runs the destructors of the body's
    // locals, which may call `Stop` again, and that call must find nothing left to free.
    state.done = true;
    if (state.handle) {
        Routine::Handle h = state.handle;
        state.handle = nullptr;
        h.destroy();
    }
}

void RoutineScheduler::StopAllFor(const Object* owner) {
    if (!owner)
        return;
    const ObjectLife* life = owner->life().get();
    for (size_t i = 0; i < m_routines.size(); ++i) {
        // By index and with a copied pointer: destructors run by `Stop` may start routines, which
        // can reallocate the list.
        auto state = m_routines[i];
        if (state->owner.get() == life)
            Stop(state);
    }
}

void RoutineScheduler::StopAll() {
    for (size_t i = 0; i < m_routines.size(); ++i) {
        auto state = m_routines[i];
        Stop(state);
    }
    if (m_iterating == 0)
        m_routines.clear();
}

bool RoutineScheduler::IsDue(const Routine::promise_type& p, int phase) const {
    const TimeState& t = Time::State();
    switch (p.wait) {
        case WaitKind::None:
            return phase == kFramePhase;
        case WaitKind::NextFrame:
            return phase == kFramePhase && t.frame_count > p.wait_frame;
        case WaitKind::Seconds:
            // With `wait_until` 2.5, a clock at 2.4999995 is due, as the tolerance lifts it to
            // 2.5000005.
            return phase == kFramePhase && t.frame_count > p.wait_frame &&
                   t.time + kClockTolerance >= p.wait_until;
        case WaitKind::SecondsRealtime:
            return phase == kFramePhase && t.frame_count > p.wait_frame &&
                   t.unscaled_time + kClockTolerance >= p.wait_until;
        // No frame check here: a wait begun in the frame phase ends in the next end-of-frame pass,
        // even within the same frame.
        case WaitKind::EndOfFrame:
            return phase == kEndOfFramePhase;
        case WaitKind::FixedUpdate:
            return phase == kFixedPhase;
        case WaitKind::Until:
            return phase == kFramePhase && t.frame_count > p.wait_frame && p.predicate && p.predicate();
        case WaitKind::While:
            return phase == kFramePhase && t.frame_count > p.wait_frame && (!p.predicate || !p.predicate());
        case WaitKind::Routine:
            // Due in any phase, so a parent goes on in the first pass collected after its child is
            // done.
            return !p.awaited || p.awaited->done;
    }
    return false;
}

void RoutineScheduler::ResumeFramePhase() {
    ResumeDue(kFramePhase);
}

void RoutineScheduler::ResumeFixedPhase() {
    ResumeDue(kFixedPhase);
}

void RoutineScheduler::ResumeEndOfFramePhase() {
    ResumeDue(kEndOfFramePhase);
}

void RoutineScheduler::ResumeDue(int phase) {
    ++m_iterating;
    // Collect first: routines started or starting a new wait during this pass wait for the next one.
    std::vector<std::shared_ptr<RoutineState>> due;
    for (const auto& state : m_routines)
        if (!state->done && IsDue(state->handle.promise(), phase))
            due.push_back(state);
    for (auto& state : due) {
        // Checked here and not while collecting, as a routine stepped earlier in this pass may
        // have destroyed the owner or stopped this one.
        if (state->owner && !state->owner->object) {
            Stop(state);
            continue;
        }
        if (!state->done)
            Step(state);
    }
    --m_iterating;
    Compact();
}

void RoutineScheduler::Compact() {
    if (m_iterating != 0)
        return;
    std::erase_if(m_routines, [](const std::shared_ptr<RoutineState>& s) { return s->done; });
}

size_t RoutineScheduler::live_count() const {
    return static_cast<size_t>(
        std::count_if(m_routines.begin(), m_routines.end(),
                      [](const std::shared_ptr<RoutineState>& s) { return !s->done; }));
}

}  // namespace engine
