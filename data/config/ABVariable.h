/*
 * Holds typed A/B values with a cached copy, optional bounds and a printable form. Constructing a
 * variable offers it to the registry of ABVariableBase; from then on Value copies the default into
 * the cache when the dirty mark is set and otherwise answers from the cache. The bounded template
 * puts a range check on top of that. ToString goes through the virtual Value, so it prints what a
 * reader would get.
 */
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/config/ABVariableBase.h"
#include "engine/platform/NumberFormat.h"

/// Texts of A/B values as the variables print them.
namespace ab_text {
inline std::string Of(bool value) {
    return value ? "True" : "False";
}
inline std::string Of(int value) {
    return std::to_string(value);
}
inline std::string Of(float value) {
    return engine::NumberFormat::FormatFloat(value);
}
inline std::string Of(const std::string& value) {
    return value;
}
// A type other than bool, int and float is named String, so a new element type needs its own
// branch.
template <class T>
constexpr std::string_view TypeName() {
    if constexpr (std::is_same_v<T, bool>)
        return "Boolean";
    else if constexpr (std::is_same_v<T, int>)
        return "Int32";
    else if constexpr (std::is_same_v<T, float>)
        return "Single";
    else
        return "String";
}
}  // namespace ab_text

/// A typed A/B variable. Its raw value is its default; the cached value is refreshed from it while
/// dirty unless the override flag holds it. Nothing in the game overrides or changes a value.
template <class T>
class ABVariable : public ABVariableBase {
public:
    // The base has stored the name before add runs, since the registry takes its key from there. A
    // refused duplicate still works as an object but cannot be found by name.
    ABVariable(std::string name, T defaultValue)
        : ABVariableBase(std::move(name)), m_default(std::move(defaultValue)) {
        add(this);
    }

    // With the override flag on, the cache is left as it is, even when dirty; if nothing was read
    // before, that is T{}, such as 0 or an empty string.
    virtual T Value() const {
        if (!m_override_enabled && m_value_is_dirty) {
            m_value = RawValue();
            m_value_is_dirty = false;
        }
        return m_value;
    }
    T RawValue() const { return m_default; }

    /// Marks the value dirty and tells the listeners.
    virtual void var_value_changed_listener() {
        m_value_is_dirty = true;
        // Runs over a copy, so a listener may add another listener without upsetting the loop; the
        // new one is first called at the next change.
        for (auto& listener : std::vector<std::function<void()>>(m_on_value_changed))
            listener();
    }
    void AddOnValueChanged(std::function<void()> listener) {
        m_on_value_changed.push_back(std::move(listener));
    }

    const T& DefaultValue() const { return m_default; }
    // Leaves the dirty mark alone: a value already cached stays until var_value_changed_listener
    // is called.
    void set_DefaultValue(T value) { m_default = std::move(value); }
    bool OverrideEnabled() const { return m_override_enabled; }
    void set_OverrideEnabled(bool value) { m_override_enabled = value; }

    std::string ToString() const override {
        return "ABVariable: " + Name + "\nType: <" + std::string(ab_text::TypeName<T>()) +
               ">\nValue: " + ab_text::Of(Value()) + "\nInternal: (null)\nDefault: " + ab_text::Of(m_default);
    }

private:
    std::vector<std::function<void()>> m_on_value_changed;
    mutable T m_value{};
    mutable bool m_value_is_dirty = true;
    T m_default;
    bool m_override_enabled = false;
};

class ABVariableBool : public ABVariable<bool> {
public:
    using ABVariable<bool>::ABVariable;
};

class ABVariableString : public ABVariable<std::string> {
public:
    using ABVariable<std::string>::ABVariable;
};

/// A number variable with optional bounds: a value outside them gives the default (never clamped).
template <class T>
class ABVariableBounded : public ABVariable<T> {
public:
    ABVariableBounded(std::string name, T defaultValue, std::optional<T> min = std::nullopt,
                      std::optional<T> max = std::nullopt)
        : ABVariable<T>(std::move(name), defaultValue), m_min(min), m_max(max) {}

    // Both bounds are inclusive, and the default is returned without a check of its own: with
    // default 3 and minimum 1, a cached 0 gives 3, not 1.
    T Value() const override {
        T value = ABVariable<T>::Value();
        if (m_min && value < *m_min)
            return this->DefaultValue();
        if (m_max && value > *m_max)
            return this->DefaultValue();
        return value;
    }
    std::string ToString() const override {
        auto bound = [](const std::optional<T>& b) { return b ? ab_text::Of(*b) : std::string("None"); };
        return ABVariable<T>::ToString() + "\nMin Value: " + bound(m_min) + "\nMax Value: " + bound(m_max);
    }
    const std::optional<T>& Min() const { return m_min; }
    const std::optional<T>& Max() const { return m_max; }

private:
    std::optional<T> m_min;
    std::optional<T> m_max;
};

class ABVariableInt : public ABVariableBounded<int> {
public:
    using ABVariableBounded<int>::ABVariableBounded;
};

class ABVariableFloat : public ABVariableBounded<float> {
public:
    using ABVariableBounded<float>::ABVariableBounded;
};
