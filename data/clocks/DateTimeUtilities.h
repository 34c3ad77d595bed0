#pragma once
#include <cstdint>
#include <string>

#include "engine/platform/DateTime.h"
#include "engine/platform/TimeSpan.h"

/// Unix-epoch helpers and the countdown texts shown by boosts, quests, the shop and the developer
/// screens. Main thread only: the compact form shares one text buffer.
class DateTimeUtilities {
public:
    /// 1970-01-01 00:00:00 UTC.
    static const engine::DateTime UNIX_EPOCH;

    /// Current UTC time minus the epoch.
    static engine::TimeSpan get_timespan_since_epoch();
    /// Whole milliseconds since the epoch (fraction dropped).
    static std::int64_t get_milliseconds_since_epoch();
    static double get_epoch_utc_timestamp_double();
    /// Whole seconds since the epoch as decimal text.
    static std::string get_epoch_utc_timestamp();
    /// Seconds from the epoch to `date` taken as UTC.
    static double get_timestamp_from_epoch_double(engine::DateTime date);

    /// Negative and NaN seconds count as 0. Throws std::overflow_error for a value no time span holds.
    static std::string get_formatted_time_span(float seconds, bool verbose);
    /// Compact "{0:00}:{1:00}:{2:00}" (total hours, minutes, seconds) or the verbose day, hour,
    /// minute or second text. A negative span counts as zero.
    static std::string get_formatted_time_span(engine::TimeSpan span, bool verbose);
    /// The span text of end minus start, or of zero when end is not after start.
    static std::string get_formatted_time_remaining(engine::DateTime start, engine::DateTime end,
                                                    bool verbose);

private:
    static std::string compact_time_span(engine::TimeSpan span);
    static std::string verbose_time_span(engine::TimeSpan span);

    /// Reused by the compact form so labels refreshed every frame build their text without allocating.
    static std::string mStringBuilder;
};
