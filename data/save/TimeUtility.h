#pragma once
#include <string_view>

#include "engine/platform/DateTime.h"

/// Dates kept in the save record's text map as the decimal text of their 64-bit value. Without a
/// loaded record a save does nothing and a read gives the default.
class TimeUtility {
public:
    static constexpr const char* LOGOFF_TIME = "logoff_time";
    static constexpr const char* STARTUP_TIME_KEY = "startup_date";

    TimeUtility() = delete;

    static void save_date_with_key(std::string_view key, engine::DateTime date);
    /// The stored date; the default for a missing key or text that is no number, and with an error
    /// log for a number that is no date.
    static engine::DateTime get_date_from_key(std::string_view key, engine::DateTime default_date);
    static bool has_date_with_key(std::string_view key);
};
