#pragma once
#include <map>
#include <string>
#include <string_view>

/// The per-machine maps of the instant boosts as saved text: "id:value" entries joined by '|', no
/// trailing delimiter, an empty map an empty text. Numbers are written and read culture-invariantly.
/// Reading skips pieces that are not exactly an id and a value; a value that does not convert is
/// logged and kept as 0.
namespace MachineIdMap {

inline constexpr char DELIMITER_LIST = '|';
inline constexpr char DELIMITER_KEY_VALUE = ':';

std::string FormatInts(const std::map<std::string, int>& map);
std::string FormatFloats(const std::map<std::string, float>& map);
std::map<std::string, int> ParseInts(std::string_view text);
std::map<std::string, float> ParseFloats(std::string_view text);

}  // namespace MachineIdMap
