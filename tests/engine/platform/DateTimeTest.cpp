/*
 * Checks dates and time spans that are held as counts of ticks: building them from fields and
 * reading the fields back, arithmetic, text, local time conversion, a packed binary form and the
 * current time. Two pieces of process-wide state are involved. The TZ variable is changed through
 * a scoped helper that puts it back, and the clock is replaced and reset by the one test that uses
 * it. Tests that need a named zone skip themselves where the zone is not installed.
 */
#include "engine/platform/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/platform/Random.h"

namespace engine {
namespace {

constexpr std::int64_t kHour = TimeSpan::TicksPerHour;
// In the binary form bit 63 marks a local time, bit 62 marks UTC, and neither marks an unspecified
// kind. The shift is done unsigned, because moving a one into the sign bit of a signed value is
// not portable before C++20.
constexpr std::int64_t kLocalBit = static_cast<std::int64_t>(std::uint64_t{1} << 63);
constexpr std::int64_t kUtcBit = std::int64_t{1} << 62;

/// Sets TZ for the test's lifetime and restores the previous value.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        // The value is copied into a string at once, because the setenv call below may invalidate
        // the pointer that getenv returned.
        if (const char* previous = std::getenv("TZ"))
            m_previous = previous;
        setenv("TZ", zone, 1);
        // Makes the C library read TZ again; changing the variable alone need not affect later
        // conversions.
        tzset();
    }
    ~ScopedTimeZone() {
        // An unset TZ and an empty one mean different things to the C library, so a variable that
        // was absent is removed again and not set to an empty text.
        if (m_previous) {
            setenv("TZ", m_previous->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    // A copy would run the destructor a second time and could put back an old zone in the middle
    // of another test.
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> m_previous;
};

// The C library reports no error for an unknown zone name, so without this check a missing zone
// would show up as wrong offsets.
bool ZoneInstalled(const char* zone) {
    return std::filesystem::exists(std::filesystem::path("/usr/share/zoneinfo") / zone);
}

// A macro and not a function, because GTEST_SKIP returns from the function it is written in, and
// that has to be the test itself.
#define REQUIRE_ZONE(zone)    \
    if (!ZoneInstalled(zone)) \
    GTEST_SKIP() << "time zone " << zone << " is not installed"

TEST(DateTime, KnownTickValues) {
    EXPECT_EQ(DateTime(2020, 1, 1, 0, 0, 0, DateTimeKind::Utc).Ticks(), 637134336000000000);
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    // A millisecond holds 10,000 ticks and the constructor stops at whole milliseconds, so 9,999
    // more ticks reach the last representable instant.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9999, DateTime::MaxTicks);
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    EXPECT_EQ(DateTime::FromUnixSeconds(1'600'000'000).ToString(), "2020-09-13 12:26:40");
}

struct CalendarCase {
    int year, month, day;
    DayOfWeek dayOfWeek;
    int dayOfYear;
};

TEST(DateTime, CalendarFields) {
    // The rows cover the leap year rules: 1 March is day 61 in 2000, which has a 29 February, but
    // day 60 in 1900, which has none.
    const CalendarCase cases[] = {
        {1, 1, 1, DayOfWeek::Monday, 1},        {2000, 2, 29, DayOfWeek::Tuesday, 60},
        {2000, 3, 1, DayOfWeek::Wednesday, 61}, {1900, 3, 1, DayOfWeek::Thursday, 60},
        {2023, 12, 31, DayOfWeek::Sunday, 365}, {2024, 12, 31, DayOfWeek::Tuesday, 366},
        {9999, 12, 31, DayOfWeek::Friday, 365},
    };
    for (const CalendarCase& c : cases) {
        const DateTime date(c.year, c.month, c.day, 13, 45, 30, 123, DateTimeKind::Local);
        EXPECT_EQ(date.Year(), c.year);
        EXPECT_EQ(date.Month(), c.month);
        EXPECT_EQ(date.Day(), c.day);
        EXPECT_EQ(date.Hour(), 13);
        EXPECT_EQ(date.Minute(), 45);
        EXPECT_EQ(date.Second(), 30);
        EXPECT_EQ(date.Millisecond(), 123);
        EXPECT_EQ(date.DayOfWeek(), c.dayOfWeek) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(date.DayOfYear(), c.dayOfYear) << c.year << "-" << c.month << "-" << c.day;
        // Date drops the time of day and keeps the kind. The ticks are compared with a date of
        // unspecified kind, so the kind needs its own check.
        EXPECT_EQ(date.Date().Ticks(), DateTime(c.year, c.month, c.day).Ticks());
        EXPECT_EQ(date.Date().Kind(), DateTimeKind::Local);
    }
}

TEST(DateTime, FieldsRebuildTheSameTicksAcrossTheWholeRange) {
    // The fixed seed makes a failing value come up again on the next run.
    Random random(1234);
    for (int i = 0; i < 2000; ++i) {
        const auto high = static_cast<std::uint64_t>(random.NextUInt()) << 32;
        // The two 32-bit draws form one 64-bit number, and the remainder by MaxTicks + 1 brings it
        // into 0 to MaxTicks, both ends included.
        const std::int64_t ticks = static_cast<std::int64_t>(
            (high | random.NextUInt()) % static_cast<std::uint64_t>(DateTime::MaxTicks + 1));
        const DateTime date(ticks);
        const DateTime rebuilt(date.Year(), date.Month(), date.Day(), date.Hour(), date.Minute(),
                               date.Second(), date.Millisecond());
        // The fields go down to milliseconds only, so the ticks below that are added back before
        // comparing.
        ASSERT_EQ(rebuilt.Ticks() + ticks % TimeSpan::TicksPerMillisecond, ticks);
        // The text stops at whole seconds, so the parsed value has to equal the ticks with the
        // part below a second cut off.
        ASSERT_EQ(DateTime::Parse(date.ToString())->Ticks(), ticks - ticks % TimeSpan::TicksPerSecond);
    }
}

TEST(DateTime, InvalidArgumentsThrow) {
    EXPECT_THROW(DateTime(2021, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2021, 1, 1, 24, 0, 0), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime().AddSeconds(-1), std::out_of_range);
    // Not-a-number counts as out of range here, whereas the TimeSpan factory throws
    // invalid_argument for it.
    EXPECT_THROW(DateTime().AddDays(std::nan("")), std::out_of_range);
}

TEST(DateTime, ArithmeticAndComparisons) {
    const DateTime start(2021, 12, 31, 23, 59, 30, DateTimeKind::Utc);
    EXPECT_EQ(start.AddSeconds(45).ToString(), "2022-01-01 00:00:15");
    EXPECT_EQ(start.AddSeconds(45).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(start.AddMinutes(-1.5).ToString(), "2021-12-31 23:58:00");
    EXPECT_EQ(start.AddHours(25).ToString(), "2022-01-02 00:59:30");
    // Day 31 after 31 December is 31 January, day 59 is 28 February, and so day 60 is 1 March in
    // the non-leap year 2022.
    EXPECT_EQ(start.AddDays(60).ToString(), "2022-03-01 23:59:30");
    // Fractional amounts are rounded to whole milliseconds, half away from zero.
    EXPECT_EQ(start.AddSeconds(1.2345678).Ticks() - start.Ticks(), 12'350'000);
    // Half a millisecond below zero becomes -1 ms, which is -10,000 ticks. The line before rounds
    // 1,234.5678 ms up to 1,235 ms, or 12,350,000 ticks.
    EXPECT_EQ(start.AddMilliseconds(-0.5).Ticks() - start.Ticks(), -10'000);
    // AddTicks takes whole ticks and skips the rounding to milliseconds.
    EXPECT_EQ(start.AddTicks(7).Ticks() - start.Ticks(), 7);

    const DateTime later = start + TimeSpan(1, 2, 3, 4, 5);
    const TimeSpan span = later - start;
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 5);
    EXPECT_EQ(later - span, start);
    EXPECT_LT(start, later);
    // Kinds do not take part in comparisons.
    EXPECT_EQ(DateTime::SpecifyKind(start, DateTimeKind::Local), start);
}

TEST(TimeSpan, ComponentsTotalsAndFactories) {
    // A negative span carries the sign in each component, so -1 day and -2 hours are not turned
    // into -2 days and +22 hours.
    const TimeSpan negative(-1, -2, -3, -4, -5);
    EXPECT_EQ(negative.Days(), -1);
    EXPECT_EQ(negative.Hours(), -2);
    EXPECT_EQ(negative.Minutes(), -3);
    EXPECT_EQ(negative.Seconds(), -4);
    EXPECT_EQ(negative.Milliseconds(), -5);
    EXPECT_EQ(negative.Duration(), -negative);

    const TimeSpan ninetyMinutes = TimeSpan::FromMinutes(90);
    EXPECT_DOUBLE_EQ(ninetyMinutes.TotalHours(), 1.5);
    EXPECT_DOUBLE_EQ(ninetyMinutes.TotalSeconds(), 5400);
    EXPECT_DOUBLE_EQ(TimeSpan::FromDays(2).TotalDays(), 2);
    EXPECT_DOUBLE_EQ(TimeSpan::FromHours(36).TotalDays(), 1.5);
    // The three-argument form takes hours first, and 100 hours carry over into 4 days and 4 hours.
    EXPECT_EQ(TimeSpan(100, 0, 0).Days(), 4);
    EXPECT_EQ(TimeSpan(100, 0, 0).Hours(), 4);
    EXPECT_EQ(TimeSpan::FromSeconds(0.0025).Ticks(), 30'000);  // 2.5 ms rounds to 3 ms
    EXPECT_EQ(TimeSpan::FromSeconds(-0.0025).Ticks(), -30'000);
    EXPECT_EQ(TimeSpan::FromTicks(5) + TimeSpan::FromTicks(-2), TimeSpan(3));
    EXPECT_LT(TimeSpan::FromSeconds(59), TimeSpan::FromMinutes(1));
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), std::invalid_argument);
    EXPECT_THROW(TimeSpan::FromDays(1e20), std::overflow_error);
    EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), std::overflow_error);
    // A signed 64-bit range reaches one further below zero than above, so the smallest span has no
    // positive counterpart.
    EXPECT_THROW(-TimeSpan::MinValue(), std::overflow_error);
}

struct OffsetCase {
    const char* zone;
    DateTime utc;
    int offsetHours;
};

TEST(DateTimeZones, LocalOffsetFollowsTheZoneRulesForEachInstant) {
    const OffsetCase cases[] = {
        {"Europe/Berlin", DateTime(2021, 1, 15, 12, 0, 0, DateTimeKind::Utc), 1},
        {"Europe/Berlin", DateTime(2021, 7, 15, 12, 0, 0, DateTimeKind::Utc), 2},
        {"America/New_York", DateTime(2021, 1, 15, 12, 0, 0, DateTimeKind::Utc), -5},
        {"America/New_York", DateTime(2021, 7, 15, 12, 0, 0, DateTimeKind::Utc), -4},
        // The switch to summer time in Berlin happens at 01:00 UTC.
        {"Europe/Berlin", DateTime(2021, 3, 28, 0, 59, 59, DateTimeKind::Utc), 1},
        {"Europe/Berlin", DateTime(2021, 3, 28, 1, 0, 0, DateTimeKind::Utc), 2},
    };
    for (const OffsetCase& c : cases) {
        // Skipping ends the whole test, so the cases after a missing zone are not run either.
        if (!ZoneInstalled(c.zone))
            GTEST_SKIP() << c.zone << " is not installed";
        // Lives for one pass of the loop, so TZ is restored before the next case sets its own
        // zone. It must come before the conversions, which depend on it.
        ScopedTimeZone zone(c.zone);
        const DateTime local = c.utc.ToLocalTime();
        EXPECT_EQ(local.Kind(), DateTimeKind::Local);
        // Local ticks count wall time, so their distance from the UTC ticks is the offset itself:
        // 12:00 UTC in January reads 13:00 in Berlin, one hour more.
        EXPECT_EQ(local.Ticks() - c.utc.Ticks(), c.offsetHours * kHour) << c.zone << " " << c.utc.ToString();
        EXPECT_EQ(local.ToUniversalTime().Ticks(), c.utc.Ticks());
        EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
        // The offset can be asked for with either kind of date, and both must give the same answer
        // for one instant.
        EXPECT_EQ(DateTime::LocalUtcOffset(c.utc).Ticks(), c.offsetHours * kHour);
        EXPECT_EQ(DateTime::LocalUtcOffset(local).Ticks(), c.offsetHours * kHour);
    }
}

TEST(DateTimeZones, SkippedAndRepeatedWallTimesTakeStandardTime) {
    REQUIRE_ZONE("Europe/Berlin");
    ScopedTimeZone zone("Europe/Berlin");
    // Clocks in Berlin jumped from 02:00 to 03:00 that night, so 02:30 never occurred. Taking the
    // standard offset of one hour gives 01:30 UTC.
    const DateTime skipped(2021, 3, 28, 2, 30, 0, DateTimeKind::Local);
    EXPECT_EQ(skipped.ToUniversalTime().ToString(), "2021-03-28 01:30:00");
    // 02:30 occurred twice that night, at 00:30 UTC in summer time and at 01:30 UTC in standard
    // time. The later one is expected.
    const DateTime repeated(2021, 10, 31, 2, 30, 0, DateTimeKind::Local);
    EXPECT_EQ(repeated.ToUniversalTime().ToString(), "2021-10-31 01:30:00");
    // Unspecified counts as local for ToUniversalTime and as UTC for ToLocalTime.
    const DateTime unspecified(2021, 7, 1, 12, 0, 0);
    // Berlin is two hours ahead in July, so the same 12:00 goes back to 10:00 when read as local
    // and forward to 14:00 when read as UTC.
    EXPECT_EQ(unspecified.ToUniversalTime().ToString(), "2021-07-01 10:00:00");
    EXPECT_EQ(unspecified.ToLocalTime().ToString(), "2021-07-01 14:00:00");
}

TEST(DateTimeBinary, GoldenValues) {
    const DateTime utc(2020, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(utc.ToBinary(), 5248820354427387904);
    EXPECT_EQ(utc.ToBinary(), utc.Ticks() | kUtcBit);
    EXPECT_EQ(DateTime(2020, 1, 1).ToBinary(), 637134336000000000);
    EXPECT_EQ(DateTime().ToBinary(), 0);  // the zero date is stored as "0"

    // Placed after the checks that need no zone, so those still run where the zone is missing.
    REQUIRE_ZONE("Europe/Berlin");
    {
        ScopedTimeZone zone("Europe/Berlin");
        const DateTime winter(2020, 1, 1, 0, 0, 0, DateTimeKind::Local);
        EXPECT_EQ(winter.ToBinary(), -8586237736854775808);
        // A local date is stored as its UTC ticks plus the local bit: midnight in Berlin in winter
        // is packed as 23:00 of the day before. The summer value below takes off two hours instead
        // of one.
        EXPECT_EQ(winter.ToBinary(), (winter.Ticks() - kHour) | kLocalBit);
        const DateTime summer(2021, 7, 1, 12, 0, 0, DateTimeKind::Local);
        EXPECT_EQ(summer.ToBinary(), (summer.Ticks() - 2 * kHour) | kLocalBit);
    }
    REQUIRE_ZONE("America/New_York");
    ScopedTimeZone zone("America/New_York");
    EXPECT_EQ(DateTime(2021, 7, 1, 12, 0, 0, DateTimeKind::Local).ToBinary(), -8585764516854775808);
}

TEST(DateTimeBinary, RoundTripsKeepTicksAndKind) {
    REQUIRE_ZONE("Europe/Berlin");
    REQUIRE_ZONE("America/New_York");
    for (const char* zoneName : {"Europe/Berlin", "America/New_York", "UTC"}) {
        ScopedTimeZone zone(zoneName);
        // The samples are made and converted while this zone is in force. Packing and unpacking a
        // local date both use the current zone, so it must not change between the two.
        const DateTime samples[] = {
            DateTime(2021, 7, 1, 12, 0, 0, DateTimeKind::Local),
            DateTime(2021, 1, 1, 0, 0, 0, DateTimeKind::Local),
            DateTime(1, 1, 1, 0, 0, 0, DateTimeKind::Local),  // below zero in UTC east of Greenwich
            DateTime(9999, 12, 31, 12, 0, 0, DateTimeKind::Local),
            DateTime(2021, 7, 1, 12, 0, 0, DateTimeKind::Utc),
            DateTime(2021, 7, 1, 12, 0, 0, DateTimeKind::Unspecified),
            DateTime::MaxValue(),
        };
        for (const DateTime& date : samples) {
            const DateTime back = DateTime::FromBinary(date.ToBinary());
            // Ticks and kind are checked apart, because comparing two dates ignores the kind and
            // would miss a lost one.
            EXPECT_EQ(back.Ticks(), date.Ticks()) << zoneName << " " << date.ToString();
            EXPECT_EQ(back.Kind(), date.Kind()) << zoneName << " " << date.ToString();
        }
    }
}

TEST(DateTimeBinary, DataOutsideTheRangeIsRejected) {
    EXPECT_THROW(DateTime::FromBinary(DateTime::MaxTicks + 1), std::invalid_argument);
    EXPECT_THROW(DateTime::FromBinary((DateTime::MaxTicks + 1) | kUtcBit), std::invalid_argument);
    // With a zone offset of zero, nothing can bring the value an hour past the end back into
    // range, so the local form has to be rejected as well.
    ScopedTimeZone zone("UTC");
    EXPECT_THROW(DateTime::FromBinary((DateTime::MaxTicks + kHour) | kLocalBit), std::invalid_argument);
}

TEST(DateTimeClock, NowComesFromTheInjectedClock) {
    REQUIRE_ZONE("America/New_York");
    ScopedTimeZone zone("America/New_York");
    // 03:30 UTC on 1 July is 23:30 on 30 June in New York, four hours behind, so Now and Today
    // must show the earlier date.
    ManualWallClock clock(DateTime(2021, 7, 1, 3, 30, 0, DateTimeKind::Utc).Ticks());
    // The clock is passed by address and lives on this test's stack, so it has to be taken out
    // again before the test returns.
    DateTime::SetClock(&clock);
    EXPECT_EQ(DateTime::UtcNow().ToString(), "2021-07-01 03:30:00");
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Now().ToString(), "2021-06-30 23:30:00");
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Today().ToString(), "2021-06-30 00:00:00");
    // 45 minutes take the local time from 23:30 to 00:15, which moves Today on to 1 July.
    clock.AdvanceTicks(TimeSpan::FromMinutes(45).Ticks());
    EXPECT_EQ(DateTime::Today().ToString(), "2021-07-01 00:00:00");
    EXPECT_EQ(DateTime::Now().ToUnixSeconds(), DateTime::UtcNow().ToUnixSeconds());
    DateTime::SetClock(nullptr);
    // With the injected clock removed the time is no longer fixed, so only a lower bound can be
    // checked.
    EXPECT_GT(DateTime::UtcNow().Year(), 2020);
}

TEST(DateTime, UnixSecondsRoundDown) {
    // Half a second before the epoch is -0.5 s and must round down to -1; cutting off the fraction
    // would give 0.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc).ToUnixSeconds(), -1);
    EXPECT_EQ(DateTime::FromUnixSeconds(-1).ToString(), "1969-12-31 23:59:59");
    EXPECT_EQ(DateTime::FromUnixSeconds(0).Kind(), DateTimeKind::Utc);
    // 400 billion seconds are more than 12,000 years, which goes past the last year, 9999.
    EXPECT_THROW(DateTime::FromUnixSeconds(400'000'000'000), std::out_of_range);
}

TEST(DateTime, ParseAcceptsOnlyTheLogFormat) {
    // The digits after the point are a decimal fraction, so .5 means 500 ms and not 5.
    EXPECT_EQ(DateTime::Parse("2021-03-04 05:06:07.5")->Ticks(), DateTime(2021, 3, 4, 5, 6, 7, 500).Ticks());
    EXPECT_EQ(DateTime::Parse("2021-03-04 05:06:07", DateTimeKind::Utc)->Kind(), DateTimeKind::Utc);
    // The list mixes well-formed text that names impossible dates or hours with text that breaks
    // the format: a T as separator, a point without digits, a trailing space, letters for the
    // year. Each gives an empty result and no exception.
    for (const char* bad :
         {"", "2021-02-29 00:00:00", "2021-13-01 00:00:00", "2021-01-01 24:00:00", "2021-01-01T00:00:00",
          "2021-01-01 00:00:00.", "2021-01-01 00:00:00 ", "abcd-01-01 00:00:00"}) {
        EXPECT_FALSE(DateTime::Parse(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace engine
