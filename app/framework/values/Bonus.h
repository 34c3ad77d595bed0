#pragma once
#include <string>
#include <type_traits>
#include <vector>

#include "app/framework/helpers/TypeName.h"
#include "app/framework/values/NamedValue.h"
#include "engine/platform/NumberFormat.h"

/// A named value whose level selects its value from a lookup table.
template <class T>
class Bonus : public NamedValue<T> {
public:
    explicit Bonus(std::string name = {}) : NamedValue<T>(std::move(name)) {}

    virtual int Level() const { return m_level; }
    /// Stores the level; with a table, takes the table's value at that level and raises the level
    /// event. A level outside the table (negative, or the table's length or more) keeps the value and
    /// raises nothing.
    virtual void set_Level(int level) {
        m_level = level;
        if (m_has_table) {
            if (level < 0 || level >= static_cast<int>(m_lookup_table.size()))
                return;
            this->set_Value(m_lookup_table[static_cast<size_t>(level)]);
        }
        on_level_changed_event.Raise(level);
    }
    /// Replaces the table; the value follows it at the next level write.
    void set_LookupTable(std::vector<T> table) {
        m_lookup_table = std::move(table);
        m_has_table = true;
    }
    /// Follows another bonus: hook this to its `on_level_changed_event`.
    void on_level_changed_listener(int level) { set_Level(level); }

    /// "Bonus<{type}>: Name={name}, Value={value}, Level={level}".
    virtual std::string ToString() const {
        return "Bonus<" + TypeLabel() + ">: Name=" + this->Name() + ", Value=" + Text(this->Value()) +
               ", Level=" + std::to_string(Level());
    }
    std::vector<std::string> debug_string_data() const {
        std::vector<std::string> lines{this->Name(), "Value=" + Text(this->Value()),
                                       "Level=" + std::to_string(m_level)};
        if (m_has_table) {
            std::string table = "{";
            for (const T& entry : m_lookup_table)
                table += Text(entry) + ",";
            lines.push_back(table + "}");
        } else {
            lines.push_back("No lookup table");
        }
        return lines;
    }

    engine::Event<int> on_level_changed_event;

    /// The value as the debug texts print it.
    static std::string Text(const T& value) {
        if constexpr (std::is_same_v<T, bool>)
            return value ? "True" : "False";
        else if constexpr (std::is_floating_point_v<T>)
            return engine::NumberFormat::FormatDouble(static_cast<double>(value));
        else if constexpr (std::is_integral_v<T>)
            return std::to_string(value);
        else if constexpr (std::is_convertible_v<T, std::string>)
            return std::string(value);
        else
            return "?";
    }
    /// The type's simple name in the original runtime's spelling (Int32, Single, ...).
    static std::string TypeLabel() {
        if constexpr (std::is_same_v<T, int>)
            return "Int32";
        else if constexpr (std::is_same_v<T, float>)
            return "Single";
        else if constexpr (std::is_same_v<T, double>)
            return "Double";
        else if constexpr (std::is_same_v<T, bool>)
            return "Boolean";
        else if constexpr (std::is_same_v<T, std::string>)
            return "String";
        else
            return SimpleTypeName<T>();
    }

protected:
    int m_level = 0;

private:
    std::vector<T> m_lookup_table;
    bool m_has_table = false;
};
