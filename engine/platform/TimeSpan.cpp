/*
 * Does the arithmetic of a time span held as one signed 64-bit tick count. Building from parts and
 * the From functions both pass through whole milliseconds before scaling to ticks, so neither
 * gives a finer step. Results that do not fit throw overflow_error instead of wrapping, while the
 * Total functions convert back to double and may round.
 */
#include "engine/platform/TimeSpan.h"

#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

// The double 1.0 keeps these from being integer divisions, which would truncate the fraction.
constexpr double MillisecondsPerTick = 1.0 / TimeSpan::TicksPerMillisecond;
constexpr double SecondsPerTick = 1.0 / TimeSpan::TicksPerSecond;
constexpr double MinutesPerTick = 1.0 / TimeSpan::TicksPerMinute;
constexpr double HoursPerTick = 1.0 / TimeSpan::TicksPerHour;
constexpr double DaysPerTick = 1.0 / TimeSpan::TicksPerDay;

// value * millisecondsPerUnit rounded half away from zero to whole milliseconds.
TimeSpan Interval(double value, double millisecondsPerUnit) {
    // The range test below would reject NaN too, but as an overflow; testing here gives it its own
    // exception type.
    if (std::isnan(value))
        throw std::invalid_argument("TimeSpan: value is not a number");
    // The cast below truncates towards zero, so shifting by half first does the rounding: 2.5
    // becomes 3.0 and then 3, -2.5 becomes -3.0 and then -3.
    const double milliseconds = value * millisecondsPerUnit + (value >= 0 ? 0.5 : -0.5);
    constexpr double kLimit = static_cast<double>(INT64_MAX / TimeSpan::TicksPerMillisecond);
    // This must come before the cast, since converting an out-of-range double to an integer is
    // undefined. Infinities are rejected here as well.
    if (!(milliseconds <= kLimit && milliseconds >= -kLimit)) {
        throw std::overflow_error("TimeSpan: value is too large or too small");
    }
    return TimeSpan(static_cast<std::int64_t>(milliseconds) * TimeSpan::TicksPerMillisecond);
}

std::int64_t CheckedSum(std::int64_t a, std::int64_t b) {
    std::int64_t result = 0;
    // Signed overflow is undefined in C++, so the builtin detects it instead of a test on the
    // finished sum.
    if (__builtin_add_overflow(a, b, &result))
        throw std::overflow_error("TimeSpan: overflow");
    return result;
}

// Parts need not stay within their usual ranges or share a sign: 1 hour and -30 minutes give (60 -
// 30) * 60 * 1000 = 1800000 milliseconds.
std::int64_t TicksFromParts(std::int64_t days, std::int64_t hours, std::int64_t minutes, std::int64_t seconds,
                            std::int64_t milliseconds) {
    // Every part is an int, so the sum in milliseconds cannot overflow 64 bits; only the tick
    // count can.
    const std::int64_t totalMilliseconds =
        (((days * 24 + hours) * 60 + minutes) * 60 + seconds) * 1000 + milliseconds;
    std::int64_t ticks = 0;
    if (__builtin_mul_overflow(totalMilliseconds, TimeSpan::TicksPerMillisecond, &ticks)) {
        throw std::overflow_error("TimeSpan: too long");
    }
    return ticks;
}

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds)
    : m_ticks(TicksFromParts(0, hours, minutes, seconds, 0)) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : m_ticks(TicksFromParts(days, hours, minutes, seconds, milliseconds)) {}

TimeSpan TimeSpan::FromMilliseconds(double value) {
    return Interval(value, 1);
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return Interval(value, 1'000);
}
TimeSpan TimeSpan::FromMinutes(double value) {
    // The factor is milliseconds per unit: 1.5 minutes become 90000 milliseconds.
    return Interval(value, 60'000);
}
TimeSpan TimeSpan::FromHours(double value) {
    return Interval(value, 3'600'000);
}
TimeSpan TimeSpan::FromDays(double value) {
    return Interval(value, 86'400'000);
}

double TimeSpan::TotalDays() const {
    // A double holds whole numbers exactly only up to 2^53, so larger tick counts lose their
    // lowest digits.
    return static_cast<double>(m_ticks) * DaysPerTick;
}
double TimeSpan::TotalHours() const {
    return static_cast<double>(m_ticks) * HoursPerTick;
}
double TimeSpan::TotalMinutes() const {
    return static_cast<double>(m_ticks) * MinutesPerTick;
}
double TimeSpan::TotalSeconds() const {
    return static_cast<double>(m_ticks) * SecondsPerTick;
}
double TimeSpan::TotalMilliseconds() const {
    return static_cast<double>(m_ticks) * MillisecondsPerTick;
}

TimeSpan TimeSpan::Duration() const {
    // The minimum value has no positive counterpart, so this throws for it through the negation.
    return m_ticks < 0 ? -*this : *this;
}

TimeSpan TimeSpan::operator-() const {
    if (m_ticks == INT64_MIN)
        throw std::overflow_error("TimeSpan: cannot negate the minimum value");
    return TimeSpan(-m_ticks);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    return TimeSpan(CheckedSum(m_ticks, other.m_ticks));
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    // Subtracting directly, rather than adding the negated operand, lets the minimum value be
    // subtracted when the result fits: -1 minus INT64_MIN is INT64_MAX.
    std::int64_t result = 0;
    if (__builtin_sub_overflow(m_ticks, other.m_ticks, &result))
        throw std::overflow_error("TimeSpan: overflow");
    return TimeSpan(result);
}

}  // namespace engine
