#pragma once
#include <string>
#include <string_view>
#include <type_traits>

#include "data/config/EnumNames.h"
#include "engine/platform/NumberFormat.h"

/// Text of row values for the rows' log forms: numbers culture-invariant, bools "True"/"False",
/// enumerations by name.
class RowText {
public:
    static std::string Of(const std::string& value) { return value; }
    static std::string Of(std::string_view value) { return std::string(value); }
    static std::string Of(const char* value) { return value; }
    static std::string Of(bool value) { return value ? "True" : "False"; }
    static std::string Of(int value) { return std::to_string(value); }
    static std::string Of(float value) { return engine::NumberFormat::FormatFloat(value); }
    template <NamedEnum E>
    static std::string Of(E value) {
        return EnumText(value);
    }

    /// The values' texts joined by " - ".
    template <class... Values>
    static std::string Dashed(const Values&... values) {
        std::string text;
        ((text += (text.empty() ? "" : " - ") + Of(values)), ...);
        return text;
    }
};
