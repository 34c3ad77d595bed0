/*
 * Keeps ints and floats in two separate maps, so one key can hold a value in both, and reading a
 * missing key returns the caller's default without storing it.
 */
#pragma once
#include <map>
#include <string>

#include "app/ISaveRecord.h"

/// Save record double: the typed maps in memory, bound while it lives.
class MemorySaveRecord : public ISaveRecord {
public:
    std::map<std::string, int> ints;
    std::map<std::string, float> floats;

    MemorySaveRecord() { ISaveRecord::Bind(this); }
    // Unbinds outright and does not bring back an earlier record, so two of these should not
    // overlap in lifetime.
    ~MemorySaveRecord() override { ISaveRecord::Bind(nullptr); }

    bool has_key(const std::string& key) const override { return ints.contains(key) || floats.contains(key); }
    int get_int(const std::string& key, int default_value) const override {
        auto it = ints.find(key);
        return it == ints.end() ? default_value : it->second;
    }
    void set_int(const std::string& key, int value) override { ints[key] = value; }
    float get_float(const std::string& key, float default_value) const override {
        auto it = floats.find(key);
        return it == floats.end() ? default_value : it->second;
    }
    void set_float(const std::string& key, float value) override { floats[key] = value; }
};
