#pragma once
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/platform/NumberFormat.h"

/// One declared value of an enumeration and its name as the tables, saves and logs spell it.
template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

/// Each enumeration that a table cell, a log or an analytics name spells out declares its names once,
/// next to the enumeration, by specialising this template:
///     template <> struct EnumNames<X> { static constexpr EnumEntry<X> entries[] = {{X::A, "A"}, ...}; };
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::entries;
};

/// The declared name of `value`, or empty for a value without a name.
template <NamedEnum E>
std::string_view EnumName(E value) {
    for (const auto& entry : EnumNames<E>::entries)
        if (entry.value == value)
            return entry.name;
    return {};
}

/// The name of `value`, or its number when it has no name (how the game prints an enumeration).
template <NamedEnum E>
std::string EnumText(E value) {
    std::string_view name = EnumName(value);
    if (!name.empty())
        return std::string(name);
    return std::to_string(static_cast<long long>(value));
}

namespace enum_names_detail {
inline std::string_view Trim(std::string_view text) {
    const char* blanks = " \t\r\n\v\f";
    auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}
}  // namespace enum_names_detail

/// Reads an enumeration from text: a declared name (exact case) or a number, surrounding blanks ignored;
/// several parts joined by "," combine their values as flags. Nothing for any other text.
template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view text) {
    using Underlying = std::underlying_type_t<E>;
    long long combined = 0;
    bool any = false;
    while (true) {
        auto comma = text.find(',');
        std::string_view part = enum_names_detail::Trim(text.substr(0, comma));
        if (part.empty())
            return std::nullopt;
        std::optional<long long> value;
        for (const auto& entry : EnumNames<E>::entries)
            if (entry.name == part) {
                value = static_cast<long long>(entry.value);
                break;
            }
        if (!value) {
            auto number = engine::NumberFormat::ParseLong(part);
            if (!number || *number < static_cast<long long>(std::numeric_limits<Underlying>::min()) ||
                *number > static_cast<long long>(std::numeric_limits<Underlying>::max()))
                return std::nullopt;
            value = *number;
        }
        combined = any ? (combined | *value) : *value;
        any = true;
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    return static_cast<E>(static_cast<Underlying>(combined));
}
