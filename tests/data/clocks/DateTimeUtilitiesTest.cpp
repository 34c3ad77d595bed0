/*
 * Checks the countdown texts and the helpers that count time from the Unix epoch. The countdown
 * tests pass float seconds, a TimeSpan or a pair of dates and compare whole strings, so the
 * compact and the verbose form are both pinned to the character. The epoch tests run under a
 * fixture that installs a manual clock as DateTime's global time source and removes it afterwards,
 * which makes "now" a known instant.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "data/clocks/DateTimeUtilities.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/WallClock.h"
#include "tests/data/save/SaveTestEnvironment.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

struct SpanCase {
    float seconds;
    bool verbose;
    const char* text;
};

class CountdownText : public ::testing::TestWithParam<SpanCase> {};

TEST_P(CountdownText, FloatSecondsGiveTheExpectedText) {
    const SpanCase& c = GetParam();
    EXPECT_EQ(DateTimeUtilities::get_formatted_time_span(c.seconds, c.verbose), c.text);
}

// A unit takes over only past its own boundary, so exact boundaries keep the smaller one: 86400 s
// is exactly 24 hours and stays "24 hours", while 90000 s is 25 hours and becomes "1 day".
// Fractions are cut, not rounded: 0.999 s reads as zero and 180000 s, a little over 2.08 days, as
// "2 days".
INSTANTIATE_TEST_SUITE_P(
    Table, CountdownText,
    ::testing::Values(
        // Compact: total hours (more than two digits past 99), minutes and seconds components.
        SpanCase{0.0f, false, "00:00:00"}, SpanCase{-5.0f, false, "00:00:00"},
        SpanCase{std::numeric_limits<float>::quiet_NaN(), false, "00:00:00"},
        SpanCase{59.0f, false, "00:00:59"}, SpanCase{3725.0f, false, "01:02:05"},
        SpanCase{5400.0f, false, "01:30:00"}, SpanCase{90000.0f, false, "25:00:00"},
        SpanCase{360000.0f, false, "100:00:00"}, SpanCase{0.999f, false, "00:00:00"},
        // Verbose: each unit only above one whole next-larger unit; plural except for exactly 1.
        SpanCase{0.0f, true, "0 seconds"}, SpanCase{-30.0f, true, "0 seconds"},
        SpanCase{1.0f, true, "1 second"}, SpanCase{60.0f, true, "60 seconds"},
        SpanCase{61.0f, true, "1 minute"}, SpanCase{3600.0f, true, "60 minutes"},
        SpanCase{3660.0f, true, "1 hour"}, SpanCase{86400.0f, true, "24 hours"},
        SpanCase{90000.0f, true, "1 day"}, SpanCase{172800.0f, true, "2 days"},
        SpanCase{180000.0f, true, "2 days"}));

TEST(CountdownTextSpan, NegativeSpanReadsAsZeroInBothForms) {
    const TimeSpan negative = TimeSpan::FromSeconds(-5400);
    EXPECT_EQ(DateTimeUtilities::get_formatted_time_span(negative, false), "00:00:00");
    EXPECT_EQ(DateTimeUtilities::get_formatted_time_span(negative, true), "0 seconds");
}

TEST(CountdownTextSpan, ConsecutiveCompactTextsDoNotShareContent) {
    const std::string first = DateTimeUtilities::get_formatted_time_span(3725.0f, false);
    // If this call appended to what the first one had built, the result would not be the bare
    // "00:00:05".
    const std::string second = DateTimeUtilities::get_formatted_time_span(5.0f, false);
    EXPECT_EQ(first, "01:02:05");
    EXPECT_EQ(second, "00:00:05");
}

TEST(CountdownTextSpan, TimeRemainingIsZeroWhenTheEndIsNotAfterTheStart) {
    const DateTime start(2024, 5, 1, 10, 0, 0);
    EXPECT_EQ(DateTimeUtilities::get_formatted_time_remaining(start, start, false), "00:00:00");
    EXPECT_EQ(DateTimeUtilities::get_formatted_time_remaining(start, start, true), "0 seconds");
    EXPECT_EQ(DateTimeUtilities::get_formatted_time_remaining(start, DateTime(2024, 5, 1, 9, 0, 0), false),
              "00:00:00");
    // The span is two days and 1:02:05, so the compact form shows 2 * 24 + 1 = 49 hours. The
    // verbose form of the same span keeps only its largest unit.
    EXPECT_EQ(DateTimeUtilities::get_formatted_time_remaining(start, DateTime(2024, 5, 3, 11, 2, 5), false),
              "49:02:05");
    EXPECT_EQ(DateTimeUtilities::get_formatted_time_remaining(start, DateTime(2024, 5, 3, 11, 2, 5), true),
              "2 days");
}

class EpochHelpers : public ::testing::Test {
protected:
    // The clock is passed by address and belongs to the fixture, so TearDown has to unset it
    // before the member is destroyed.
    void SetUp() override { engine::DateTime::SetClock(&clock); }
    void TearDown() override { engine::DateTime::SetClock(nullptr); }
    // 2024-01-01 00:00:01.750 UTC.
    engine::ManualWallClock clock{DateTime(2024, 1, 1, 0, 0, 1, 750, DateTimeKind::Utc).Ticks()};
};

TEST_F(EpochHelpers, CountFromTheUnixEpochInUtc) {
    EXPECT_EQ(DateTimeUtilities::UNIX_EPOCH, DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(DateTimeUtilities::UNIX_EPOCH.Kind(), DateTimeKind::Utc);
    // 2024-01-01 lies 1704067200 s after the epoch and the clock stands 1.75 s later. The
    // milliseconds and the double keep the fraction; the text form drops it.
    EXPECT_EQ(DateTimeUtilities::get_milliseconds_since_epoch(), 1704067201750LL);
    EXPECT_DOUBLE_EQ(DateTimeUtilities::get_epoch_utc_timestamp_double(), 1704067201.75);
    EXPECT_EQ(DateTimeUtilities::get_epoch_utc_timestamp(), "1704067201");
}

TEST_F(EpochHelpers, TimestampOfALocalDateIsTakenInUtc) {
    savetest::ScopedTimeZone zone("UTC-2");  // POSIX sign: two hours east of UTC
    // 02:00 at two hours east is 00:00 UTC, so this date and the UTC one below name the same
    // instant.
    const DateTime local(2024, 1, 1, 2, 0, 0, DateTimeKind::Local);
    EXPECT_DOUBLE_EQ(DateTimeUtilities::get_timestamp_from_epoch_double(local), 1704067200.0);
    const DateTime utc(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_DOUBLE_EQ(DateTimeUtilities::get_timestamp_from_epoch_double(utc), 1704067200.0);
}

}  // namespace
