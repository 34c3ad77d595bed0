#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/TimeSpan.h"
#include "engine/platform/WallClock.h"

namespace engine {

/// Whether a DateTime is local time, UTC or neither (the numeric values are those of the save format).
enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// A date and time of day: 100-ns ticks since 0001-01-01 00:00:00 (proleptic Gregorian) plus a
/// kind. Comparisons and subtraction look at the ticks only, whatever the kinds. Local offsets
/// come from the machine's time-zone rules (TZ) for the instant in question. Invalid arguments and
/// results outside 0001-01-01 .. 9999-12-31 throw std::out_of_range.
class DateTime {
public:
    static constexpr std::int64_t MinTicks = 0;
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    /// 0001-01-01 00:00:00, Unspecified.
    constexpr DateTime() = default;
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    /// 1970-01-01 00:00:00 UTC.
    static DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.m_ticks, kind); }

    static bool IsLeapYear(int year);
    /// Throws std::out_of_range for a month outside 1..12 or a year outside 1..9999.
    static int DaysInMonth(int year, int month);

    std::int64_t Ticks() const { return m_ticks; }
    DateTimeKind Kind() const { return m_kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    enum DayOfWeek DayOfWeek() const;
    /// 1..366.
    int DayOfYear() const;
    /// The same day at midnight, same kind.
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(m_ticks % TimeSpan::TicksPerDay); }

    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime AddTicks(std::int64_t ticks) const;
    /// The fractional forms round value * unit to whole milliseconds (half away from zero).
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;

    /// Utc stays as it is; Local and Unspecified are taken as local time. Clamps to Min/MaxValue.
    DateTime ToUniversalTime() const;
    /// Local stays as it is; Utc and Unspecified are taken as UTC. Clamps to Min/MaxValue.
    DateTime ToLocalTime() const;

    /// The machine's UTC offset at `value`: for Utc the offset at that instant; for Local and
    /// Unspecified the offset of that local wall time (an ambiguous or skipped wall time gets the
    /// standard-time offset).
    static TimeSpan LocalUtcOffset(DateTime value);

    /// The 64-bit save form: ticks in bits 0..61, the kind in bits 62..63 (01 Utc, 10 Local). A
    /// Local value is stored as the ticks of the same instant in UTC (plus 2^62 when negative).
    std::int64_t ToBinary() const;
    /// Inverse of ToBinary; a Local value comes back in the machine's current time zone. Throws
    /// std::invalid_argument for data that does not give a date in range.
    static DateTime FromBinary(std::int64_t data);

    /// Whole seconds since 1970-01-01 UTC, rounded down (Local and Unspecified taken as local).
    std::int64_t ToUnixSeconds() const;
    /// A Utc date; throws std::out_of_range outside the representable years.
    static DateTime FromUnixSeconds(std::int64_t seconds);

    /// Now from the wall clock: local time (Local kind), UTC (Utc kind), local midnight today.
    static DateTime Now();
    static DateTime UtcNow();
    static DateTime Today();
    /// Replaces the wall clock (not owned; it must outlive its use); nullptr restores the system clock.
    static void SetClock(WallClock* clock);
    static const WallClock& Clock();

    /// "yyyy-MM-dd HH:mm:ss".
    std::string ToString() const;
    /// Reads "yyyy-MM-dd HH:mm:ss" with an optional ".fff" (1 to 7 digits); nullopt for anything else.
    static std::optional<DateTime> Parse(std::string_view text,
                                         DateTimeKind kind = DateTimeKind::Unspecified);

    DateTime operator+(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime operator-(TimeSpan span) const { return AddTicks(-span.Ticks()); }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
    TimeSpan operator-(DateTime other) const { return TimeSpan(m_ticks - other.m_ticks); }

    bool operator==(const DateTime& other) const { return m_ticks == other.m_ticks; }
    std::strong_ordering operator<=>(const DateTime& other) const { return m_ticks <=> other.m_ticks; }

private:
    std::int64_t m_ticks = 0;
    DateTimeKind m_kind = DateTimeKind::Unspecified;
};

}  // namespace engine
