#pragma once
#include <string>
#include <typeinfo>

#include "app/framework/values/NamedValueBase.h"
#include "engine/core/Time.h"

/// A named value of type T; a write that changes it raises `on_changed_event`.
template <class T>
class NamedValue : public NamedValueBase {
public:
    explicit NamedValue(std::string name = {}, T default_value = T{}) {
        set_Name(std::move(name));
        set_Value(std::move(default_value));
    }

    virtual T Value() const { return m_value; }
    /// Stores the value and raises `on_changed_event`, unless it equals the stored one.
    void set_Value(T value) {
        if (value == m_value)
            return;
        m_value = std::move(value);
        on_changed_event.Raise(this);
    }
    /// Writes the value, then stamps the change time whether or not it changed.
    void set_time_tracked_value_internal(T value) {
        set_Value(std::move(value));
        m_last_change_time = engine::Time::time();
    }
    /// Follows another named value: hook this to its `on_changed_event`.
    void on_changed_listener(const NamedValue<T>& source) { set_Value(source.Value()); }

    operator T() const { return Value(); }
    const std::type_info* Type() const override { return &typeid(T); }

protected:
    T m_value{};
};
