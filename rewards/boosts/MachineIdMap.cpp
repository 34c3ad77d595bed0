/*
 * Converts between per-machine maps and a single line of text. One pair of templates does the work
 * for both number types, with the conversion passed in as a function. Reading splits the text
 * twice, first into entries and then into id and value, and a bad entry does not stop the rest.
 */
#include "rewards/boosts/MachineIdMap.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/NumberFormat.h"

namespace MachineIdMap {
namespace {

// The pieces are views into the text, which must outlive them. Empty pieces are kept: "a||b" gives
// three, and an empty text gives one.
std::vector<std::string_view> Split(std::string_view text, char delimiter) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    // The start may equal the size, so a trailing delimiter still yields a last empty piece.
    while (start <= text.size()) {
        const size_t end = text.find(delimiter, start);
        const size_t stop = end == std::string_view::npos ? text.size() : end;
        pieces.push_back(text.substr(start, stop - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return pieces;
}

template <class T, class Parser>
std::map<std::string, T> ParseMap(std::string_view text, Parser parse) {
    std::map<std::string, T> map;
    for (std::string_view piece : Split(text, DELIMITER_LIST)) {
        if (piece.empty())
            continue;
        const std::vector<std::string_view> parts = Split(piece, DELIMITER_KEY_VALUE);
        // "m1" has one part and "m1:2:3" three, so both are skipped.
        if (parts.size() != 2)
            continue;
        const auto value = parse(parts[1]);
        if (!value)
            engine::Log::Warning("MachineIdMap: cannot convert \"" + std::string(parts[1]) + "\"; kept as 0");
        // A repeated id keeps its last value: "m1:2|m1:5" gives 5.
        map[std::string(parts[0])] = value.value_or(T{});
    }
    return map;
}

// Ids are written unescaped, so one holding a delimiter would not read back. The map's sorted
// order makes equal maps give equal text.
template <class T, class Formatter>
std::string FormatMap(const std::map<std::string, T>& map, Formatter format) {
    std::string text;
    for (const auto& [id, value] : map) {
        if (!text.empty())
            text += DELIMITER_LIST;
        text += id;
        text += DELIMITER_KEY_VALUE;
        text += format(value);
    }
    return text;
}

}  // namespace

std::string FormatInts(const std::map<std::string, int>& map) {
    return FormatMap(map, [](int value) { return std::to_string(value); });
}

std::string FormatFloats(const std::map<std::string, float>& map) {
    return FormatMap(map, [](float value) { return engine::NumberFormat::FormatFloat(value); });
}

std::map<std::string, int> ParseInts(std::string_view text) {
    return ParseMap<int>(text, [](std::string_view value) { return engine::NumberFormat::ParseInt(value); });
}

std::map<std::string, float> ParseFloats(std::string_view text) {
    return ParseMap<float>(text,
                           [](std::string_view value) { return engine::NumberFormat::ParseFloat(value); });
}

}  // namespace MachineIdMap
