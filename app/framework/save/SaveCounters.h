#pragma once

#include <string_view>

#include "engine/platform/DateTime.h"

/// The few plain values the framework keeps in the player's save record (timer counters, counted
/// preferences, shown flags, dates, the sound switch, the analytics' play time). The framework sits
/// below the save layer, so the save layer installs the accessor once (`SetSource`) and the framework
/// reaches the record bound at the moment through `Current`.
class SaveCounters {
public:
    using Source = SaveCounters* (*)();

    virtual ~SaveCounters() = default;

    /// Whether the key holds a plain value in any of the record's maps.
    virtual bool has_value(std::string_view key) const = 0;
    virtual int get_int(std::string_view key, int default_value) const = 0;
    virtual float get_float(std::string_view key, float default_value) const = 0;
    virtual void set_int(std::string_view key, int value) = 0;
    virtual void set_float(std::string_view key, float value) = 0;
    virtual bool get_bool(std::string_view key, bool default_value) const = 0;
    virtual void set_bool(std::string_view key, bool value) = 0;
    /// A date kept under the key in the save's date text; the default when missing or unreadable.
    virtual engine::DateTime get_date(std::string_view key, engine::DateTime default_date) const = 0;
    virtual void set_date(std::string_view key, engine::DateTime date) = 0;
    /// The player's sound-effects switch.
    virtual bool sound_effects_on() const = 0;
    /// The play time the analytics count today, in their ticks.
    virtual int daily_play_duration() const = 0;
    virtual void set_daily_play_duration(int ticks) = 0;

    /// The record bound now, or null when no source is installed or no save is loaded.
    static SaveCounters* Current();
    /// Installed by the save layer; a null source unbinds.
    static void SetSource(Source source);
};
