#pragma once

#include <string_view>

/// The few plain values the framework keeps in the player's save record (timer counters, counted
/// preferences). The framework sits below the save layer, so the save layer installs the accessor
/// once (`SetSource`) and the framework reaches the record bound at the moment through `Current`.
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

    /// The record bound now, or null when no source is installed or no save is loaded.
    static SaveCounters* Current();
    /// Installed by the save layer; a null source unbinds.
    static void SetSource(Source source);
};
