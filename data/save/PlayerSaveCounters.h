#pragma once

#include "app/framework/save/SaveCounters.h"

/// Gives the framework's `SaveCounters` the save record that `SavedDataManager` holds at the moment.
class PlayerSaveCounters final : public SaveCounters {
public:
    bool has_value(std::string_view key) const override;
    int get_int(std::string_view key, int default_value) const override;
    float get_float(std::string_view key, float default_value) const override;
    void set_int(std::string_view key, int value) override;
    void set_float(std::string_view key, float value) override;
    bool get_bool(std::string_view key, bool default_value) const override;
    void set_bool(std::string_view key, bool value) override;
    engine::DateTime get_date(std::string_view key, engine::DateTime default_date) const override;
    void set_date(std::string_view key, engine::DateTime date) override;
    bool sound_effects_on() const override;
    int daily_play_duration() const override;
    void set_daily_play_duration(int ticks) override;

    /// The source installed into `SaveCounters`: the adapter while a record is bound, else null.
    static SaveCounters* Bound();
};
