/*
 * Splits a table cell's text and reads the parts as integers or floats, keeping one value per part
 * in the original order.
 */
#include "data/screens/ListCell.h"

#include "engine/core/Log.h"

std::vector<std::string> ListCell::Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    if (text.empty())
        return parts;
    // Empty parts are kept: "5;;7" gives "5", "" and "7", and "5;" ends with an empty part.
    while (true) {
        auto at = text.find(separator);
        parts.emplace_back(text.substr(0, at));
        if (at == std::string_view::npos)
            break;
        text.remove_prefix(at + 1);
    }
    return parts;
}

std::vector<int> ListCell::ParseInts(std::string_view text, char separator, std::string_view what) {
    std::vector<int> values;
    for (const auto& part : Split(text, separator)) {
        auto value = engine::NumberFormat::ParseInt(part);
        if (!value)
            engine::Log::Error("List entry is not an integer: " + std::string(what) + " entry=" + part);
        // A failed entry still takes its place, so "3;x;9" gives 3, 0, 9.
        values.push_back(value.value_or(0));
    }
    return values;
}

std::vector<float> ListCell::ParseFloats(std::string_view text, char separator, std::string_view what) {
    std::vector<float> values;
    for (const auto& part : Split(text, separator)) {
        auto value = engine::NumberFormat::ParseFloat(part);
        if (!value)
            engine::Log::Error("List entry is not a number: " + std::string(what) + " entry=" + part);
        // As with integers, 0 fills the place of an unreadable entry.
        values.push_back(value.value_or(0.0f));
    }
    return values;
}
