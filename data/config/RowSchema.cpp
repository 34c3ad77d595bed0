/*
 * Reads a boolean cell by trimming blanks and comparing whole words without regard to case: " TRUE
 * " is true, while "1", "yes" and blank text are refused and leave the field as it was.
 */
#include "data/config/RowSchema.h"

#include <algorithm>
#include <cctype>

bool CellParser<bool>::Parse(std::string_view cell, bool& field) {
    std::string_view text = enum_names_detail::Trim(cell);
    auto equals_ignoring_case = [text](std::string_view word) {
        return text.size() == word.size() &&
               std::equal(text.begin(), text.end(), word.begin(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    };
    if (equals_ignoring_case("true")) {
        field = true;
        return true;
    }
    if (equals_ignoring_case("false")) {
        field = false;
        return true;
    }
    return false;
}
