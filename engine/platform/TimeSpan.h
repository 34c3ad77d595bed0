#pragma once
#include <compare>
#include <cstdint>

namespace engine {

/// A signed duration counted in 100-nanosecond ticks. The FromX factories and the component
/// accessors follow the original runtime: FromX rounds to whole milliseconds, components truncate
/// toward zero, and arithmetic that leaves the 64-bit range throws std::overflow_error.
class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 1'000 * TicksPerMillisecond;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : m_ticks(ticks) {}
    /// hours:minutes:seconds; throws std::overflow_error when the total leaves the range.
    TimeSpan(int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    static constexpr TimeSpan Zero() { return TimeSpan(0); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
    static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }

    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    /// Each rounds value * unit to the nearest millisecond (half away from zero); NaN throws
    /// std::invalid_argument and a result outside the range throws std::overflow_error.
    static TimeSpan FromMilliseconds(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromDays(double value);

    constexpr std::int64_t Ticks() const { return m_ticks; }
    /// Whole days; the remaining components run 0..23, 0..59, 0..59, 0..999 (negative for a
    /// negative span).
    int Days() const { return static_cast<int>(m_ticks / TicksPerDay); }
    int Hours() const { return static_cast<int>((m_ticks / TicksPerHour) % 24); }
    int Minutes() const { return static_cast<int>((m_ticks / TicksPerMinute) % 60); }
    int Seconds() const { return static_cast<int>((m_ticks / TicksPerSecond) % 60); }
    int Milliseconds() const { return static_cast<int>((m_ticks / TicksPerMillisecond) % 1000); }

    double TotalDays() const;
    double TotalHours() const;
    double TotalMinutes() const;
    double TotalSeconds() const;
    double TotalMilliseconds() const;

    /// The absolute value; throws std::overflow_error for MinValue.
    TimeSpan Duration() const;

    TimeSpan operator-() const;
    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    std::int64_t m_ticks = 0;
};

}  // namespace engine
