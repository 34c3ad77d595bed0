/*
 * Keeps separate game and real clocks and runs the actions of timers that have come due. After and
 * Every both go through Start, which stores the timer in a map under an increasing id. Tick moves
 * the clocks, then alternates NextDue and FireOne until no eligible timer is due. The map is
 * searched afresh after each action, because an action may add or remove timers.
 */
#include "engine/platform/TimerService.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

// NaN and infinities also become 0, so an infinite delay is due on the next tick.
double NonNegative(double value) {
    return std::isfinite(value) && value > 0 ? value : 0.0;
}

// Clears the flag on scope exit, so an action that throws cannot leave Tick refusing later calls.
struct TickingFlag {
    explicit TickingFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    ~TickingFlag() { m_flag = false; }
    TickingFlag(const TickingFlag&) = delete;
    TickingFlag& operator=(const TickingFlag&) = delete;
    bool& m_flag;
};

}  // namespace

TimerId TimerService::After(double seconds, Action action, TimerClock clock) {
    return Start(NonNegative(seconds), 0, false, std::move(action), clock);
}

TimerId TimerService::Every(double interval, Action action, TimerClock clock) {
    const double step = NonNegative(interval);
    return Start(step, step, true, std::move(action), clock);
}

TimerId TimerService::Start(double delay, double interval, bool repeating, Action action, TimerClock clock) {
    if (!action) {
        Log::Warning("TimerService: a timer without an action was not started");
        return InvalidTimer;
    }
    const TimerId id = m_nextId++;
    Timer timer;
    timer.due = Now(clock) + delay;
    timer.interval = interval;
    timer.repeating = repeating;
    timer.clock = clock;
    timer.action = std::make_shared<const Action>(std::move(action));
    m_timers.emplace(id, std::move(timer));
    return id;
}

bool TimerService::Cancel(TimerId id) {
    return m_timers.erase(id) > 0;
}

void TimerService::CancelAll() {
    m_timers.clear();
}

bool TimerService::IsActive(TimerId id) const {
    return m_timers.count(id) > 0;
}

void TimerService::Tick(double scaledDelta, double realDelta) {
    if (m_ticking) {
        Log::Warning("TimerService: Tick called from inside a timer action was ignored");
        return;
    }
    TickingFlag ticking(m_ticking);
    // The first tick gets serial 1, so the initial lastFiredTick of 0 does not block a new timer.
    ++m_tickSerial;
    Now(TimerClock::Game) += NonNegative(scaledDelta);
    Now(TimerClock::Real) += NonNegative(realDelta);
    // Timers started by the actions below get larger ids and wait for the next tick.
    const TimerId newestEligible = m_nextId - 1;
    for (auto it = NextDue(newestEligible); it != m_timers.end(); it = NextDue(newestEligible)) {
        FireOne(it);
    }
}

// The due timer that is most overdue relative to its own clock; ties go to the older timer.
std::map<TimerId, TimerService::Timer>::iterator TimerService::NextDue(TimerId newestEligible) {
    auto best = m_timers.end();
    double bestLateness = 0;
    for (auto it = m_timers.begin(); it != m_timers.end() && it->first <= newestEligible; ++it) {
        const Timer& timer = it->second;
        // A step of 0 leaves the due time unchanged; without this check the timer would stay due
        // and Tick would never finish.
        if (timer.lastFiredTick == m_tickSerial && timer.interval <= 0)
            continue;
        const double lateness = Now(timer.clock) - timer.due;
        if (lateness < 0)
            continue;
        if (best == m_timers.end() || lateness > bestLateness) {
            best = it;
            bestLateness = lateness;
        }
    }
    return best;
}

void TimerService::FireOne(std::map<TimerId, Timer>::iterator it) {
    // Update the bookkeeping first: the action may cancel this timer or start others.
    const std::shared_ptr<const Action> action = it->second.action;
    if (it->second.repeating) {
        // Stepping from the old due time keeps the grid: started at 0 with interval 0.5, a first
        // tick of 1.2 fires for 0.5 and 1.0, then leaves 1.5 pending.
        it->second.due += it->second.interval;
        it->second.lastFiredTick = m_tickSerial;
    } else {
        // Erased before it runs, so a one-shot action that throws is not retried.
        m_timers.erase(it);
    }
    (*action)();
}

}  // namespace engine
