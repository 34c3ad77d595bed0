#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/NumberFormat.h"

/// List cells of the configuration tables hold their elements in one text, separated by ";"
/// (the tiers of a prize line by "|"). Helpers shared by the rows that parse them on first use.
class ListCell {
public:
    /// `text` split at every `separator`; an empty text gives no element.
    static std::vector<std::string> Split(std::string_view text, char separator);
    /// Each element read as an integer (float); an element that does not read gives 0 and is logged
    /// with `what` naming the cell.
    static std::vector<int> ParseInts(std::string_view text, char separator, std::string_view what);
    static std::vector<float> ParseFloats(std::string_view text, char separator, std::string_view what);
};
