#pragma once
#include <string>

/// The typed key-value part of the player's save record that the framework reads and writes (timer
/// counters, sold-prize counter). The save system binds the loaded record; with none bound, reads give
/// their defaults and writes are dropped.
class ISaveRecord {
public:
    virtual ~ISaveRecord() = default;
    virtual bool has_key(const std::string& key) const = 0;
    virtual int get_int(const std::string& key, int default_value) const = 0;
    virtual void set_int(const std::string& key, int value) = 0;
    virtual float get_float(const std::string& key, float default_value) const = 0;
    virtual void set_float(const std::string& key, float value) = 0;

    /// The bound record, or null.
    static ISaveRecord* Current() { return s_current; }
    static void Bind(ISaveRecord* record) { s_current = record; }

private:
    static inline ISaveRecord* s_current = nullptr;
};
