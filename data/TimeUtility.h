#pragma once
// Minimal version; replaced by the full class.
#include <string>

#include "engine/platform/DateTime.h"

/// Dates kept in the save record's typed store as decimal text.
class TimeUtility {
public:
    static constexpr const char* LOGOFF_TIME = "logoff_time";
    static constexpr const char* STARTUP_TIME_KEY = "startup_date";

    static void save_date_with_key(const std::string& key, const engine::DateTime& date);
    /// The stored date, or `default_date` when the key is absent or does not decode.
    static engine::DateTime get_date_from_key(const std::string& key, const engine::DateTime& default_date);
    static bool has_date_with_key(const std::string& key);
};
