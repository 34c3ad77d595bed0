#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace engine {

/// Which time a timer counts: scaled game time (stops at time scale 0) or real time.
enum class TimerClock { Game, Real };

using TimerId = std::uint64_t;

/// One-shot and repeating timers with a completion action, driven by the frame loop through
/// `Tick`. Actions may start and cancel timers (their own included); a timer started inside a
/// tick first fires on a later tick. A repeating timer fires on a fixed grid of its interval from
/// its start (once for every interval that elapsed), so uneven frames never make it drift.
class TimerService {
public:
    using Action = std::function<void()>;
    static constexpr TimerId InvalidTimer = 0;

    /// Runs `action` once after `seconds` (negative taken as 0: the next tick).
    TimerId After(double seconds, Action action, TimerClock clock = TimerClock::Game);
    /// Runs `action` every `interval` seconds; an interval of 0 or less fires once per tick.
    TimerId Every(double interval, Action action, TimerClock clock = TimerClock::Game);

    /// Stops a timer; false when it already ended or never existed.
    bool Cancel(TimerId id);
    void CancelAll();
    bool IsActive(TimerId id) const;
    std::size_t ActiveCount() const { return m_timers.size(); }

    /// Advances game time by `scaledDelta` and real time by `realDelta` (negative taken as 0),
    /// then fires every timer that came due, earliest first. An exception from an action leaves
    /// the service consistent and propagates; the timers still due fire on the next tick.
    void Tick(double scaledDelta, double realDelta);

private:
    struct Timer {
        double due = 0;
        double interval = 0;
        bool repeating = false;
        TimerClock clock = TimerClock::Game;
        std::uint64_t lastFiredTick = 0;
        std::shared_ptr<const Action> action;
    };

    TimerId Start(double delay, double interval, bool repeating, Action action, TimerClock clock);
    double& Now(TimerClock clock) { return m_now[clock == TimerClock::Game ? 0 : 1]; }
    std::map<TimerId, Timer>::iterator NextDue(TimerId newestEligible);
    void FireOne(std::map<TimerId, Timer>::iterator it);

    std::map<TimerId, Timer> m_timers;
    double m_now[2] = {0, 0};
    TimerId m_nextId = 1;
    std::uint64_t m_tickSerial = 0;
    bool m_ticking = false;
};

}  // namespace engine
