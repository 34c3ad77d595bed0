/*
 * Keeps a list as comma-separated text and turns it into a vector when it is read. The constructor
 * joins the default elements into text; UnparsedValue copies that text into a cache, and Value
 * parses it into a second cache, so each stage has its own dirty mark. A change notice sets the
 * text mark, and the parse mark as well unless the override flag is on.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "data/config/ABVariable.h"
#include "data/config/RowSchema.h"
#include "data/screens/ListCell.h"

/// An A/B variable holding an array, kept as text (elements joined by ",") and parsed on demand.
template <class T>
class ABVariableArray : public ABVariableBase {
public:
    ABVariableArray(std::string name, std::vector<T> defaultValue)
        : ABVariableBase(std::move(name)), m_default(std::move(defaultValue)) {
        // {40, 42, 43} becomes "40,42,43"; an empty list becomes an empty text, which parse_values
        // answers with the default.
        for (std::size_t i = 0; i < m_default.size(); ++i) {
            if (i > 0)
                m_unparsed_default_value += ',';
            m_unparsed_default_value += ab_text::Of(m_default[i]);
        }
        add(this);
    }

    // The reference points into the cache, so the next parse after a change replaces what it
    // shows; copy the vector to keep it.
    const std::vector<T>& Value() const {
        if (!m_parse_is_dirty && m_value_array)
            return *m_value_array;
        m_parse_is_dirty = false;
        m_value_array = parse_values();
        return *m_value_array;
    }
    const std::string& UnparsedValue() const {
        if (!m_override_enabled && m_value_is_dirty) {
            m_unparsed_value = m_unparsed_default_value;
            m_value_is_dirty = false;
        }
        return m_unparsed_value;
    }
    const std::string& UnparsedDefaultValue() const { return m_unparsed_default_value; }
    const std::vector<T>& DefaultValue() const { return m_default; }
    bool OverrideEnabled() const { return m_override_enabled; }
    void set_OverrideEnabled(bool value) { m_override_enabled = value; }

    void var_value_changed_listener() {
        m_value_is_dirty = true;
        // Under an override the text is not refreshed either, so parsing it again would give the
        // same elements.
        if (!m_override_enabled)
            m_parse_is_dirty = true;
        for (auto& listener : std::vector<std::function<void()>>(m_on_value_changed))
            listener();
    }
    void AddOnValueChanged(std::function<void()> listener) {
        m_on_value_changed.push_back(std::move(listener));
    }

    std::string ToString() const override {
        return "ABVariable: " + Name + "\nType: <" + std::string(ab_text::TypeName<T>()) +
               "[]>\nValue: " + UnparsedValue() + "\nDefault: " + m_unparsed_default_value;
    }

protected:
    /// The unparsed text split at ",", each piece read as a T (0 or false when it does not read);
    /// the default array when the text is empty.
    std::vector<T> parse_values() const {
        const std::string& text = UnparsedValue();
        if (text.empty())
            return m_default;
        std::vector<T> values;
        for (const auto& piece : ListCell::Split(text, ',')) {
            T value{};
            // A failed piece still takes its place in the list, so later elements do not shift;
            // assigning T{} drops anything the parser may have written before it gave up.
            if (!CellParser<T>::Parse(piece, value))
                value = T{};
            values.push_back(value);
        }
        return values;
    }

private:
    mutable std::optional<std::vector<T>> m_value_array;
    mutable std::string m_unparsed_value;
    std::string m_unparsed_default_value;
    mutable bool m_parse_is_dirty = true;
    mutable bool m_value_is_dirty = true;
    std::vector<std::function<void()>> m_on_value_changed;
    std::vector<T> m_default;
    bool m_override_enabled = false;
};

using ABVariableArrayInt = ABVariableArray<int>;
using ABVariableArrayFloat = ABVariableArray<float>;
using ABVariableArrayBool = ABVariableArray<bool>;
using ABVariableArrayString = ABVariableArray<std::string>;
