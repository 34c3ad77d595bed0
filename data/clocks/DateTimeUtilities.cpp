/*
 * Derives epoch counts from the current UTC time and turns durations into countdown text. The
 * current-time getters all start from get_timespan_since_epoch and differ only in unit and type.
 * The formatting calls all end in the TimeSpan overload, which raises a negative span to zero
 * before choosing the compact or verbose form. Both private formatters rely on that.
 */
#include "data/clocks/DateTimeUtilities.h"

#include <cmath>

#include "app/framework/helpers/StringBuilderExtensions.h"

using engine::DateTime;
using engine::TimeSpan;

const DateTime DateTimeUtilities::UNIX_EPOCH = DateTime::UnixEpoch();
std::string DateTimeUtilities::mStringBuilder;

TimeSpan DateTimeUtilities::get_timespan_since_epoch() {
    return DateTime::UtcNow() - UNIX_EPOCH;
}

std::int64_t DateTimeUtilities::get_milliseconds_since_epoch() {
    return get_timespan_since_epoch().Ticks() / TimeSpan::TicksPerMillisecond;
}

double DateTimeUtilities::get_epoch_utc_timestamp_double() {
    return get_timespan_since_epoch().TotalSeconds();
}

std::string DateTimeUtilities::get_epoch_utc_timestamp() {
    return std::to_string(get_timespan_since_epoch().Ticks() / TimeSpan::TicksPerSecond);
}

double DateTimeUtilities::get_timestamp_from_epoch_double(DateTime date) {
    // Converted to UTC first, so a local date is not off by its zone offset.
    return (date.ToUniversalTime() - UNIX_EPOCH).TotalSeconds();
}

std::string DateTimeUtilities::get_formatted_time_span(float seconds, bool verbose) {
    const float counted = seconds > 0.0f ? seconds : 0.0f;  // also maps NaN to 0
    return get_formatted_time_span(TimeSpan::FromSeconds(counted), verbose);
}

std::string DateTimeUtilities::get_formatted_time_span(TimeSpan span, bool verbose) {
    if (span < TimeSpan::Zero())
        span = TimeSpan::Zero();
    return verbose ? verbose_time_span(span) : compact_time_span(span);
}

std::string DateTimeUtilities::get_formatted_time_remaining(DateTime start, DateTime end, bool verbose) {
    return get_formatted_time_span(end > start ? end - start : TimeSpan::Zero(), verbose);
}

// Hours are not wrapped at 24: a span of 1 day, 2 hours, 3 minutes and 4 seconds gives "26:03:04".
std::string DateTimeUtilities::compact_time_span(TimeSpan span) {
    // The span is not negative here, so integer division rounds the total hours down.
    const auto total_hours = static_cast<int32_t>(span.Ticks() / TimeSpan::TicksPerHour);
    // The shared buffer still holds the previous text, and the new text would be appended to it
    // without this.
    StringBuilderExtensions::GarbageFreeClear(mStringBuilder);
    StringBuilderExtensions::ConcatFormat(mStringBuilder, "{0:00}:{1:00}:{2:00}", total_hours,
                                          static_cast<int32_t>(span.Minutes()),
                                          static_cast<int32_t>(span.Seconds()));
    // Returns a copy, so a later call does not change a text already handed out.
    return mStringBuilder;
}

namespace {

std::string count_with_unit(std::int64_t count, const char* unit) {
    std::string text = std::to_string(count);
    text += ' ';
    text += unit;
    // Gives "0 seconds", "1 second" and "2 seconds".
    if (count != 1)
        text += 's';
    return text;
}

std::int64_t whole(double total) {
    return static_cast<std::int64_t>(std::floor(total));
}

}  // namespace

std::string DateTimeUtilities::verbose_time_span(TimeSpan span) {
    // Each unit is used only above one whole next-larger unit, so exactly 24 h reads "24 hours".
    if (span.TotalHours() > 24.0)
        return count_with_unit(span.Days(), "day");
    if (span.TotalMinutes() > 60.0)
        return count_with_unit(whole(span.TotalHours()), "hour");
    // The checks run from the largest unit down and drop the remainder: 90 minutes reads "1 hour",
    // 61 seconds "1 minute", and exactly 60 seconds stays "60 seconds".
    if (span.TotalSeconds() > 60.0)
        return count_with_unit(whole(span.TotalMinutes()), "minute");
    return count_with_unit(whole(span.TotalSeconds()), "second");
}
