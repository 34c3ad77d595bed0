#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/config/EnumNames.h"
#include "engine/platform/NumberFormat.h"

/// Converts one table cell into a field of type F; false when the text does not read as an F.
template <class F>
struct CellParser;

template <>
struct CellParser<int> {
    static bool Parse(std::string_view cell, int& field) {
        auto value = engine::NumberFormat::ParseInt(cell);
        if (!value)
            return false;
        field = *value;
        return true;
    }
};

template <>
struct CellParser<float> {
    static bool Parse(std::string_view cell, float& field) {
        auto value = engine::NumberFormat::ParseFloat(cell);
        if (!value)
            return false;
        field = *value;
        return true;
    }
};

template <>
struct CellParser<bool> {
    static bool Parse(std::string_view cell, bool& field);
};

template <>
struct CellParser<std::string> {
    static bool Parse(std::string_view cell, std::string& field) {
        field.assign(cell);
        return true;
    }
};

template <NamedEnum E>
struct CellParser<E> {
    static bool Parse(std::string_view cell, E& field) {
        auto value = ParseEnum<E>(cell);
        if (!value)
            return false;
        field = *value;
        return true;
    }
};

/// The columns of one row type: each column names a public field, and the field's type picks the cell
/// parser. A row type declares its schema once; the table reader binds a file's header to it by name.
template <class Row>
class RowSchema {
public:
    struct Column {
        std::string name;
        /// Stores the cell into the row's field; false when the text does not convert.
        std::function<bool(Row&, std::string_view)> parse;
        /// The field as a whole number, for integer and enumeration fields (keys of maps).
        std::function<std::optional<long long>(const Row&)> integral;
        /// The field's text, for text fields (keys of maps).
        std::function<const std::string*(const Row&)> text;
        /// An enumeration field: its conversion warning does not name the row.
        bool enumeration = false;
    };

    template <class Field>
    RowSchema& Add(std::string name, Field Row::*member) {
        Column column;
        column.name = std::move(name);
        column.parse = [member](Row& row, std::string_view cell) {
            return CellParser<Field>::Parse(cell, row.*member);
        };
        if constexpr (std::is_same_v<Field, std::string>) {
            column.text = [member](const Row& row) { return &(row.*member); };
        } else if constexpr (std::is_integral_v<Field> && !std::is_same_v<Field, bool>) {
            column.integral = [member](const Row& row) { return std::optional<long long>(row.*member); };
        } else if constexpr (std::is_enum_v<Field>) {
            column.enumeration = true;
            column.integral = [member](const Row& row) {
                return std::optional<long long>(static_cast<long long>(row.*member));
            };
        }
        m_columns.push_back(std::move(column));
        return *this;
    }

    /// The column of the field named `name` (exact case), or null.
    const Column* Find(std::string_view name) const {
        for (const auto& column : m_columns)
            if (column.name == name)
                return &column;
        return nullptr;
    }
    const std::vector<Column>& columns() const { return m_columns; }

    /// The key value of `row` in `column` as a K: text keys from text fields (an empty text is no key),
    /// integer and enumeration keys from integer and enumeration fields. Nothing when the kinds differ.
    template <class K>
    static std::optional<K> KeyOf(const Column& column, const Row& row) {
        if constexpr (std::is_same_v<K, std::string>) {
            if (!column.text)
                return std::nullopt;
            const std::string* value = column.text(row);
            if (value->empty())
                return std::nullopt;
            return *value;
        } else {
            static_assert(std::is_integral_v<K> || std::is_enum_v<K>,
                          "keys are text, integers or enumerations");
            if (!column.integral)
                return std::nullopt;
            auto value = column.integral(row);
            if (!value)
                return std::nullopt;
            return static_cast<K>(*value);
        }
    }

private:
    std::vector<Column> m_columns;
};
