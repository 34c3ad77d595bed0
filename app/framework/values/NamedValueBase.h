#pragma once
#include <string>
#include <typeinfo>

#include "engine/core/Event.h"

/// A value with a name and a change event; the typed value lives in `NamedValue<T>`.
class NamedValueBase {
public:
    using NamedValueAction = engine::Event<NamedValueBase*>;

    NamedValueBase() = default;
    virtual ~NamedValueBase() = default;

    const std::string& Name() const { return m_name; }
    void set_Name(std::string name) { m_name = std::move(name); }
    /// The runtime type of the value; none in the base.
    virtual const std::type_info* Type() const { return nullptr; }
    /// Scaled seconds since the last time-tracked write.
    float SecondsSinceLastChange() const;
    /// Raises `on_disconnect_event` with this value.
    void disconnect() { on_disconnect_event.Raise(this); }

    NamedValueAction on_changed_event;
    NamedValueAction on_disconnect_event;

protected:
    float m_last_change_time = 0.0f;

private:
    std::string m_name;
};
